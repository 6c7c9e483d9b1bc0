/*
 * Checks the enemy rules as plain calculations, with no scene or engine set-up. Health counts hits
 * down to death, the knockout functions turn a swing into an impulse, and the slow motion timers
 * take the time as an argument, so the tests choose it freely.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/KnockoutForces.h"
#include "game/enemies/SlowMotionTimers.h"

using namespace game;

namespace {

TEST(EnemyHealthRules, HealthZeroOneTwoDieOnFirstSecondThirdHit) {
  for (int health = 0; health <= 2; ++health) {
    EnemyHealth h;
    h.SetHealthValue(health);
    int hits = 0;
    bool survived = true;
    // Hit returns whether the enemy lives on. Health 1 goes to 0 and survives, then to -1 and
    // dies, so zero is still alive and the number of hits is health plus one.
    while (survived) {
      survived = h.Hit();
      ++hits;
    }
    EXPECT_EQ(hits, health + 1);
    EXPECT_EQ(h.Value(), -1);
    EXPECT_FALSE(h.IsAlive());
  }
}

TEST(EnemyHealthRules, KindsGiveHealth) {
  EXPECT_EQ(HealthForEnemyType(EnemyType::Simple), 0);
  EXPECT_EQ(HealthForEnemyType(EnemyType::RunToPlayer), 0);
  EXPECT_EQ(HealthForEnemyType(EnemyType::Throw), 0);
  EXPECT_EQ(HealthForEnemyType(EnemyType::DoubleKick), 1);
  EXPECT_EQ(HealthForEnemyType(EnemyType::Ricochet), 1);
  EXPECT_EQ(HealthForEnemyType(EnemyType::TripleKick), 2);
}

TEST(KnockoutForces, FatalImpulseClampsStrengthAndLift) {
  KnockoutSettings s;
  // The expected impulse is 2.5 times the clamped magnitude, with x reversed and z always at full
  // strength backwards. For the upward swing, 2.5 * 200 = 500 gives x = -0.6 * 500 = -300 and z =
  // -500, whatever dir.z is. The lift would be 400 without the cap of 10.
  struct Case { engine::Vec3 dir; float magnitude; engine::Vec3 expected; };
  const Case cases[] = {
      // Too weak: raised to 100 -> z = -(2.5 * 100).
      {{1, 0, 0}, 20.0f, {-250.0f, 0.0f, -250.0f}},
      // Too strong: lowered to 300.
      {{0, 0, 0}, 5000.0f, {0.0f, 0.0f, -750.0f}},
      // Upward swing: the lift is capped at enemyHitYMaxValue.
      {{0.6f, 0.8f, 0.9f}, 200.0f, {-300.0f, 10.0f, -500.0f}},
      // Downward swing is not capped from below.
      {{0, -1, 0}, 100.0f, {0.0f, -250.0f, -250.0f}},
  };
  for (const auto& c : cases) {
    const auto f = FatalHitImpulse(c.dir, c.magnitude, s);
    EXPECT_NEAR(f.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(f.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(f.z, c.expected.z, 1e-3f);
  }
}

TEST(KnockoutForces, NotFatalAndArmour) {
  KnockoutSettings s;
  const auto k = NotFatalHitImpulse({0.6f, 0.8f, 0.0f}, s);
  // The factor here is a fixed 50, so 0.6 and 0.8 give -30 and 40, and z is -50 although the
  // direction has no z.
  EXPECT_NEAR(k.x, -30.0f, 1e-4f);
  EXPECT_NEAR(k.y, 40.0f, 1e-4f);
  EXPECT_NEAR(k.z, -50.0f, 1e-4f);
  // OnHit receives (-x, y, -1); the piece gets (-(dx c), dy c, -c).
  const auto a = ArmourImpulse({-0.6f, 0.8f, -1.0f}, s);
  // The x of the hit is already reversed, so reversing it again with the factor 5 gives 0.6 * 5 =
  // 3.
  EXPECT_NEAR(a.x, 3.0f, 1e-4f);
  EXPECT_NEAR(a.y, 4.0f, 1e-4f);
  EXPECT_NEAR(a.z, -5.0f, 1e-4f);
}

TEST(SlowMotionTimersTest, FirstDeathEndsTheSlowMotion) {
  SlowMotionTimers t;
  // Returns the time scale to apply now, 0.2, and notes an end at 10 + 1.5 = 11.5.
  EXPECT_FLOAT_EQ(t.OnDeath(10.0, 0.2f, 1.5f), 0.2f);
  EXPECT_EQ(t.TakeDue(11.0), 0);
  t.OnDeath(11.0, 0.2f, 1.5f);  // second death 1 s later
  EXPECT_EQ(t.TakeDue(11.49), 0);
  EXPECT_EQ(t.TakeDue(11.5), 1);  // 1.5 s after the first death
  EXPECT_TRUE(t.HasPending());
  // The second death has its own end at 11 + 1.5 = 12.5. It does not push back the first, and an
  // end that has been taken is not counted again.
  EXPECT_EQ(t.TakeDue(12.5), 1);
  EXPECT_FALSE(t.HasPending());
}

}  // namespace
