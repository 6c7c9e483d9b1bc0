/*
 * Runs debug operations by name. Invoke parses an amount or looks the name up in a table of member
 * functions, and each operation forwards to the saves, the game events, the panels, the adapter or
 * DebugOptions. Objects the scene may lack are tested for null, so an operation without its target
 * does nothing. The label and its tint are derived from the saved flag by RefreshAdsLabel, which
 * runs on enable, on a switch and when the sheet is shown.
 */
#include "game/diagnostics/DebugGameEvents.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "game/core/StoreUnlock.h"
#include "game/diagnostics/DebugOptions.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"

namespace game {

namespace {
const engine::Color ADS_FORCED_TINT{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color ADS_NORMAL_TINT{0.0f, 1.0f, 0.0f, 1.0f};
constexpr const char* ADD_CURRENCY_PREFIX = "AddCurrency:";
}  // namespace

// _ui is left out because ShowHideUi finds it at run time.
void DebugGameEvents::VisitFields(engine::FieldVisitor& v) {
  v("_storePageSettings", _storePageSettings);
  v("currencyInputField", currencyInputField);
  v("_adsText", _adsText);
  v("_sheet", _sheet);
}

void DebugGameEvents::OnEnable() { RefreshAdsLabel(); }

bool DebugGameEvents::Invoke(const std::string& op) {
  // Matches only at position 0. Plain "AddCurrency" lacks the colon, so it falls through to the
  // table and takes its amount from the input field.
  if (op.rfind(ADD_CURRENCY_PREFIX, 0) == 0) {
    const std::string amount = op.substr(std::char_traits<char>::length(ADD_CURRENCY_PREFIX));
    int value = 0;
    const auto [end, ec] = std::from_chars(amount.data(), amount.data() + amount.size(), value);
    // The whole remainder must be one int: "AddCurrency:1000" adds 1000 and "-50" parses too,
    // while "", "12x", "+5" or a number too large for int returns false and adds nothing.
    if (ec != std::errc() || end != amount.data() + amount.size()) return false;
    AddCurrency(value);
    return true;
  }
  using Op = void (DebugGameEvents::*)();
  // The Op type takes no arguments, which selects the overload of AddCurrency that reads the
  // field.
  static const std::pair<const char*, Op> OPS[] = {
      {"AddCurrency", &DebugGameEvents::AddCurrency}, {"Win", &DebugGameEvents::Win},
      {"Lose", &DebugGameEvents::Lose},               {"NextLevel", &DebugGameEvents::NextLevel},
      {"PrevLevel", &DebugGameEvents::PrevLevel},     {"ShowHideUi", &DebugGameEvents::ShowHideUi},
      {"OpenStore", &DebugGameEvents::OpenStore},     {"OpenAllStore", &DebugGameEvents::OpenAllStore},
      {"SwitchAds", &DebugGameEvents::SwitchAds},     {"LoadBanner", &DebugGameEvents::LoadBanner},
      {"RemoveBanner", &DebugGameEvents::RemoveBanner}, {"ShowRateUs", &DebugGameEvents::ShowRateUs},
      {"DeleteSaves", &DebugGameEvents::DeleteSaves}, {"ShowSheet", &DebugGameEvents::ShowSheet},
      {"HideSheet", &DebugGameEvents::HideSheet}};
  for (const auto& [name, fn] : OPS)
    if (op == name) {
      (this->*fn)();
      // True means the name was found, not that the operation had an effect: "Win" returns true
      // even with no subscriber.
      return true;
    }
  return false;
}

void DebugGameEvents::AddCurrency(int value) { Saves::SoftCurrency().Add(value); }

void DebugGameEvents::AddCurrency() {
  engine::ui::InputField* field = currencyInputField.get();
  // An empty field is ignored silently; only text that fails to parse is logged.
  if (!field || field->text().empty()) return;
  const std::string& text = field->text();
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: from_chars accepts the leading digits of "12x" without an error and
  // reports the leftover only through end.
  if (ec != std::errc() || end != text.data() + text.size()) {
    engine::Log::Warning("cheats: '{}' is not a whole number of coins", text);
    return;
  }
  AddCurrency(value);
}

void DebugGameEvents::Win() {
  if (GameEvents* events = GameEvents::Instance(); events && events->OnWinFinish.subscriberCount() > 0)
    events->OnWinFinish.Raise();
}

void DebugGameEvents::Lose() {
  if (GameEvents* events = GameEvents::Instance(); events && events->OnGameLose.subscriberCount() > 0)
    events->OnGameLose.Raise();
}

void DebugGameEvents::NextLevel() { DebugOptions::NextLevel(); }
void DebugGameEvents::PrevLevel() { DebugOptions::PrevLevel(); }

void DebugGameEvents::ShowHideUi() {
  // The object is remembered at the first use, so showing it again does not depend on finding the
  // UI while it is hidden.
  if (!_ui)
    if (UI* ui = UI::Instance()) _ui.Reset(ui->gameObject());
  if (engine::GameObject* root = _ui.get()) root->SetActive(!root->activeSelf());
}

void DebugGameEvents::OpenStore() {
  if (UI* ui = UI::Instance()) ui->Open(static_cast<int>(PanelId::Store));
}

void DebugGameEvents::OpenAllStore() { OpenEveryStoreItem(_storePageSettings.get()); }

void DebugGameEvents::SwitchAds() {
  // Toggles between two values: 1 becomes 0, and anything else, such as 0 or 2, becomes 1.
  Saves::ForceRewardedAds().SetValue(Saves::ForceRewardedAds().Value() != 1 ? 1 : 0);
  RefreshAdsLabel();
}

void DebugGameEvents::RefreshAdsLabel() {
  engine::ui::Text* label = _adsText.get();
  if (!label) return;
  // Read back from the save rather than passed in, so the label also follows a value changed
  // elsewhere.
  const bool forced = Saves::ForceRewardedAds().Value() != 0;
  label->SetText(forced ? ADS_FORCED_TEXT : ADS_NORMAL_TEXT);
  if (auto* image = label->GetComponentInParent<engine::ui::Image>())
    image->SetColor(forced ? ADS_FORCED_TINT : ADS_NORMAL_TINT);
}

void DebugGameEvents::LoadBanner() {
  if (AdvertisingAdapter* ads = AdvertisingAdapter::Instance()) ads->LoadBanner();
}

void DebugGameEvents::RemoveBanner() {
  if (AdvertisingAdapter* ads = AdvertisingAdapter::Instance()) ads->DestroyBanner();
}

void DebugGameEvents::ShowRateUs() {
  if (UI* ui = UI::Instance()) ui->Open(static_cast<int>(PanelId::RateUs));
}

void DebugGameEvents::DeleteSaves() { DebugOptions::DeleteSaves(); }

void DebugGameEvents::ShowSheet() {
  if (engine::GameObject* sheet = _sheet.get()) sheet->SetActive(true);
  // The flag may have changed while the sheet was hidden, and activating the sheet need not enable
  // this component, so OnEnable alone would not cover it.
  RefreshAdsLabel();
}

void DebugGameEvents::HideSheet() {
  if (engine::GameObject* sheet = _sheet.get()) sheet->SetActive(false);
}

PLIMSETT_REGISTER_COMPONENT(DebugGameEvents)

}  // namespace game
