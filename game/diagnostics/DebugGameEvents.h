#pragma once
// The cheat sheet of development builds: buttons that add coins, win or lose the level, skip
// levels, hide the UI, open or unlock the store, switch rewarded videos to free, load or
// remove the banner, ask for a rating and delete every save, each through the game's own
// operation. Its buttons name the operation they run (CheatButton: "Win", "AddCurrency:1000").

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class DebugGameEvents : public engine::Component {
  PLIMSETT_COMPONENT(DebugGameEvents)

 public:
  static constexpr const char* ADS_FORCED_TEXT = "ForceRewarded: Off";
  static constexpr const char* ADS_NORMAL_TEXT = "ForceRewarded: On";

  void AddCurrency(int value);
  void AddCurrency();  // the amount typed into the field
  void Win();
  void Lose();
  void NextLevel();
  void PrevLevel();
  void ShowHideUi();
  void OpenStore();
  void OpenAllStore();
  void SwitchAds();
  void LoadBanner();
  void RemoveBanner();
  void ShowRateUs();
  void DeleteSaves();
  // The sheet of buttons.
  void ShowSheet();
  void HideSheet();

  // Runs an operation by name; false when there is none.
  bool Invoke(const std::string& operation);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;

 private:
  void RefreshAdsLabel();

  engine::AssetRef<engine::AssetBase> _storePageSettings;  // the store's page list
  engine::Ref<engine::ui::InputField> currencyInputField;
  engine::Ref<engine::ui::Text> _adsText;
  engine::Ref<engine::GameObject> _ui;     // the panel manager's object, once hidden or shown
  engine::Ref<engine::GameObject> _sheet;  // the sheet of buttons
};

}  // namespace game
