#include "game/store/CustomOpenStoreItemButton.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "game/store/IStoreItem.h"
#include "game/store/StoreController.h"
#include "game/store/StorePrice.h"
#include "game/store/StoreScrollSnap.h"

namespace game {

void CustomOpenStoreItemButton::VisitFields(engine::FieldVisitor& v) {
  OpenStoreItemButton::VisitFields(v);
  v("_economicConfig", _economicConfig);
  v("_priceText", _priceText);
  v("_captionText", _captionText);
}

void CustomOpenStoreItemButton::Awake() {
  OwnButtonClick::Awake();
  // Hidden on a page with nothing for sale, the button still follows the pages so that it
  // comes back on one that has something.
  StoreController* store = _storeController.get();
  if (StoreScrollSnap* snap = store ? store->StoreScrollSnap() : nullptr)
    _pageHandle = snap->OnChangeIndex.Subscribe([this](int page) { RefreshVisibility(page); });
}

void CustomOpenStoreItemButton::OnDestroy() {
  StoreController* store = _storeController.get();
  if (StoreScrollSnap* snap = store ? store->StoreScrollSnap() : nullptr; snap && _pageHandle)
    snap->OnChangeIndex.Unsubscribe(_pageHandle);
  _pageHandle = {};
  OwnButtonClick::OnDestroy();
}

void CustomOpenStoreItemButton::RefreshVisibility(int) {
  StoreController* store = _storeController.get();
  if (!store || !store->isActiveAndEnabled()) return;
  if (gameObject()->activeSelf()) UpdateInfo();
  else if (!store->GetCurrentPageLockedItems().empty()) gameObject()->SetActive(true);  // enabling updates it
}

void CustomOpenStoreItemButton::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) OpenStore();
}

void CustomOpenStoreItemButton::OpenStore() {
  if (StoreController* store = _storeController.get()) store->UnlockAll();
}

void CustomOpenStoreItemButton::UpdateInfo() {
  StoreController* store = _storeController.get();
  if (!store) return;
  if (store->GetCurrentPageLockedItems().empty()) {
    // Nothing left to sell anywhere: no gift can be worked towards either.
    if (store->GetLockedStoreItems().empty()) Saves::GiftIndex().SetValue("");
    DisableButton();
    return;
  }
  const std::optional<int> next = _economicConfig ? CurrentStorePrice(*_economicConfig) : std::nullopt;
  if (!next) {
    engine::Log::Error("{}: the economy settings have no store prices", gameObject()->path());
    DisableButton();
    return;
  }
  price = *next;
  if (engine::ui::Text* t = _priceText.get()) t->SetText(std::to_string(price));
  // While a roulette runs the button stays unusable, whatever the balance does.
  if (IsRouletteRunning() || Saves::SoftCurrency().Value() < price) SetInactiveButton();
  else SetActiveButton();
}

void CustomOpenStoreItemButton::SetActiveButton() {
  if (engine::ui::Button* button = OwnButton()) button->SetInteractable(true);
  for (engine::ui::Text* t : {_priceText.get(), _captionText.get()})
    if (t) t->SetColor(engine::Color::White());
  if (engine::ui::Image* i = _starImage.get()) i->SetColor(engine::Color::White());
  if (engine::GameObject* fx = _buttonFx.get()) fx->SetActive(true);
}

void CustomOpenStoreItemButton::SetInactiveButton() {
  if (engine::ui::Button* button = OwnButton()) button->SetInteractable(false);
  for (engine::ui::Text* t : {_priceText.get(), _captionText.get()})
    if (t) t->SetColor(_inactiveColor);
  if (engine::ui::Image* i = _starImage.get()) i->SetColor(_inactiveColor);
  if (engine::GameObject* fx = _buttonFx.get()) fx->SetActive(false);
}

void CustomOpenStoreItemButton::OnClick() {
  StoreController* store = _storeController.get();
  if (!store || IsRouletteRunning()) return;
  UpdateInfo();
  if (!OwnButton() || !OwnButton()->interactable()) return;  // coins short: refused
  // Only locked weapons for sale take part (no video items, nothing kept out of the sale); the
  // weapon the gift bar fills towards only when it is the last one.
  const auto forSale = store->GetLockedStoreItems();
  const std::string& gift = Saves::GiftIndex().Value();
  std::vector<IStoreItem*> candidates, withGift;
  for (IStoreItem* item : store->StoreItems()) {
    const IItemSettings* s = item->Settings();
    if (!s || !item->IsLocked() || std::find(forSale.begin(), forSale.end(), s) == forSale.end()) continue;
    withGift.push_back(item);
    if (s->Id() != gift) candidates.push_back(item);
  }
  if (candidates.empty()) candidates = std::move(withGift);
  if (candidates.empty()) return;
  SetInactiveButton();
  StartRoulette(Shuffled(std::move(candidates)), FIRST_PAUSE, PAUSE_STEP, /*highlightChosenAgain=*/true);
}

void CustomOpenStoreItemButton::OnRouletteEnd(IStoreItem& chosen) {
  // The balance cannot drop during a roulette in the store; should it have, nothing is sold.
  if (Saves::SoftCurrency().Value() < price) {
    UpdateInfo();
    return;
  }
  chosen.Unlock();
  chosen.OnClickedInvoke();  // the store selects it
  if (GameManager* manager = GameManager::Instance()) manager->PlayVibration(VibrationPlace::UiOpenStoreItem);
  Saves::StoreIndex().Add(1);
  Saves::SoftCurrency().Add(-price);
  if (chosen.Settings()) Saves::SelectedStoreItem().SetValue(chosen.Settings()->Id());
  UpdateInfo();
}

PLIMSETT_REGISTER_COMPONENT(CustomOpenStoreItemButton)

}  // namespace game
