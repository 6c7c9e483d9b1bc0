/*
 * Checks the push formula for loose objects directly, then plays office scenes in which boxes,
 * vases, glass, doors and cups react to hits and to the player. Scene tests place the floor,
 * player and enemies, spawn the object under test, call Ready, and start play only if the player
 * has to walk. Contacts come from physics or from a direct call to the handler, and many tests
 * repeat the contact to show that the reaction happens once. Tick counts frames at 60 a second, so
 * the timed checks sit just before or after a known delay.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/hazards/CapCracked.h"
#include "game/hazards/DoorTrigger.h"
#include "game/hazards/ExplodePiece.h"
#include "game/hazards/ExplosedStaff.h"
#include "game/hazards/Glass_Vertical.h"
#include "game/hazards/StaffFlying.h"
#include "game/hazards/StaffHitImpulse.h"
#include "game/player/PlayerMovement.h"
#include "tests/game/gameplay/GameplayFixture.h"

using namespace game;
using engine::Vec3;
using gameplay_test::GameplayFixture;

namespace {

// ---- the push of a weapon hit on a loose object ----

TEST(StaffHitImpulseTest, TheQuarterThePlayerFacesPicksTheRow) {
  // h is a unit vector, as 0.36 + 0.64 = 1. With m * k = 70 the upward push is 70 in each row, dx
  // gives 35, h.x gives 42 and h.z gives 56. Heading 0 thus expects (35, 70, -56) and heading 45
  // expects (-42, 70, -35).
  const Vec3 h(0.6f, 0.0f, 0.8f);
  const float dx = 0.5f, m = 200.0f, k = 0.35f;
  struct Case { float heading; Vec3 expected; };
  // Each quarter includes its lower bound: 44 still belongs to the row of 0, while 45 already
  // takes the next. The first quarter wraps round, so 315 gives the same push as 0.
  const Case cases[] = {
      {0.0f, {m * dx * k, m * k, -m * h.z * k}},
      {44.0f, {m * dx * k, m * k, -m * h.z * k}},
      {45.0f, {-m * h.x * k, m * k, -m * dx * k}},
      {134.9f, {-m * h.x * k, m * k, -m * dx * k}},
      {135.0f, {-m * dx * k, m * k, -m * h.z * k}},
      {225.0f, {-m * h.x * k, m * k, m * dx * k}},
      {314.0f, {-m * h.x * k, m * k, m * dx * k}},
      {315.0f, {m * dx * k, m * k, -m * h.z * k}},
      {-90.0f, {-m * h.x * k, m * k, m * dx * k}},  // the same as 270
  };
  for (const Case& c : cases) {
    const Vec3 got = StaffHitImpulse(h, dx, m, k, c.heading);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.heading;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.heading;
    EXPECT_NEAR(got.z, c.expected.z, 1e-3f) << c.heading;
  }
  // The two points differ only in height, so there is no horizontal direction. The result must be
  // zero and not the NaN that normalising a zero-length vector would give.
  EXPECT_EQ(HorizontalDirection({1, 0, 1}, {1, 5, 1}), Vec3(0.0f));
}

class OfficeHazardsTest : public GameplayFixture {
 protected:
  // A level with one far enemy, so that play runs.
  PlayerComponent* Room(float playerZ = 1.0f) {
    // Ready is left to the caller, so that a test can spawn its own objects first and have them
    // made ready together with the room.
    Floor(40);
    PlayerComponent* player = Player(playerZ);
    EnemyComponent* far = Enemy(0, 38);
    Level({{{far, EnemyType::Simple}}});
    return player;
  }
};

TEST_F(OfficeHazardsTest, ALooseObjectTakesOneHitPerTenthOfASecondAndLongSwingsAreCapped) {
  WithGameManager();
  PlayerComponent* player = Room(-5.0f);
  engine::GameObject* box = Spawn("LooseBox", {2, 0, 10});
  Ready();
  auto* staff = box->GetComponent<StaffFlying>();
  auto* body = box->GetComponent<engine::Rigidbody>();
  const size_t before = vibrations();
  staff->HitStaff({2.5f, 1, 10}, {1, 0, 0}, player->transform(), 500.0f);
  EXPECT_EQ(staff->hitsTaken(), 1);
  EXPECT_GT(vibrations(), before);  // BitWithOfficeStaff
  Tick(1);
  // Capped at 300: v = 300 * 0.35 / mass up, straight after the push.
  const float mass = body->mass();
  // The swing of 500 counts as 300, so the upward speed is 300 * 0.35 = 105 divided by the mass.
  // Without the cap it would be 175 divided by the mass.
  EXPECT_NEAR(body->velocity().y, 300.0f * StaffFlying::IMPULSE_FORCE / mass, 0.5f);
  // A second hit within 0.1 s does nothing; one after it counts.
  Tick(3);
  // Four frames, or 0.067 s, have passed since the first hit, so this one falls inside the 0.1 s
  // pause. After four more frames, at 0.133 s, the pause is over.
  staff->HitStaff({2.5f, 1, 10}, {1, 0, 0}, player->transform(), 100.0f);
  EXPECT_EQ(staff->hitsTaken(), 1);
  Tick(4);
  EXPECT_FALSE(staff->isCoolingDown());
  staff->HitStaff({2.5f, 1, 10}, {1, 0, 0}, player->transform(), 100.0f);
  EXPECT_EQ(staff->hitsTaken(), 2);
}

TEST_F(OfficeHazardsTest, TheWalkingPlayerKicksALooseObjectOutOfItsWay) {
  Room();
  engine::GameObject* bin = Spawn("LooseBin", {0, 0, 6});
  Ready();
  StartPlay();
  auto* body = bin->GetComponent<engine::Rigidbody>();
  // The first speed above 0.5 marks the kick. The distance is checked a second later, to show that
  // the bin really left its place and was not just nudged.
  ASSERT_TRUE(RunUntil([&] { return glm::length(body->velocity()) > 0.5f; }, 6.0f));
  Tick(60);
  EXPECT_GT(glm::distance(bin->transform()->position(), Vec3(0, 0, 6)), 0.5f);
}

TEST_F(OfficeHazardsTest, AVaseShattersOnceIntoItsPiecesWhenSomethingFliesIntoIt) {
  WithGameManager();
  Room(-5.0f);
  engine::GameObject* vase = Spawn("ShatterVase", {0, 0, 12});
  engine::GameObject* mug = Spawn("LooseMug", {0, 0.6f, 9});
  Ready();
  auto* staff = vase->GetComponent<ExplosedStaff>();
  // The pieces exist from the start but stay inactive until the vase breaks.
  ASSERT_EQ(staff->_vasePieces.size(), 12u);
  for (const auto& p : staff->_vasePieces) EXPECT_FALSE(p->gameObject()->activeSelf());
  // Sent at the vase as a struck object flies.
  auto* body = mug->GetComponent<engine::Rigidbody>();
  // The mug starts 3 units away at speed 9, so it arrives after about a third of a second.
  body->SetVelocity({0, 1, 9});
  ASSERT_TRUE(RunUntil([&] { return staff->isExploded(); }, 2.0f));
  // Only the renderer and the collider of the whole vase are switched off. The object itself stays
  // alive, because the pieces and the explosion state are still reached through it.
  EXPECT_FALSE(vase->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(vase->GetComponent<engine::CapsuleCollider>()->enabled());
  for (const auto& p : staff->_vasePieces) {
    engine::GameObject* piece = p->gameObject();
    EXPECT_TRUE(piece->activeSelf());
    ASSERT_NE(piece->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(piece->GetComponent<engine::Rigidbody>()->mass(), ExplosedStaff::PIECE_MASS);
    ASSERT_NE(piece->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_FALSE(piece->GetComponent<engine::MeshCollider>()->points().empty());
  }
  // The pushing volume lives for 0.1 s.
  EXPECT_TRUE(staff->_explosionSphere);
  Tick(12);
  EXPECT_FALSE(staff->_explosionSphere);
  // A second call builds nothing twice.
  staff->PlayExplode();
  // A repeated call must not add a second Rigidbody to a piece.
  for (const auto& p : staff->_vasePieces) EXPECT_EQ(p->gameObject()->GetComponents<engine::Rigidbody>().size(), 1u);
}

TEST_F(OfficeHazardsTest, AKnockedOutEnemyFlyingIntoAVaseShattersIt) {
  Floor(40);
  Player(-10.0f);
  EnemyComponent* enemy = Enemy(0, 10);
  Level({{{enemy, EnemyType::Simple}}});
  // Behind the enemy as the fatal hit throws it (backwards: towards +z for an enemy facing -z).
  engine::GameObject* vase = Spawn("ShatterVase", {0, 0, 11.2f});
  Ready();
  // The vector has no z part, so the throw towards the vase at +z does not come from this
  // argument.
  BodyOf(enemy)->HitEnemy({0, 0.3f, 0}, 300.0f);
  auto* staff = vase->GetComponent<ExplosedStaff>();
  EXPECT_TRUE(RunUntil([&] { return staff->isExploded(); }, 2.0f));
}

TEST_F(OfficeHazardsTest, APaneBreaksOnceAndOnlyShardsNearTheBreakFlyAndSpin) {
  WithGameManager();
  Room(-5.0f);
  engine::GameObject* pane = Spawn("GlassPane", {0, 0, 12});
  pane->transform()->SetLocalScale({8.0f, 1.0f, 1.0f});  // a long partition: some shards are far from the break
  engine::GameObject* ball = Spawn("LooseMug", {-3.2f, 1.0f, 10.0f});
  Ready();
  auto* glass = pane->GetComponent<Glass_Vertical>();
  ASSERT_FALSE(glass->shards().empty());
  std::vector<engine::Quat> spins;
  std::vector<Vec3> at;
  // Rotation and position are stored in shard order before the break, so that index i below refers
  // to the same shard in spins, at and closeness.
  for (const auto& s : glass->shards()) {
    spins.push_back(s->rotation());
    at.push_back(s->position());
  }
  // Without gravity the mug keeps its height of 1 and covers the 2 units to the pane in about a
  // quarter of a second. It strikes at x = -3.2, near one end of the stretched pane.
  ball->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  ball->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 8});
  ASSERT_TRUE(RunUntil([&] { return glass->isBrocken; }, 2.0f));
  EXPECT_TRUE(glass->isBreaking());
  // Breaking swaps whole objects: the intact glass and the upper frame go off, the pieces and the
  // mask come on.
  EXPECT_FALSE(glass->glass->activeSelf());
  EXPECT_TRUE(glass->pieces->activeSelf());
  EXPECT_FALSE(glass->frameUp->activeSelf());
  EXPECT_TRUE(glass->mask->activeSelf());
  Tick(30);
  int near = 0, far = 0;
  for (size_t i = 0; i < glass->shards().size(); ++i) {
    engine::Transform* s = glass->shards()[i].get();
    const float closeness = glass->closeness()[i];
    if (closeness <= 0.01f) {
      ++far;
      // Far shards (2.97 m and more from the break) only drop, without spinning.
      EXPECT_LT(s->position().y, at[i].y - 0.01f);
      EXPECT_NEAR(s->position().x, at[i].x, 1e-3f);
      // A quaternion and its negative describe the same rotation, so the absolute value of the dot
      // product is compared. A value near 1 means the shard has not turned.
      EXPECT_GT(glm::abs(glm::dot(s->rotation(), spins[i])), 0.9999f);
    } else {
      ++near;
      EXPECT_GT(glm::distance(s->position(), at[i]), 1.0f);
    }
  }
  // Both groups must occur, otherwise one branch of the loop would have checked nothing.
  EXPECT_GT(near, 0);
  EXPECT_GT(far, 0);
  // A second contact with a broken pane does nothing.
  const size_t entries = glass->closeness().size();
  glass->OnTriggerEnter(*ball->GetComponent<engine::Collider>());
  EXPECT_EQ(glass->closeness().size(), entries);
  // After two seconds the shards are gone.
  Tick(120);
  // Together with the earlier 30 frames this is 2.5 s after the break.
  EXPECT_FALSE(glass->isBreaking());
  EXPECT_FALSE(glass->pieces->activeSelf());
}

// Storey 0 from z = 0 to 20 ending in a glass floor from 12 to 18; storey -1 below from 10 to
// 40, where the enemy waits. Walking to it the player breaks through, falls and walks on.
TEST_F(OfficeHazardsTest, AGlassFloorBreaksOnlyUnderThePlayerWhoFallsLandsAndWalksOn) {
  WithGameManager();
  // An OfficeFloor is 10 long, so a scale of 1.2 around z = 6 covers 0 to 12 and meets the glass.
  // The three unscaled ones below, at 15, 25 and 35, join up from 10 to 40.
  Spawn("OfficeFloor", {0, 0, 6}, 0.0f)->transform()->SetLocalScale({1.0f, 1.0f, 1.2f});
  for (float z : {15.0f, 25.0f, 35.0f}) {
    engine::GameObject* f = Spawn("OfficeFloor", {0, -3.5f, z});
    f->SetTag("Flor");
  }
  engine::GameObject* floor = Spawn("GlassFloor", {0, 0, 15});
  // Turning the upright pane by 90 degrees about x lays it flat. Its local y then runs along z, so
  // the scale of 6 around z = 15 gives the stretch from 12 to 18.
  floor->transform()->SetLocalRotation(engine::QuatFromEuler({90, 0, 0}));
  floor->transform()->SetLocalScale({10.0f, 6.0f, 1.0f});
  PlayerComponent* player = Player(1.0f);
  EnemyComponent* enemy = Enemy(0, 36);
  // The enemy is lowered by hand to the storey below, before Level and Ready take it over.
  enemy->transform()->SetPosition({0, -3.5f, 36});
  Level({{{enemy, EnemyType::Simple}}});
  auto* glass = floor->GetComponent<Glass_Vertical>();
  ASSERT_TRUE(glass->isFlor);
  Ready();
  // Something other than the player entering it leaves it whole.
  engine::GameObject* mug = Spawn("LooseMug", {0, 0.5f, 15});
  Tick(60);
  EXPECT_FALSE(glass->isBreaking());
  // The mug is removed before play starts, so the break that follows can only be put down to the
  // player.
  engine::Destroy(mug);

  const size_t before = vibrations();
  StartPlay();
  auto* movement = player->GetComponentInChildren<PlayerMovement>();
  ASSERT_TRUE(RunUntil([&] { return movement->isFlyDown(); }, 6.0f));
  EXPECT_TRUE(glass->isBreaking());
  EXPECT_GT(vibrations(), before);  // FallDawn
  // The glass begins at z = 12 and must carry the player at least half a unit past that edge
  // before it gives way.
  EXPECT_GT(player->transform()->position().z, 12.5f);
  ASSERT_TRUE(RunUntil([&] { return !movement->isFlyDown(); }, 3.0f));
  EXPECT_NEAR(player->transform()->position().y, -3.5f, 0.3f);
  // Upright, and so is the view.
  EXPECT_GT(player->transform()->up().y, 0.999f);
  EXPECT_GT(player->GetComponentInChildren<engine::Camera>(true)->transform()->up().y, 0.99f);
  // On its feet again, it walks on to the enemy below.
  const float landedZ = player->transform()->position().z;
  // canMoveNextEnemy turns false once the player has reached its enemy, so this waits for the end
  // of the walk on the lower storey.
  ASSERT_TRUE(RunUntil([&] { return !movement->canMoveNextEnemy(); }, 8.0f));
  EXPECT_GT(player->transform()->position().z, landedZ + 5.0f);
}

TEST_F(OfficeHazardsTest, ADoorSwingsOpenOnceWhenThePlayerWalksUp) {
  WithGameManager();
  PlayerComponent* player = Room();
  engine::GameObject* door = Spawn("SwingDoor", {0, 0, 8});
  Ready();
  auto* trigger = door->GetComponentInChildren<DoorTrigger>();
  ASSERT_NE(trigger, nullptr);
  engine::Transform* leaf = trigger->door.get();
  const size_t before = vibrations();
  StartPlay();
  ASSERT_TRUE(RunUntil([&] { return trigger->isOpen(); }, 5.0f));
  EXPECT_EQ(vibrations(), before + 1);  // OpenDoor
  // 0.1 s wait, then half a second of turning.
  Tick(3);
  // Three frames are 0.05 s, still inside the 0.1 s wait, so the leaf has not moved yet.
  EXPECT_NEAR(engine::EulerFromQuat(leaf->localRotation()).y, 0.0f, 0.5f);
  Tick(40);
  const float open = engine::EulerFromQuat(leaf->localRotation()).y;
  // The same angle may be read as -90 or as 270. Adding 360 and taking the remainder maps both to
  // 270, which equals 360 + openAngles for an opening of -90. The check therefore expects a
  // negative openAngles.
  EXPECT_NEAR(std::fmod(open + 360.0f, 360.0f), 360.0f + trigger->openAngles, 0.5f);
  // Entering again changes nothing.
  trigger->OnTriggerEnter(*player->GetComponent<engine::Collider>());
  // 40 frames are 0.67 s, longer than the wait and the turn together, so a second opening would be
  // visible by now.
  Tick(40);
  EXPECT_EQ(vibrations(), before + 1);
  EXPECT_NEAR(engine::EulerFromQuat(leaf->localRotation()).y, open, 0.01f);
}

TEST_F(OfficeHazardsTest, ABrokenCupBurstsForAThirdOfASecondThenGoes) {
  Room();
  engine::GameObject* cup = engine::GameObject::Create("Cup");
  for (int i = 0; i < 3; ++i) engine::GameObject::Create("Piece", cup->transform())->transform()->SetLocalPosition({0.03f * i, 0, 0});
  // The pieces are already children of the cup when the component is added, and the burst runs
  // from Ready on without any further call.
  auto* crack = cup->AddComponent<CapCracked>();
  const engine::Ref<engine::GameObject> alive = cup;
  Ready();
  EXPECT_TRUE(crack->isBursting());
  Tick(9);  // 0.15 s: c = 0.5 on the straight default curve
  // At c = 0.5 the cup is scaled to 1 + 15 * 0.5 = 8.5, while each piece shrinks to 0.5 cubed, or
  // 0.125, of its size.
  EXPECT_NEAR(cup->transform()->localScale().x, 1.0f + 15.0f * crack->progress(), 0.3f);
  const float c = crack->progress();
  EXPECT_NEAR(cup->transform()->children()[0]->localScale().x, (1 - c) * (1 - c) * (1 - c), 0.05f);
  Tick(12);
  // 21 frames, or 0.35 s, have passed in all, and the Ref shows that the cup has been destroyed.
  EXPECT_FALSE(alive);
}

}  // namespace
