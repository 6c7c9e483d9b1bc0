/*
 * Runs a place as a small state machine. Setup caches the views and picks the first state from the
 * stored purchase, the current section and the balance; after that Open, Buy and balance changes
 * move it, each ending in ChangeView. Setup has to come before those calls, since they work on the
 * config and views it stores.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/meta/MetaPlace.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/core/Saves.h"
#include "game/meta/MetaMoneyPoint.h"
#include "game/meta/MetaPlacePrice.h"
#include "game/meta/MetaSalePlace.h"

namespace game {

engine::GameObject* MetaPlace::View(State state) const {
  engine::Transform* t = nullptr;
  switch (state) {
    case State::Lock: t = _locked.get(); break;
    case State::Buy: t = _buy.get(); break;
    case State::NoMoney: t = _noMoney.get(); break;
    case State::Bought: t = _bought.get(); break;
    case State::None: break;
  }
  return t ? t->gameObject() : nullptr;
}

MetaPlace::State MetaPlace::BuyableState() const {
  // A balance equal to the price is enough: at a price of 500, 499 gives NoMoney and 500 gives
  // Buy.
  return Saves::HardCurrency().Value() < _config.priceToOpen ? State::NoMoney : State::Buy;
}

void MetaPlace::Setup(const MetaPlaceItem& config, int index) {
  _config = config;
  engine::Transform* t = transform();
  if (t->childCount() < 4) {
    engine::Log::Error("MetaPlace '{}': needs four views (locked, buy, no-money, bought), has {} children",
                       gameObject()->path(), t->childCount());
  }
  _locked = t->GetChild(0);
  _buy = t->GetChild(1);
  _noMoney = t->GetChild(2);
  _bought = t->GetChild(3);

  if (_config.IsOpen) {
    _state = State::Bought;
    SetupMoneyPoint();
  } else {
    // Sections beyond the current one are locked: with section 1 current, a place of section 2
    // gets Lock, one of section 0 or 1 goes by the balance.
    _state = Saves::CurrentMetaSection().Value() < index ? State::Lock : BuyableState();
    // The price goes into both sale views even if the place starts locked, because Open later only
    // switches views.
    if (_buy)
      if (auto* sale = _buy->gameObject()->GetComponentInChildren<MetaSalePlace>(true)) sale->Init(_config);
    if (_noMoney)
      if (auto* price = _noMoney->gameObject()->GetComponentInChildren<MetaPlacePrice>(true)) price->Init(_config.priceToOpen);
  }
  ChangeView();
}

void MetaPlace::SetupMoneyPoint() {
  if (!_bought) return;
  if (auto* point = _bought->gameObject()->GetComponentInChildren<MetaMoneyPoint>(true)) point->Setup(_config);
}

void MetaPlace::Start() {
  Saves::HardCurrency().OnChanged.Subscribe(this, &MetaPlace::OnHardCurrencyChanged);
  _subscribed = true;
}

void MetaPlace::OnDestroy() {
  // Unsubscribes only if Start ran, so a place destroyed before that leaves the event alone.
  if (_subscribed) Saves::HardCurrency().OnChanged.Unsubscribe(this, &MetaPlace::OnHardCurrencyChanged);
  _subscribed = false;
}

// Locked and bought places ignore the balance. The two price tests exclude each other, so one call
// switches the view at most once.
void MetaPlace::OnHardCurrencyChanged(int value) {
  if (_state == State::NoMoney && value >= _config.priceToOpen) {
    _state = State::Buy;
    ChangeView();
  }
  if (_state == State::Buy && value < _config.priceToOpen) {
    _state = State::NoMoney;
    ChangeView();
  }
}

void MetaPlace::Open() {
  _state = BuyableState();
  ChangeView();
}

// Neither checks the balance nor deducts the price; the caller has to see to both. _config is this
// place's own copy, so the entry passed to Setup does not change. OnBuy is raised last, when
// listeners already find the bought state and view.
void MetaPlace::Buy() {
  _config.Buy();
  _state = State::Bought;
  SetupMoneyPoint();
  ChangeView();
  OnBuy.Raise();
}

void MetaPlace::ChangeView() {
  for (State s : {State::Lock, State::Buy, State::NoMoney, State::Bought})
    if (engine::GameObject* view = View(s)) view->SetActive(s == _state);
}

PLIMSETT_REGISTER_COMPONENT(MetaPlace)

}  // namespace game
