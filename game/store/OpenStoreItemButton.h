#pragma once
// The store's "open" button, which buys a weapon the user does not choose: a short roulette
// highlights the candidates one after another with a shrinking pause and unlocks the one it
// stops on, which the store then selects. This base is the generic variant: each item costs
// its own price, and only items of the current page that the balance covers take part.
// CustomOpenStoreItemButton is the game's button.

#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "game/ui/OwnButtonClick.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class IStoreItem;
class StoreController;

class OpenStoreItemButton : public OwnButtonClick {
  PLIMSETT_COMPONENT(OpenStoreItemButton)

 public:
  virtual void OnClick();
  // Shows the price and makes the button usable or not for the balance.
  virtual void UpdateInfo();
  virtual void SetActiveButton();
  virtual void SetInactiveButton();
  void UpdateButton(int value) {
    (void)value;
    UpdateInfo();
  }
  void DisableButton();
  bool IsRouletteRunning() const { return static_cast<bool>(_roulette); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Highlights the cells in `order` one after another, `firstPause` seconds the first, each
  // pause shorter by a step that halves every time (0.5, 0.4, 0.35, 0.325, ... from 0.5 and
  // 0.1), optionally the last once more, and ends on the last one (OnRouletteEnd).
  void StartRoulette(std::vector<IStoreItem*> order, float firstPause, float step, bool highlightChosenAgain);
  virtual void OnRouletteEnd(IStoreItem& chosen);
  static std::vector<IStoreItem*> Shuffled(std::vector<IStoreItem*> candidates);
  void OnButtonClick() override { OnClick(); }
  void Tint(const engine::Color& color);

  engine::Ref<StoreController> _storeController;
  engine::Ref<engine::ui::Text> _textStars;  // price label
  engine::Ref<engine::ui::Text> _textOpen;   // caption
  engine::Ref<engine::ui::Image> _starImage;  // coin icon
  float _firstPause = 0.5f;         // seconds of scaled time
  float _decreasePauseStep = 0.1f;  // seconds of scaled time
  engine::Ref<engine::GameObject> _buttonFx;
  engine::Color _inactiveColor{0.55f, 0.58f, 0.64f, 1.0f};
  engine::TaskHandle _roulette;

 private:
  engine::Task Roulette(std::vector<engine::Ref<engine::Component>> cells, float pause, float step,
                        bool highlightChosenAgain);

  engine::EventHandle _balanceHandle;
};

}  // namespace game
