/*
 * Walks the character from the corridor to the boss in a level that BossFixture builds, and checks
 * what happens on the way and just after. A test picks the boss kind, clears the corridor's enemy
 * directly or through ReachBoss, and runs frames until the throw, the boss's readiness or the
 * arrival. It then compares positions, facings and the events that the fixture counts. The last
 * two tests raise the win themselves, so they see only the reaction to it and not a fight.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "game/boss/BossHand.h"
#include "game/boss/BossPress.h"
#include "game/boss/BossScanner.h"
#include "game/player/PlayerBossFeature.h"
#include "game/player/SwordMove.h"
#include "game/player/WeaponDamage.h"
#include "tests/game/boss/BossFixture.h"

using namespace game;
using boss_test::BossFixture;

namespace {

class BossApproachTest : public BossFixture {
 protected:
  // The weapon leaves the rig when it lands on the boss: found once, before the throw.
  SwordMove* sword() {
    // The first call has to come while the weapon still hangs under the player. Later calls return
    // the kept reference, so IsThrowDown can still be asked once the weapon has left the rig.
    if (!_sword) _sword = player->GetComponentInChildren<SwordMove>(true);
    return _sword.get();
  }
  engine::Ref<SwordMove> _sword;
  engine::Vec3 Entry() const { return controller->BossMoveToStartPoint()->position(); }
};

TEST_F(BossApproachTest, TheCharacterStopsToThrowItsWeaponAndWalksOnHalfASecondAfterItLands) {
  BossLevel(BossMode::Scanner);
  ClearCorridor();
  ASSERT_TRUE(RunUntil([&] { return sword()->IsThrow(); }, 20.0f));
  // The throw comes when the path to the room's entry is shorter than the stopping distance.
  const float left = glm::distance(player->transform()->position(), Entry());
  EXPECT_LT(left, 8.5f);
  EXPECT_GT(left, 6.0f);
  ASSERT_TRUE(RunUntil([&] { return sword()->IsThrowDown(); }, 3.0f)) << "the weapon lands on the boss";
  EXPECT_TRUE(boss()->isLookAtPlayer());
  const engine::Vec3 stoppedAt = player->transform()->position();  // braked while the weapon flew
  // 27 frames, just short of the half second, so the character must still be standing.
  Seconds(0.45f);
  EXPECT_LT(glm::distance(player->transform()->position(), stoppedAt), 0.1f);
  // 24 more frames make 51, or 0.85 s since the landing. That leaves about 0.35 s of walking in
  // which to cover the 0.3 units.
  Seconds(0.4f);
  EXPECT_GT(glm::distance(player->transform()->position(), stoppedAt), 0.3f) << "walks on 0.5 s after the landing";
  ASSERT_TRUE(RunUntil([&] { return bossArrivals == 1; }, 10.0f));
  EXPECT_LT(glm::distance(player->transform()->position(), controller->GetPlayerPoint()->position()), 0.25f);
  EXPECT_EQ(bossStarts, 1);
  EXPECT_FALSE(player->GetComponent<engine::NavMeshAgent>()->enabled());
  Seconds(2.0f);
  EXPECT_EQ(bossArrivals, 1) << "raised once; afterwards the character only turns";
}

TEST_F(BossApproachTest, InTheWeaponFightTheBossTurnsRoundAndTheCharacterWalksStraightOn) {
  BossLevel(BossMode::Weapon);
  const engine::Vec3 facing = boss()->transform()->forward();
  EXPECT_GT(facing.z, 0.9f) << "set up with its back to the door";
  ClearCorridor();
  // Subscribed before the walk is run, so the count is complete when the loop below waits for it.
  int readies = 0;
  events().OnBossReady.Subscribe([&] { ++readies; });
  ASSERT_TRUE(RunUntil([&] { return movement->isMoveToBoss(); }, 20.0f));
  EXPECT_FALSE(sword()->IsThrow()) << "no throw in the weapon fight";
  ASSERT_TRUE(RunUntil([&] { return readies == 1; }, 2.0f));
  // Forward z goes from above 0.9 to below -0.99, a half turn that ends within about 8 degrees of
  // straight back towards the door.
  EXPECT_LT(boss()->transform()->forward().z, -0.99f) << "turned to face the player";
  EXPECT_TRUE(boss()->_ragdoll->activeSelf()) << "its limbs take the blows";
  ASSERT_TRUE(RunUntil([&] { return bossArrivals == 1; }, 10.0f));
  EXPECT_FALSE(controller->Scanner()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(controller->Press()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(controller->Hand()->gameObject()->activeInHierarchy()) << "none of the fixtures shows";
}

TEST_F(BossApproachTest, ASwingOnTheBossCountsFromStrength5AndLocksTheWeapon) {
  BossLevel(BossMode::Weapon);
  ReachBoss();
  Seconds(1.2f);
  auto* damage = player->GetComponentInChildren<WeaponDamage>(true);
  auto* body = boss()->_ragdoll->GetComponentInChildren<engine::Rigidbody>();
  ASSERT_NE(body, nullptr) << "the boss turned round and its limbs are in the world";
  engine::GameObject* limb = body->gameObject();
  // Swing lengths are thousandths of the screen width (540 px) per frame.
  auto swing = [&](float pixels) {
    // The press and the move fall in separate frames, so the second frame has a movement of
    // exactly `pixels`. The touch is reported by hand while the finger is still down and that
    // movement is the latest one.
    engine::Input::InjectPointerDown({100, 400});
    Tick(1);
    engine::Input::InjectPointerMove({100.0f + pixels, 400});
    Tick(1);
    damage->TouchBoss(*limb, nullptr, limb->transform()->position());
    engine::Input::InjectPointerUp({100.0f + pixels, 400});
    Tick(1);
  };
  // 4.9 * 0.54 = 2.646 px, and 2.646 / 540 * 1000 = 4.9, just under the threshold of 5.
  swing(4.9f * 0.54f);
  EXPECT_TRUE(hits.empty()) << "4.9 is too weak";
  swing(5.1f * 0.54f);
  EXPECT_EQ(hits.size(), 1u);
  swing(40.0f);
  EXPECT_EQ(hits.size(), 1u) << "within 0.4 s of a hit the weapon is locked";
  // With the frames inside the swings, the next touch comes 30 frames, or 0.5 s, after the hit
  // that counted. The locked swing above came only 3 frames after it.
  Seconds(0.4f);
  swing(40.0f);
  EXPECT_EQ(hits.size(), 2u);
}

TEST_F(BossApproachTest, AfterTheScannerWinTheCharacterIsNotTurnedAfterTheHandsItFacesTheBoss) {
  BossLevel(BossMode::Scanner);
  ReachBoss();
  auto* feature = engine::FindObjectOfType<PlayerBossFeature>();
  ASSERT_NE(feature, nullptr);
  const engine::Quat before = player->transform()->rotation();
  events().OnBossWin.Raise();
  EXPECT_TRUE(feature->isBossWin);
  EXPECT_FALSE(GameManager::CanPlay);
  Seconds(1.0f);
  EXPECT_LT(engine::QuatAngle(before, player->transform()->rotation()), 1.0f);
}

TEST_F(BossApproachTest, AfterTheHandWinTheCharacterTurnsTowardsTheBeatenBoss) {
  BossLevel(BossMode::Hand);
  ReachBoss();
  // The boss flew off to the side.
  engine::Transform* hips = boss()->_ragdoll->transform()->children().front();
  // The ragdoll's first child marks where the boss lies. It is put 4 to the side and only 0.5
  // ahead, so that turning towards it differs clearly from facing straight on.
  boss()->_ragdoll->SetActive(true);
  hips->SetPosition(player->transform()->position() + engine::Vec3(4, 0, 0.5f));
  events().OnBossWin.Raise();
  EXPECT_FALSE(controller->Hand()->gameObject()->activeSelf()) << "the giant hand goes at the win";
  const engine::Quat before = player->transform()->rotation();
  Seconds(2.0f);
  // The walk's own facing still pulls towards the boss's place; the two settle in between,
  // turned clearly towards where the boss lies.
  EXPECT_GT(engine::QuatAngle(before, player->transform()->rotation()), 8.0f);
  // The angle alone would also pass for a turn the wrong way; a positive x shows that it went to
  // the boss's side.
  EXPECT_GT(player->transform()->forward().x, 0.1f);
}

}  // namespace
