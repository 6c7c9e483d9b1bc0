#pragma once
// The game's "open" button: any locked weapon for sale may come out of the roulette, and the
// price does not depend on the weapon: the n-th weapon bought costs the n-th entry of the
// economy settings' price list. The button hides on a page with nothing for sale and is not
// usable while the balance is below the price or a roulette runs.

#include "engine/data/Asset.h"
#include "game/core/EconomicConfig.h"
#include "game/store/OpenStoreItemButton.h"

namespace game {

class CustomOpenStoreItemButton : public OpenStoreItemButton {
  PLIMSETT_COMPONENT(CustomOpenStoreItemButton)

 public:
  static constexpr float FIRST_PAUSE = 0.5f;  // seconds of scaled time
  static constexpr float PAUSE_STEP = 0.1f;   // seconds of scaled time

  void OnClick() override;
  void UpdateInfo() override;
  void SetActiveButton() override;
  void SetInactiveButton() override;
  // Development aid (also key A with a keyboard): unlocks every item.
  void OpenStore();
  // Price of the next purchase, as last shown; 0 when nothing can be bought.
  int Price() const { return price; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 protected:
  void OnRouletteEnd(IStoreItem& chosen) override;

 private:
  void RefreshVisibility(int page);

  engine::AssetRef<EconomicConfig> _economicConfig;
  engine::Ref<engine::ui::Text> _priceText;
  engine::Ref<engine::ui::Text> _captionText;
  int price = 0;
  engine::EventHandle _pageHandle;
};

}  // namespace game
