/*
 * Checks particle emission, ageing, attraction and drawing, and the trail left by a moving object.
 * The tests advance the effects by hand with Simulate or Advance, so the expected counts follow
 * from exact times instead of the frame rate. One test also runs a whole frame to count draw
 * calls. Systems come from a helper that leaves them silent, and each test switches on what it
 * needs.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class ParticlesTest : public testing_support::EngineTest {
 protected:
  // Returns an active system that neither plays nor emits by itself, so the particles in a test
  // come from its own settings.
  ParticleSystem* Make(const char* name = "Effect") {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);  // configure before Awake plays it
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(ParticlesTest, RateAndBurstsEmitOnTimeAndLifetimeEndsParticles) {
  ParticleSystem* ps = Make();
  ps->duration = 1.0f;
  ps->looping = true;
  ps->rateOverTime = 10.0f;  // one every 0.1 s
  // Both ends of the range are equal, which takes chance out of the lifetimes.
  ps->startLifetime = {0.5f, 0.5f};
  // The time counts within a cycle, so with a duration of 1 s the burst comes again at 1.25.
  ps->bursts = {{0.25f, 7}};
  ps->Play();
  struct Step {
    float dt;
    int alive;  // at the end of the step
  };
  // Step ends sit between births (0.1, 0.2, ...) and deaths (birth + 0.5) so that nothing
  // hangs on rounding.
  const Step steps[] = {
      {0.225f, 2},   // born 0.1, 0.2
      {0.1f, 10},    // + 0.3 and the burst of 7 at 0.25
      {0.3f, 12},    // born 0.2..0.6 (0.1 died at 0.6) + the burst, alive until 0.75
      {0.5f, 5},     // t = 1.125: born 0.7..1.1 (the rate runs on across the cycle)
      {0.2f, 12},    // t = 1.325: born 0.9..1.3 + the second cycle's burst at 1.25
  };
  // The steps add up to 0.225, 0.325, 0.625, 1.125 and 1.325 s. At the last one the births at 0.9,
  // 1.0, 1.1, 1.2 and 1.3 are alive, 5 in all, and the 7 of the second burst make 12.
  for (const Step& s : steps) {
    ps->Simulate(s.dt);
    EXPECT_EQ(ps->particleCount(), s.alive) << "after a step of " << s.dt;
  }
}

TEST_F(ParticlesTest, CoarseAndFineStepsGiveTheSameEffect) {
  ParticleSystem* coarse = Make("Coarse");
  ParticleSystem* fine = Make("Fine");
  for (auto* ps : {coarse, fine}) {
    ps->rateOverTime = 40.0f;
    // Longer than the 0.5 s simulated, so nothing expires and the counts compare births alone.
    ps->startLifetime = {0.6f, 0.6f};
    ps->startSpeed = {2, 2};
    ps->gravityModifier = 1.0f;
    ps->Play();
  }
  // Within one big step each particle may age only from its own birth, not over the full 0.5 s.
  // Otherwise the two systems would drift apart.
  coarse->Simulate(0.5f);
  for (int i = 0; i < 50; ++i) fine->Simulate(0.01f);
  EXPECT_EQ(coarse->particleCount(), fine->particleCount());
  float coarseLow = 0.0f, fineLow = 0.0f;
  for (const auto& p : coarse->particles()) coarseLow = std::min(coarseLow, p.position.y);
  for (const auto& p : fine->particles()) fineLow = std::min(fineLow, p.position.y);
  // The tolerance leaves room for integration error, which depends on the step size.
  EXPECT_NEAR(coarseLow, fineLow, 0.1f) << "the oldest particles have fallen as far";
}

TEST_F(ParticlesTest, ANonLoopingBurstEndsAndStopLetsParticlesLiveOut) {
  ParticleSystem* ps = Make();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->startLifetime = {1.0f, 1.0f};
  ps->bursts = {{0.0f, 30}};
  // Below the burst's 30, so the cap is what decides the count.
  ps->maxParticles = 25;
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 25) << "capped at maxParticles";
  // Now at 0.7 s: emission ended at 0.5, but the particles live until 1.0. That is the gap between
  // isEmitting and isAlive.
  ps->Simulate(0.6f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isAlive());
  // At 1.2 s the lifetime of 1 s is over.
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying()) << "done once the last particle died";
  EXPECT_FALSE(ps->isAlive());

  ps->Play();
  ps->Simulate(0.05f);
  EXPECT_EQ(ps->particleCount(), 25) << "plays again";
  ps->Stop();
  ps->Simulate(0.05f);
  EXPECT_EQ(ps->particleCount(), 25) << "stopping leaves the particles";
  // With true the particles go at once, without another Simulate.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, AttractedParticlesReachTheTargetAndAreCounted) {
  GameObject* counter = GameObject::Create("CoinCounter");
  counter->transform()->SetPosition({0, 5, 0});
  ParticleSystem* ps = Make("Coins");
  ps->attractionTarget = counter->transform();
  ps->attractionDelay = 0.2f;
  ps->startSpeed = {3, 3};
  ps->shape = ParticleShape::Sphere;
  // Twice the 5 s the loop below can run, so a particle can disappear only by arriving, not by old
  // age.
  ps->startLifetime = {10, 10};
  int arrived = 0;
  ps->particleArrived().Subscribe([&] { ++arrived; });
  // Emits directly, without Play. Simulate still moves these particles.
  ps->Emit(12);
  // The limit of 300 steps ends the loop even if no particle ever arrives.
  for (int i = 0; i < 300 && ps->particleCount() > 0; ++i) ps->Simulate(1.0f / 60.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(arrived, 12);
  EXPECT_EQ(ps->arrivedCount(), 12);
}

TEST_F(ParticlesTest, SameSeedSameParticlesAndTheMeshCarriesColourOverLife) {
  ParticleSystem* a = Make("A");
  ParticleSystem* b = Make("B");
  for (auto* ps : {a, b}) {
    // Make has already activated the object, so its first Awake ran before this seed was set. The
    // explicit Awake below picks it up.
    ps->randomSeed = 42;
    ps->startLifetime = {1, 1};
    ps->colorOverLifetime = Gradient::Between(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
    ps->Awake();  // reseeds
    ps->Emit(5);
    ps->Simulate(0.5f);
  }
  // Compared exactly, which holds because both systems take the same calls with the same steps.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a->particles()[static_cast<size_t>(i)].position, b->particles()[static_cast<size_t>(i)].position);

  GameObject* camObject = GameObject::Create("Cam");
  camObject->transform()->SetPosition({0, 0, -10});
  camObject->AddComponent<Camera>();
  Tick();  // prepares the frame (and simulates one more step)
  ASSERT_EQ(RenderSystem::Get()->stats().drawCalls, 2) << "one draw per system";
  // Half-way through life: half red, half blue, half transparent.
  ParticleSystem* c = Make("C");
  c->startLifetime = {2, 2};
  c->colorOverLifetime = Gradient::Between(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
  c->Emit(1);
  // 1 s of a 2 s lifetime, the middle of the gradient.
  c->Simulate(1.0f);
  // Called directly to rebuild the mesh, since no frame runs after c was made. One particle gives
  // a quad of 4 vertices.
  c->PrepareForRender();
  ASSERT_EQ(c->mesh().vertices.size(), 4u);
  const Color mid = UnpackColor(c->mesh().vertices[0].color);
  EXPECT_NEAR(mid.r, 0.5f, 0.01f);
  EXPECT_NEAR(mid.b, 0.5f, 0.01f);
  EXPECT_NEAR(mid.a, 0.5f, 0.01f);
  EXPECT_TRUE(c->worldBounds().Contains(c->particles()[0].position));
}

class TrailTest : public testing_support::EngineTest {};

TEST_F(TrailTest, PointsFollowTheObjectAndAgeAway) {
  GameObject* blade = GameObject::Create("Blade");
  auto* trail = blade->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  for (int i = 0; i < 10; ++i) {
    blade->transform()->SetPosition({0.06f * i, 0, 0});  // 6 cm a frame: a point every other frame
    trail->Advance(1.0f / 60.0f);
  }
  // Points fall at x = 0, 0.12, 0.24, 0.36 and 0.48. The frames between are just 0.06 from the
  // last point, below the minimum of 0.1.
  EXPECT_EQ(trail->positionCount(), 5);
  trail->emitting = false;
  // The oldest point is about 0.15 s old before this step and 0.45 s after it, still under the 0.5
  // s limit.
  trail->Advance(0.3f);
  EXPECT_EQ(trail->positionCount(), 5);
  // Even the youngest point has now passed 0.5 s.
  trail->Advance(0.2f);
  EXPECT_EQ(trail->positionCount(), 0) << "without new points the trail vanishes after its time";
  trail->emitting = true;
  blade->transform()->SetPosition({5, 0, 0});
  // Records a point at the new place, so the trail has something to drop when the object is
  // disabled.
  trail->Advance(0.01f);
  blade->SetActive(false);
  blade->SetActive(true);
  EXPECT_EQ(trail->positionCount(), 0) << "re-enabled: no streak from the old place";
}

}  // namespace
