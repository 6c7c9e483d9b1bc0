#include "game/meta/BucksBalance.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Saturating.h"
#include "game/core/CounterFlush.h"
#include "game/core/Saves.h"

namespace game::bucks {

namespace {

struct Change {
  engine::Tween tween;
  int delta = 0;
  int applied = 0;  // bucks already written into the balance
  CounterFlush flush;
};

void Apply(Change& change, float progress) {
  // Truncated towards zero: a change never overshoots its amount.
  const int reached = static_cast<int>(std::trunc(progress));
  if (reached != change.applied) {
    PrefsInt& balance = Saves::HardCurrency();
    balance.SetValueUnflushed(engine::SaturatingAdd(balance.Value(), reached - change.applied));
    change.applied = reached;
    change.flush.Wrote();
  }
  if (change.applied == change.delta)
    change.flush.Landed();
  else
    change.flush.FlushIfDue();
}

// The changes still counting. One whose tween died before landing (all tweens killed) is
// landed here: an animation never takes bucks with it.
std::vector<std::shared_ptr<Change>>& List() {
  static std::vector<std::shared_ptr<Change>> running;
  return running;
}

std::vector<std::shared_ptr<Change>>& Running() {
  auto& running = List();
  for (const auto& c : running)
    if (c->applied != c->delta && !c->tween.IsActive()) Apply(*c, static_cast<float>(c->delta));
  std::erase_if(running, [](const auto& c) { return c->applied == c->delta; });
  return running;
}

// Bounds the list by the engine run: the tweens of one run mean nothing to the next.
class BucksChangesLifetime final : public engine::EngineSystem {
 public:
  BucksChangesLifetime() { List().clear(); }
  ~BucksChangesLifetime() override { List().clear(); }
  const char* SystemName() const override { return "BucksChanges"; }
};

}  // namespace

PLIMSETT_REGISTER_SYSTEM(BucksChangesLifetime, 5)

engine::Tween AnimateChange(int delta, float duration) {
  if (delta == 0) return {};
  auto change = std::make_shared<Change>();
  change->delta = delta;
  Change* raw = change.get();
  change->tween = engine::TweenFloat(
      nullptr, [] { return 0.0f; }, [raw](float v) { Apply(*raw, v); }, static_cast<float>(delta), duration);
  change->tween.OnComplete([raw] { Apply(*raw, static_cast<float>(raw->delta)); });
  // Kept alive here until it has landed; the setter only ever sees a live change.
  Running().push_back(std::move(change));
  return Running().back()->tween;
}

int ProjectedBalance() {
  int pending = 0;
  for (const auto& c : Running()) pending = engine::SaturatingAdd(pending, c->delta - c->applied);
  return engine::SaturatingAdd(Saves::HardCurrency().Value(), pending);
}

void CompleteAll() {
  const auto running = Running();
  for (const auto& c : running) {
    c->tween.Complete();
    Apply(*c, static_cast<float>(c->delta));  // also when the tween had died without completing
  }
  Running().clear();
}

}  // namespace game::bucks
