#pragma once
// One place of the office building (a desk, a printer room, a meeting room...). Its first
// four children are its views: locked, buy, no-money and bought; exactly the view of its
// state is shown. A place of the open section switches between buy and no-money as the
// bucks balance crosses its price.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "game/meta/MetaPlaceItem.h"

namespace game {

class MetaPlace : public engine::Component {
  PLIMSETT_COMPONENT(MetaPlace)

 public:
  enum class State : int { None = 0, Lock = 1, Buy = 2, NoMoney = 3, Bought = 4 };

  State state() const { return _state; }
  const MetaPlaceItem& Config() const { return _config; }
  int OpenPrice() const { return _config.priceToOpen; }
  engine::GameObject* View(State state) const;

  // The controller hands the place its entry; `index` is the place's section.
  void Setup(const MetaPlaceItem& config, int index);
  // Its section became the current one.
  void Open();
  void Buy();
  void ChangeView();
  void OnHardCurrencyChanged(int value);

  // After the place was bought.
  engine::Event<> OnBuy;

  void Start() override;
  void OnDestroy() override;

 private:
  void SetupMoneyPoint();
  State BuyableState() const;

  engine::Ref<engine::Transform> _locked, _buy, _noMoney, _bought;
  State _state = State::None;
  MetaPlaceItem _config;
  bool _subscribed = false;
};

}  // namespace game

PLIMSETT_ENUM_NAMES(game::MetaPlace::State, {game::MetaPlace::State::None, "None"},
                    {game::MetaPlace::State::Lock, "Lock"}, {game::MetaPlace::State::Buy, "Buy"},
                    {game::MetaPlace::State::NoMoney, "NoMoney"}, {game::MetaPlace::State::Bought, "Bought"})
