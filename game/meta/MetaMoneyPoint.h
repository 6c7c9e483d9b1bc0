#pragma once
// The money point of a bought place: a stack of bills that grows one bill at a time until
// it is full, also while the game is closed (the moment of the last collection is stored, so
// the bills earned meanwhile appear at once on the next visit). The avatar walking in
// collects every bill shown: they fly into its bag and their value is counted into the bucks.
//
// Wall-clock time comes from engine::Time::clock(), which tests and `--clock-offset` move.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "game/meta/MetaPlaceItem.h"

namespace game {

class MetaPlayerBag;

class MetaMoneyPoint : public engine::Component {
  PLIMSETT_COMPONENT(MetaMoneyPoint)

 public:
  static constexpr const char* SAVE_KEY = "MoneyPoint";
  static constexpr float xOffset = 1.24f;   // bill spacing along x, in the point's space
  static constexpr float yOffset = 0.32f;   // height of a layer
  static constexpr float zOffset = 0.625f;  // row spacing, rows go towards -z
  static constexpr float COUNT_SECONDS = 0.6f;  // the payout counting into the balance

  void Setup(const MetaPlaceItem& config);
  // Ends once the collected bucks have been counted into the balance.
  engine::Task Collect();
  void StartProcess();
  engine::Task CreateMoneyCor(float firstDelay, int openCount);

  // Bills shown now.
  int ShownBills() const;
  int TotalCount() const { return _totalCount; }
  float TimeDelta() const { return _timeDelta; }
  float CostDelta() const { return _costDelta; }
  // What collecting `shown` bills pays.
  int Payout(int shown) const;
  bool IsCollecting() const { return _isCollecting; }
  const std::string& StoreKey() const { return _key; }
  const std::string& BillPrefab() const { return _billPrefab; }
  int64_t OpenTimeMillis() const { return _openTime; }
  // The catch-up of the last start: whole seconds since the last collection and the bills
  // they were worth (before capping at a full stack).
  float LastElapsedSeconds() const { return _lastElapsed; }
  int LastCatchUp() const { return _lastCatchUp; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;

 private:
  engine::Task StartProcessTask();
  void PlaceBill(int index, float x, float y, float z);
  void StoreOpenTime();

  std::string _billPrefab = "Meta/Bill";
  MetaPlaceItem _config;
  int _totalCount = 0;
  float _timeDelta = 0.0f;  // seconds per bill
  float _costDelta = 0.0f;  // bucks per bill
  int64_t _openTime = 0;    // Unix milliseconds of the last collection (or the first set-up)
  std::string _key;
  bool _isCollecting = false;
  engine::TaskHandle _fill;
  engine::Ref<engine::Transform> _moneyPointCenter;
  std::vector<engine::Ref<engine::Transform>> _list;
  engine::Ref<MetaPlayerBag> _bag;
  float _lastElapsed = 0.0f;
  int _lastCatchUp = 0;
};

}  // namespace game
