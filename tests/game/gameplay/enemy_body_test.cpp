#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyAnimations.h"
#include "game/enemies/EnemyCone.h"
#include "game/enemies/EnemyFeatureController.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyPart.h"
#include "game/enemies/EnemySlowMotion.h"
#include "game/enemies/EnemyWeapon.h"
#include "tests/game/gameplay/GameplayFixture.h"

using namespace game;
using gameplay_test::GameplayFixture;

namespace {

class EnemyBodyTest : public GameplayFixture {
 protected:
  EnemyComponent* enemy = nullptr;
  EnemyBody* body = nullptr;
  EnemyAnimations* anims = nullptr;
  EnemyPart* part = nullptr;

  void Make(EnemyType type, float playerZ = -20.0f) {
    Floor(30);
    Player(playerZ);
    enemy = Enemy(0, 10);
    Level({{{enemy, type}}});
    Ready();
    body = BodyOf(enemy);
    anims = enemy->GetComponentInChildren<EnemyAnimations>(true);
    part = enemy->EnemyPuppetHips.get();
    ASSERT_NE(part, nullptr);
    Pieces();
  }
  // One accepted weapon hit, as the weapon's contact handling makes it.
  void Hit() {
    if (part->HitEnemy()) {
      body->HitEnemyNotFatal({1, 0, 0});
    } else {
      body->HitEnemy({1, 0, 0}, 150);
    }
  }
  // Knocked-off pieces leave the enemy's tree: they are looked up before the hits.
  std::vector<EnemyCone*> cones;
  EnemyWeapon* handWeapon = nullptr;
  void Pieces() {
    cones = enemy->gameObject()->GetComponentsInChildren<EnemyCone>(true);
    handWeapon = enemy->GetComponentInChildren<EnemyWeapon>(true);
  }
  bool HelmetOff() {
    for (auto* c : cones)
      if (c->isOff()) return true;
    return false;
  }
  bool WeaponOff() { return handWeapon && handWeapon->isOff(); }
  void Settle() { Tick(45); }  // 0.5 s and the two physics steps of getting up
};

TEST_F(EnemyBodyTest, SimpleDiesOnTheFirstHit) {
  Make(EnemyType::Simple);
  EXPECT_EQ(enemy->GetComponent<EnemyHealth>()->Value(), 0);
  Hit();
  EXPECT_TRUE(body->IsEnemyDead());
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyBodyTest, DoubleKickLosesItsHelmetThenDies) {
  Make(EnemyType::DoubleKick);
  Hit();
  EXPECT_FALSE(body->IsEnemyDead());
  EXPECT_EQ(anims->lastTrigger(), "HitDouble");
  EXPECT_TRUE(HelmetOff());
  EXPECT_EQ(deaths, 0);
  Settle();
  EXPECT_FALSE(body->isAfterHit());
  Hit();
  EXPECT_TRUE(body->IsEnemyDead());
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyBodyTest, TripleKickLosesWeaponThenHelmetThenDies) {
  Make(EnemyType::TripleKick);
  EXPECT_EQ(anims->idleId(), static_cast<int>(AnimationType::SwordSlash));
  Hit();
  EXPECT_EQ(anims->lastTrigger(), "HitTriple");
  EXPECT_TRUE(WeaponOff());
  EXPECT_FALSE(HelmetOff());
  Settle();
  EXPECT_EQ(anims->lastTrigger(), "SwordWalk");  // getting up with health 1
  Hit();
  EXPECT_EQ(anims->lastTrigger(), "HitDouble");
  EXPECT_TRUE(HelmetOff());
  Settle();
  Hit();
  EXPECT_TRUE(body->IsEnemyDead());
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyBodyTest, ASecondHitOnAnArmourPieceThatIsOffDoesNothing) {
  Make(EnemyType::DoubleKick);
  Hit();
  auto* cone = enemy->gameObject()->GetComponentsInChildren<EnemyCone>(true).front();
  for (auto* c : enemy->gameObject()->GetComponentsInChildren<EnemyCone>(true))
    if (c->isOff()) cone = c;
  Tick(10);
  const engine::Vec3 at = cone->transform()->position();
  cone->OnHit({0, 1, -1});
  Tick(1);
  // No second kick: it goes on falling where it was going.
  EXPECT_LT(glm::distance(cone->transform()->position(), at), 0.5f);
}

TEST_F(EnemyBodyTest, ANonFatalHitDuringThePunchCancelsIt) {
  Make(EnemyType::DoubleKick, 8.9f);  // the player stands within punching distance
  events().OnGameStart.Raise();
  GameManager::CanPlay = true;
  ASSERT_TRUE(RunUntil([&] { return body->isHitPlayer(); }, 3.0f));
  Tick(20);
  Hit();
  EXPECT_FALSE(body->isHitPlayer());
  Tick(50);  // past the end of the punch's second
  EXPECT_EQ(playerHits, 0);
}

TEST_F(EnemyBodyTest, AnUnansweredPunchLandsAfterOneSecond) {
  Make(EnemyType::Simple, 8.9f);
  events().OnGameStart.Raise();
  GameManager::CanPlay = true;
  ASSERT_TRUE(RunUntil([&] { return body->isHitPlayer(); }, 3.0f));
  const uint64_t wound = engine::Time::frameCount();
  ASSERT_TRUE(RunUntil([&] { return playerHits == 1; }, 3.0f));
  EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - wound), 60.0, 2.0);  // one second at 60 frames
  Tick(120);
  EXPECT_EQ(playerHits, 1);  // an enemy lands at most one punch
}

TEST_F(EnemyBodyTest, DeathSlowsTimeForOneAndAHalfRealSeconds) {
  Make(EnemyType::Simple);
  engine::GameObject::Create("Slow")->AddComponent<EnemySlowMotion>();
  Tick();
  Hit();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  Tick(88);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  Tick(3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(EnemyBodyTest, KnockedOutEnemyGoesToItsRagdollHipsFirstThenLimp) {
  Make(EnemyType::Simple);
  auto* puppet = enemy->ragdoll()->GetComponent<engine::PuppetMaster>();
  ASSERT_NE(puppet, nullptr);
  EXPECT_FALSE(enemy->ragdoll()->activeSelf());  // an untouched enemy is only its animated body
  Hit();
  EXPECT_TRUE(enemy->ragdoll()->activeSelf());
  const auto& m = puppet->muscles();
  ASSERT_GT(m.size(), 2u);
  EXPECT_FLOAT_EQ(m[0].pinWeight, 1.0f);
  EXPECT_FLOAT_EQ(m[0].muscleWeight, 1.0f);
  EXPECT_FLOAT_EQ(m[1].pinWeight, 0.0f);
  EXPECT_FLOAT_EQ(m[2].muscleWeight, 0.0f);
  EXPECT_TRUE(puppet->internalCollisions());
  Tick(32);  // half a second of game time
  EXPECT_FLOAT_EQ(puppet->muscles()[0].pinWeight, 0.0f);
  EXPECT_FLOAT_EQ(puppet->muscles()[0].muscleWeight, 0.0f);
}

TEST_F(EnemyBodyTest, EnemiesKnockedOutOntoEachOtherComeToRestAndSleep) {
  // Two enemies side by side, knocked into each other half a second apart: their limbs end
  // in one heap, which must fall asleep (it kept the solver busy for the rest of the level).
  Floor(30);
  Player(-20.0f);
  EnemyComponent* left = Enemy(-0.35f, 10);
  EnemyComponent* right = Enemy(0.35f, 10.2f);
  Level({{{left, EnemyType::Simple}, {right, EnemyType::Simple}}});
  Ready();
  BodyOf(left)->HitEnemy({1, 0, 0}, 150);
  Tick(30);
  BodyOf(right)->HitEnemy({-1, 0, 0}, 150);
  auto* a = left->ragdoll()->GetComponent<engine::PuppetMaster>();
  auto* b = right->ragdoll()->GetComponent<engine::PuppetMaster>();
  EXPECT_TRUE(RunUntil([&] { return a->isResting() && b->isResting(); }, 12.0f));
  EXPECT_EQ(engine::PhysicsWorld::Instance()->awakeBodyCount(), 0);
}

}  // namespace
