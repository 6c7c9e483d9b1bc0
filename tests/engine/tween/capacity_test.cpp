/*
 * Checks that reserved tween storage is enough for a busy screen to run without heap allocations,
 * and that a small reservation can be exceeded. StartWave starts a mix of tweens and sequences on
 * the given targets, and the first test runs several waves inside an allocation scope. Each wave
 * must end before the next starts, so the same reserved slots can serve them all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class CapacityTest : public testing_support::EngineTest {};

// One wave of what a busy screen does: moves, jumps, scales, counters and fades, some
// grouped in sequences with callbacks, all finishing within a second.
void StartWave(const std::vector<Transform*>& targets, int* completions, float* fade,
               const std::shared_ptr<Material>& material) {
  for (size_t i = 0; i < targets.size(); ++i) {
    Transform* t = targets[i];
    switch (i % 4) {
      case 0:
        DOMove(t, {1, 2, 3}, 0.5f).SetEase(Ease::InOutCubic).OnComplete([completions] { ++*completions; });
        break;
      case 1:
        // The longest item of a wave: two yoyo loops of 0.25 s each way take 1 s, or 60 frames.
        DOJump(t, {0, 0, 1}, 1.0f, 2, 0.25f).SetLoops(2, LoopType::Yoyo);
        break;
      case 2: {
        Sequence s = Sequence::Create();
        s.Append(DOScale(t, 1.5f, 0.2f))
            .Join(DOLocalRotate(t, {0, 90, 0}, 0.2f))
            .AppendInterval(0.1f)
            .AppendCallback([completions] { ++*completions; })
            .Append(DOScale(t, 1.0f, 0.2f));
        break;
      }
      case 3:
        // Adds one only when the counter writes 50, so each counter contributes a single
        // completion.
        TweenCounter(t, 0, 50, 0.3f, [completions](int v) { *completions += v == 50; });
        TweenFloat(t, [fade] { return *fade; }, [fade](float v) { *fade = v; }, 0.0f, 0.3f);
        DOFade(material, 0.0f, 0.3f).SetLink(t);
        break;
    }
  }
}

TEST_F(CapacityTest, ReservedCapacityMakesSteadyStateTweeningAllocationFree) {
  SetTweensCapacity(1000, 1000);
  // Taken right after reserving, so the comparison at the end shows whether the waves made the
  // slot storage grow.
  const size_t reservedSlots = TweenSystem::Get().slotCount();
  std::vector<Transform*> targets;
  // 800 tweens and 100 sequences at once.
  for (int i = 0; i < 400; ++i) targets.push_back(GameObject::Create("T")->transform());
  int completions = 0;
  float fade = 1.0f;
  auto material = Material::Create("Lit", Color::White());

  Tick(1);  // the engine's own first-frame work

  // Opened after the targets, the material and the first frame, so their allocations are not
  // counted.
  alloc_counter::Scope scope;
  for (int wave = 0; wave < 4; ++wave) {
    StartWave(targets, &completions, &fade, material);
    Tick(70);
    // A tween still running here would hold its slot into the next wave, and the later counts
    // would no longer describe separate waves.
    ASSERT_EQ(TweenSystem::Get().activeCount(), 0u);
  }
  EXPECT_EQ(scope.allocations(), 0u);
  EXPECT_EQ(TweenSystem::Get().slotCount(), reservedSlots) << "stayed within the reserved slots";
  // In each wave the 100 moves, the 100 sequence callbacks and the 100 counters reaching 50 add
  // one each.
  EXPECT_EQ(completions, 4 * (100 + 100 + 100));
}

TEST_F(CapacityTest, PastTheCapacityTheSystemGrows) {
  SetTweensCapacity(4, 1);
  std::vector<Tween> tweens;
  // Twenty tweens against a capacity of 4: those past the reservation must run to their end like
  // the others.
  for (int i = 0; i < 20; ++i) tweens.push_back(DOMove(GameObject::Create("T")->transform(), {1, 0, 0}, 0.1f));
  Tick(10);
  for (const Tween& t : tweens) EXPECT_FALSE(t.IsActive());
}

}  // namespace
