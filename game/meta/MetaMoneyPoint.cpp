/*
 * Grows a stack of bills over real time and pays it out on collection. Setup derives the seconds
 * and bucks per bill, restores the stored moment and starts a task that turns elapsed time into
 * bills shown at once; CreateMoneyCor then adds the rest one by one. Collect stops that filling,
 * stores a new moment, pays for the bills shown and starts filling from empty. Bill objects stay
 * in _list by index and are reused, so the filling and the collection must not run together.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaMoneyPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/meta/BucksBalance.h"
#include "game/meta/MetaPlayerBag.h"
#include "game/meta/MoneyPointTime.h"

namespace game {

namespace {
constexpr float BILL_YAW = 5.0f;  // degrees either way
constexpr float FLY_OUT = 3.0f;   // how far out a bill flies before it dives into the bag

int64_t Now() { return engine::Time::clock().NowUnixMillis(); }

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4): the default rounding
// mode of nearbyint.
int RoundHalfToEven(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

void MetaMoneyPoint::VisitFields(engine::FieldVisitor& v) { v("billPrefab", _billPrefab); }

void MetaMoneyPoint::Awake() {
  _bag = engine::FindObjectOfType<MetaPlayerBag>(true);
}

void MetaMoneyPoint::Setup(const MetaPlaceItem& config) {
  // A second Setup must not leave the old filling running with the previous sizes.
  engine::StopSequence(_fill);
  _config = config;
  const MoneySize& size = _config.moneySize;
  _totalCount = size.Total();
  if (_totalCount <= 0) {
    engine::Log::Error("MetaMoneyPoint '{}': the money stack of place '{}' holds no bills", gameObject()->path(), _config.Id);
    _totalCount = 0;
  }
  // With a maxTimeValue of 600 and 30 bills, one bill takes 20 seconds. An empty stack gets 0
  // here, which avoids a division by zero.
  _timeDelta = _totalCount > 0 ? static_cast<float>(_config.maxTimeValue) / static_cast<float>(_totalCount) : 0.0f;
  _costDelta = _totalCount > 0 ? static_cast<float>(_config.maxProfitValue) / static_cast<float>(_totalCount) : 0.0f;
  // The place's id is part of the key, so each place keeps its own moment.
  _key = std::string(SAVE_KEY) + _config.Id;

  auto& store = engine::PreferenceStore::Get();
  std::optional<int64_t> stored;
  if (store.HasKey(_key)) {
    stored = money_point_time::Decode(store.GetString(_key));
    if (!stored) engine::Log::Warning("MetaMoneyPoint: '{}' does not hold a moment; counting from now", _key);
  }
  // A first visit and an unreadable value both start from now, and the moment is saved at once so
  // that the next visit can count from it.
  if (!stored) {
    _openTime = Now();
    StoreOpenTime();
  } else {
    _openTime = *stored;
  }

  if (engine::Transform* center = transform()->GetChild(0)) {
    _moneyPointCenter = center;
    // Puts the centre in the middle of the grid. For 3 columns and 3 rows that is x = 2 * 1.24 / 2
    // = 1.24 and z = -0.625.
    center->SetLocalPosition({(size.xCount - 1) * xOffset * 0.5f, 0.0f, (size.zCount - 1) * -zOffset * 0.5f});
  } else {
    engine::Log::Error("MetaMoneyPoint '{}': needs a child for the stack's centre", gameObject()->path());
  }
  StartProcess();
}

void MetaMoneyPoint::StoreOpenTime() {
  auto& store = engine::PreferenceStore::Get();
  store.SetString(_key, money_point_time::Encode(_openTime));
  store.Save();
}

void MetaMoneyPoint::StartProcess() { engine::RunTask(StartProcessTask(), engine::DestroyToken(*this)); }

engine::Task MetaMoneyPoint::StartProcessTask() {
  // Whole seconds; a clock set back gives a negative count and no catch-up.
  const int64_t elapsedMillis = Now() - _openTime;
  // Integer division drops the part second: 65,900 ms gives 65.
  _lastElapsed = static_cast<float>(elapsedMillis / 1000);
  float openCount = _timeDelta > 0.0f ? _lastElapsed / _timeDelta : static_cast<float>(_totalCount);
  // At 20 seconds per bill, 65 seconds give 3.25, and the cast below makes that 3 bills. The cap
  // keeps a long absence to one full stack, and a negative result places nothing at once.
  openCount = std::clamp(openCount, -1.0f, static_cast<float>(_totalCount));
  _lastCatchUp = static_cast<int>(openCount);
  co_await engine::NextFrame();
  if (gameObject()->activeInHierarchy() && _moneyPointCenter)
    _fill = engine::StartSequence(*this, CreateMoneyCor(0.0f, static_cast<int>(openCount)));
}

// Fills x first, then rows towards -z, then layers upwards. The first openCount bills appear
// without a wait between them; later ones each wait _timeDelta. firstDelay is used only after such
// a batch, so it has no effect when openCount is 0.
engine::Task MetaMoneyPoint::CreateMoneyCor(float firstDelay, int openCount) {
  const MoneySize size = _config.moneySize;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  int placed = 0;
  for (int layer = 0; layer < size.yCount; ++layer) {
    for (int row = 0; row < size.zCount; ++row) {
      for (int column = 0; column < size.xCount; ++column) {
        if (openCount > 0 && placed < openCount) {
          PlaceBill(placed, x, y, z);
          ++placed;
          x += xOffset;
          if (placed == openCount) {
            if (firstDelay > 0.0f) co_await engine::Delay(firstDelay);
            else co_await engine::NextFrame();
          }
        } else {
          co_await engine::Delay(_timeDelta);
          PlaceBill(placed, x, y, z);
          ++placed;
          x += xOffset;
        }
      }
      x = 0.0f;
      z -= zOffset;
    }
    z = 0.0f;
    y += yOffset;
  }
}

void MetaMoneyPoint::PlaceBill(int index, float x, float y, float z) {
  engine::Transform* center = _moneyPointCenter.get();
  if (!center) return;
  engine::Transform* bill = nullptr;
  // Bills hidden by a collection are shown again in the same slot. A slot whose bill was destroyed
  // gets a new one, which keeps list index and stack position in step.
  if (index < static_cast<int>(_list.size()) && _list[static_cast<size_t>(index)]) {
    bill = _list[static_cast<size_t>(index)].get();
    bill->gameObject()->SetActive(true);
    bill->SetLocalScale({1, 1, 1});
  } else {
    engine::GameObject* made = engine::PrefabLibrary::Spawn(_billPrefab, center);
    if (!made) return;
    bill = made->transform();
    if (index < static_cast<int>(_list.size())) _list[static_cast<size_t>(index)] = bill;
    else _list.emplace_back(bill);
  }
  // x, y and z are in the point's space while the bill is a child of the centre, hence the
  // subtraction. Local zero is then the middle of the bottom layer, which Collect uses as the
  // point to fly from and back to.
  bill->SetLocalPosition(engine::Vec3(x, y, z) - center->localPosition());
  bill->SetLocalRotation(engine::QuatFromEuler({0, engine::Random::Range(-BILL_YAW, BILL_YAW), 0}));
}

int MetaMoneyPoint::ShownBills() const {
  int shown = 0;
  for (const auto& bill : _list)
    if (bill && bill->gameObject()->activeInHierarchy()) ++shown;
  return shown;
}

int MetaMoneyPoint::Payout(int shown) const {
  if (shown <= 0) return 0;
  // A full stack pays the exact maximum, free of rounding. With 100 bucks over 30 bills the unit
  // is 3.33 rounded to 3, so 29 bills pay 87 and 30 pay 100.
  if (shown >= _totalCount) return _config.maxProfitValue;
  int unit = RoundHalfToEven(_costDelta);
  if (unit <= 0) unit = 1;
  return shown * unit;
}

engine::Task MetaMoneyPoint::Collect() {
  if (_isCollecting) co_return;
  // The filling stops before the bills are counted, so none can appear between the count and the
  // payout.
  engine::StopSequence(_fill);
  _isCollecting = true;
  _openTime = Now();
  StoreOpenTime();

  std::vector<engine::Ref<engine::Transform>> shown;
  // Copies the Refs of the visible bills, because _list also holds hidden ones kept for reuse.
  for (const auto& bill : _list)
    if (bill && bill->gameObject()->activeInHierarchy()) shown.push_back(bill);
  const int payout = Payout(static_cast<int>(shown.size()));

  if (MetaPlayerBag* bag = _bag.get()) engine::StartSequence(*this, bag->PlayFX_Timer());
  for (const auto& ref : shown) {
    engine::Transform* bill = ref.get();
    const engine::Vec3 p = bill->localPosition();
    const float len = glm::length(p);
    // A bill lying at the centre has no direction, and dividing by its zero length would give NaN;
    // it stays where it is instead.
    const engine::Vec3 u = len > 1e-5f ? p / len : engine::Vec3(0.0f);
    const float r = engine::Random::Range(1.0f, 2.0f);
    const float d = engine::Random::Range(0.1f, 0.3f);
    engine::Sequence s = engine::Sequence::Create();
    // Flies 3 to 6 units outwards along the bill's own direction, then dives back to the centre
    // while spinning. Each leg lasts at most 0.3 seconds, so the flight fits in the 0.6 seconds
    // the payout takes to count.
    s.Append(engine::DOLocalMove(*bill, u * FLY_OUT * r, d));
    s.Append(engine::DOLocalMove(*bill, engine::Vec3(0.0f), d).SetEase(engine::Ease::InCubic));
    s.Join(engine::DORotateRelative(*bill, {720, 720, 720}, d).SetEase(engine::Ease::InCubic));
    // The Ref is captured by value, since the bill may be destroyed before its flight ends.
    s.OnComplete([ref] {
      if (ref) ref->gameObject()->SetActive(false);
    });
  }

  if (payout != 0) {
    engine::Tween counting = bucks::AnimateChange(payout, COUNT_SECONDS);
    co_await counting;
  }
  // Cleared only after the count has finished, so walking in again during it does nothing.
  _isCollecting = false;
  if (gameObject()->activeInHierarchy() && _moneyPointCenter)
    _fill = engine::StartSequence(*this, CreateMoneyCor(_timeDelta, 0));
}

PLIMSETT_REGISTER_COMPONENT(MetaMoneyPoint)

}  // namespace game
