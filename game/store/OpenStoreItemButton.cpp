/*
 * Runs a button that unlocks an item picked by shuffling. OnClick gathers the candidates, Shuffled
 * orders them, and Roulette highlights them in that order and hands the last to OnRouletteEnd, so
 * the outcome is fixed before the first highlight. UpdateInfo refreshes price and usability on
 * enabling, on balance changes and after a roulette. The _roulette handle doubles as the running
 * flag that makes OnClick refuse.
 */
#include "game/store/OpenStoreItemButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Saves.h"
#include "game/store/IStoreItem.h"
#include "game/store/StoreController.h"

namespace game {

void OpenStoreItemButton::VisitFields(engine::FieldVisitor& v) {
  v("_storeController", _storeController);
  v("_textStars", _textStars);
  v("_textOpen", _textOpen);
  v("_starImage", _starImage);
  v("_firstPause", _firstPause);
  v("_decreasePauseStep", _decreasePauseStep);
  v("_buttonFx", _buttonFx);
  v("_inactiveColor", _inactiveColor);
}

void OpenStoreItemButton::OnEnable() {
  // Drops the handle left by a roulette that disabling cut short: Roulette clears it only near its
  // end, and a stale one could block clicks.
  _roulette = {};
  // Subscribed before UpdateInfo, which may deactivate the object and so needs the handle in place
  // for OnDisable.
  _balanceHandle = Saves::SoftCurrency().OnChanged.Subscribe([this](int value) { UpdateButton(value); });
  UpdateInfo();
}

void OpenStoreItemButton::OnDisable() {
  // A running roulette ends with the object: nothing is unlocked or charged.
  if (_balanceHandle) Saves::SoftCurrency().OnChanged.Unsubscribe(_balanceHandle);
  _balanceHandle = {};
}

void OpenStoreItemButton::DisableButton() { gameObject()->SetActive(false); }

void OpenStoreItemButton::Tint(const engine::Color& color) {
  if (engine::ui::Text* t = _textStars.get()) t->SetColor(color);
  if (engine::ui::Text* t = _textOpen.get()) t->SetColor(color);
  if (engine::ui::Image* i = _starImage.get()) i->SetColor(color);
}

void OpenStoreItemButton::SetActiveButton() {
  if (engine::ui::Button* button = OwnButton()) button->SetInteractable(true);
  Tint(engine::Color::White());
  if (engine::GameObject* fx = _buttonFx.get()) fx->SetActive(true);
}

void OpenStoreItemButton::SetInactiveButton() {
  if (engine::ui::Button* button = OwnButton()) button->SetInteractable(false);
  Tint(_inactiveColor);
  if (engine::GameObject* fx = _buttonFx.get()) fx->SetActive(false);
}

void OpenStoreItemButton::UpdateInfo() {
  StoreController* store = _storeController.get();
  const auto forSale = store ? store->GetCurrentPageLockedItems() : std::vector<const IItemSettings*>{};
  if (forSale.empty()) {
    DisableButton();
    return;
  }
  const int price = forSale.front()->Price();
  if (engine::ui::Text* t = _textStars.get()) t->SetText(std::to_string(price));
  if (Saves::SoftCurrency().Value() < price) SetInactiveButton();
  else SetActiveButton();
}

// Walks from the last slot down, swapping each with a slot at or below it. With three items, slot
// 2 draws from 0 to 2, then slot 1 from 0 to 1; an empty or single list comes back unchanged.
std::vector<IStoreItem*> OpenStoreItemButton::Shuffled(std::vector<IStoreItem*> candidates) {
  // Fisher-Yates with the game's seeded generator: every order equally likely, runs repeat.
  for (int i = static_cast<int>(candidates.size()) - 1; i > 0; --i)
    std::swap(candidates[static_cast<size_t>(i)], candidates[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
  return candidates;
}

void OpenStoreItemButton::OnClick() {
  StoreController* store = _storeController.get();
  if (!store || IsRouletteRunning()) return;
  const int coins = Saves::SoftCurrency().Value();
  const auto forSale = store->GetCurrentPageLockedItems();
  std::vector<IStoreItem*> candidates;
  for (IStoreItem* item : store->StoreItems()) {
    const IItemSettings* s = item->Settings();
    if (!s || !item->IsLocked() || s->VideoAdsCount() > 0 || s->Price() > coins) continue;
    // Matched by settings address, so the controller's list and the cells must share the same
    // settings objects.
    if (std::find(forSale.begin(), forSale.end(), s) != forSale.end()) candidates.push_back(item);
  }
  if (candidates.empty()) return;
  StartRoulette(Shuffled(std::move(candidates)), _firstPause, _decreasePauseStep, /*highlightChosenAgain=*/false);
}

void OpenStoreItemButton::StartRoulette(std::vector<IStoreItem*> order, float firstPause, float step,
                                        bool highlightChosenAgain) {
  std::vector<engine::Ref<engine::Component>> cells;
  for (IStoreItem* item : order) cells.emplace_back(dynamic_cast<engine::Component*>(item));
  _roulette = engine::StartSequence(*this, Roulette(std::move(cells), firstPause, step, highlightChosenAgain));
}

engine::Task OpenStoreItemButton::Roulette(std::vector<engine::Ref<engine::Component>> cells, float pause, float step,
                                           bool highlightChosenAgain) {
  // The cells are held as references: one torn down meanwhile is skipped. The last in the
  // order is the one chosen.
  for (const auto& ref : cells) {
    auto* item = dynamic_cast<IStoreItem*>(ref.get());
    if (!item) continue;
    item->HighLight(pause);
    co_await engine::Delay(pause);
    // The halving steps add up to less than twice the first, so from 0.5 and 0.1 the pause levels
    // off near 0.3 however many cells take part. A first pause below twice the step could turn
    // negative.
    pause -= step;
    step *= 0.5f;
  }
  auto* chosen = cells.empty() ? nullptr : dynamic_cast<IStoreItem*>(cells.back().get());
  if (chosen && highlightChosenAgain) {
    chosen->HighLight(pause);
    co_await engine::Delay(pause);
    // Resolved again because the cell may have been destroyed during the wait.
    chosen = dynamic_cast<IStoreItem*>(cells.back().get());
  }
  // Cleared before the hook, because an UpdateInfo override may keep the button inactive while
  // IsRouletteRunning() is true, and would then leave it so after the unlock.
  _roulette = {};
  if (chosen) OnRouletteEnd(*chosen);
  else UpdateInfo();
}

// Unlocks before raising the click, so that its listeners find the cell already unlocked.
void OpenStoreItemButton::OnRouletteEnd(IStoreItem& chosen) {
  chosen.Unlock();
  chosen.OnClickedInvoke();
  UpdateInfo();
}

PLIMSETT_REGISTER_COMPONENT(OpenStoreItemButton)

}  // namespace game
