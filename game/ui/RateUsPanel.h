#pragma once
// The rating request: five stars, a confirming button that appears once a star is chosen,
// and a close button. A high rating opens the store page; every choice closes the panel.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "game/ui/LinkSettings.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Sprite;
}  // namespace engine::ui

namespace game {

class RateUsPanel : public engine::Component {
  PLIMSETT_COMPONENT(RateUsPanel)

 public:
  static constexpr float DELAY_CLOSE = 0.5f;  // seconds, scaled time, choice -> close

  // A star; count = its position, 1 to 5.
  void OnClickStart(int count);
  void OnClickLittleStars();
  void GoURL();
  void OnClickBack();
  int ChosenStars() const { return _chosen; }
  bool IsClosing() const { return _closing; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task CloseAfterDelay(bool openStorePage);
  void Close();
  void OnConfirm();

  engine::AssetRef<LinkSettings> _links;  // the store page ("_googlePlayUrl")
  std::vector<engine::Ref<engine::ui::Image>> _imagesStar;
  engine::AssetRef<engine::ui::Sprite> _whiteSprite;
  engine::AssetRef<engine::ui::Sprite> _greySprite;  // an unlit star, each time the panel opens
  engine::Ref<engine::ui::CanvasGroup> _alphaBtn;
  // Scene wiring: star i calls OnClickStart(i + 1); the confirming button rates (GoURL from
  // _highRatingFrom stars on, OnClickLittleStars below); the close button calls OnClickBack.
  std::vector<engine::Ref<engine::ui::Button>> _starButtons;
  engine::Ref<engine::ui::Button> _confirmButton;
  engine::Ref<engine::ui::Button> _closeButton;
  int _highRatingFrom = 4;

  int _chosen = 0;
  bool _closing = false;  // "_delayClose" is running: further choices are ignored
  std::vector<std::pair<engine::Ref<engine::ui::Button>, engine::EventHandle>> _wired;
};

}  // namespace game
