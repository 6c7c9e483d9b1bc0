#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/enemies/EnemyPart.h"

#include "game/player/PlayerMovement.h"
#include "tests/game/gameplay/GameplayFixture.h"

using namespace game;
using gameplay_test::GameplayFixture;

namespace {

// The angle, degrees, between the character's horizontal view and the direction to where the
// enemy's animated body is.
float OffTarget(const PlayerComponent* player, const EnemyComponent* enemy) {
  engine::Vec3 to = enemy->GetComponentInChildren<EnemyBody>(true)->transform()->position() - player->transform()->position();
  engine::Vec3 view = player->transform()->forward();
  to.y = view.y = 0.0f;
  const float c = glm::dot(glm::normalize(to), glm::normalize(view));
  return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

class PlayerMovementTest : public GameplayFixture {};

TEST_F(PlayerMovementTest, WalksToEachEnemyOfAGroupThenDeclaresTheWin) {
  Floor(60);
  PlayerComponent* player = Player(1.0f);
  EnemyComponent* a = Enemy(0, 20);
  EnemyComponent* b = Enemy(0, 30);
  EnemyComponent* c = Enemy(0, 40);
  Level({{{a, EnemyType::Simple}, {b, EnemyType::Simple}, {c, EnemyType::Simple}}});
  Ready();
  StartPlay();
  auto* movement = player->GetComponentInChildren<PlayerMovement>();
  ASSERT_NE(movement, nullptr);
  ASSERT_EQ(movement->targets().size(), 3u);

  // Walks up to the first and stops within the stopping distance (8 m).
  ASSERT_TRUE(RunUntil([&] { return !movement->canMoveNextEnemy(); }, 10.0f));
  const float d = glm::distance(player->transform()->position(), a->transform()->position());
  EXPECT_LT(d, 8.0f);
  EXPECT_GT(d, 6.5f);

  // A knock-out: 2 s later it walks on to the second.
  BodyOf(a)->HitEnemy({1, 0, 0}, 200);
  EXPECT_EQ(deaths, 1);
  Tick(60);  // real frames: slow motion stretches the 2 s of game time
  EXPECT_EQ(movement->moveIndex(), 0);
  ASSERT_TRUE(RunUntil([&] { return movement->moveIndex() == 1; }, 10.0f));
  EXPECT_TRUE(movement->canMoveNextEnemy());

  ASSERT_TRUE(RunUntil([&] { return !movement->canMoveNextEnemy(); }, 10.0f));
  BodyOf(b)->HitEnemy({1, 0, 0}, 200);
  ASSERT_TRUE(RunUntil([&] { return movement->moveIndex() == 2; }, 10.0f));
  ASSERT_TRUE(RunUntil([&] { return !movement->canMoveNextEnemy(); }, 10.0f));

  // After the last enemy of the last group the win comes 2 s of game time later.
  BodyOf(c)->HitEnemy({1, 0, 0}, 200);
  const double died = engine::Time::time();
  ASSERT_TRUE(RunUntil([&] { return wins == 1; }, 12.0f));
  EXPECT_NEAR(engine::Time::time() - died, 2.0, 0.05);
  Tick(120);
  EXPECT_EQ(wins, 1);
}

TEST_F(PlayerMovementTest, AGroupKnockedOutAtOnceMovesOnToTheNextGroup) {
  Floor(60);
  PlayerComponent* player = Player(1.0f);
  EnemyComponent* a = Enemy(-1, 20);
  EnemyComponent* b = Enemy(1, 20);
  EnemyComponent* c = Enemy(0, 45);
  Level({{{a, EnemyType::Simple}, {b, EnemyType::Simple}}, {{c, EnemyType::Simple}}});
  Ready();
  StartPlay();
  auto* movement = player->GetComponentInChildren<PlayerMovement>();
  ASSERT_TRUE(RunUntil([&] { return !movement->canMoveNextEnemy(); }, 10.0f));
  BodyOf(a)->HitEnemy({1, 0, 0}, 200);
  BodyOf(b)->HitEnemy({-1, 0, 0}, 200);
  // Both advances run out; the index reaches the group's size and the next group is taken
  // instead of walking to nobody.
  ASSERT_TRUE(RunUntil([&] { return movement->targets().size() == 1 && movement->targets()[0] == c; }, 12.0f));
  EXPECT_EQ(movement->moveIndex(), 0);
  EXPECT_TRUE(movement->canMoveNextEnemy());
  EXPECT_EQ(wins, 0);
}

TEST_F(PlayerMovementTest, KnockedOutPlayerNeitherWalksNorTurns) {
  Floor(40);
  PlayerComponent* player = Player(1.0f);
  EnemyComponent* a = Enemy(3, 25);
  Level({{{a, EnemyType::Simple}}});
  Ready();
  StartPlay();
  Tick(30);
  events().OnPlayerGetHit.Raise();
  Tick(1);
  const engine::Vec3 at = player->transform()->position();
  const engine::Quat facing = player->transform()->rotation();
  Tick(120);
  EXPECT_LT(glm::distance(player->transform()->position(), at), 0.05f);
  EXPECT_LT(engine::QuatAngle(player->transform()->rotation(), facing), 0.5f);
}

}  // namespace

// A knocked-back enemy has its ragdoll switched off: the character (and the camera on it) keeps
// looking at the enemy sliding away, not at the limbs left where they were.
TEST_F(PlayerMovementTest, TheViewStaysOnAnEnemyKnockedBack) {
  Floor(40);
  PlayerComponent* player = Player(1.0f);
  EnemyComponent* enemy = Enemy(0.5f, 14);
  Level({{{enemy, EnemyType::TripleKick}}});
  Ready();
  StartPlay();
  auto* movement = player->GetComponentInChildren<PlayerMovement>();
  ASSERT_TRUE(RunUntil([&] { return !movement->canMoveNextEnemy(); }, 6.0f));
  EnemyBody* body = BodyOf(enemy);
  ASSERT_TRUE(RunUntil([&] { return glm::distance(body->transform()->position(), player->transform()->position()) < 2.2f; },
                       8.0f));
  // The weapon woke the limbs as it came near; then a blow from the left throws it to the side.
  enemy->ragdoll()->SetActive(true);
  Tick(2);
  auto* part = enemy->EnemyPuppetHips.get();
  ASSERT_TRUE(part->HitEnemy());
  body->HitEnemyNotFatal({-1, 0, 0});
  float worst = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Tick(1);
    if (body->isAfterHit()) worst = std::max(worst, OffTarget(player, enemy));
  }
  EXPECT_LT(worst, 30.0f);
}

// A group's enemies go down in any order: the character keeps to one still standing instead
// of walking up to the knocked-out one at the next place in the group.
TEST_F(PlayerMovementTest, AKnockOutOutOfTurnLeavesTheCharacterOnAnEnemyStillStanding) {
  Floor(60);
  PlayerComponent* player = Player(1.0f);
  EnemyComponent* far = Enemy(-1.5f, 30);
  EnemyComponent* near = Enemy(1.5f, 20);
  Level({{{far, EnemyType::Simple}, {near, EnemyType::Simple}}});
  Ready();
  StartPlay();
  auto* movement = player->GetComponentInChildren<PlayerMovement>();
  ASSERT_EQ(movement->currentTarget(), far);
  Tick(30);
  BodyOf(near)->HitEnemy({1, 0, 0}, 200);
  Tick(200);
  EXPECT_EQ(movement->currentTarget(), far);
  EXPECT_EQ(wins, 0);
  BodyOf(far)->HitEnemy({1, 0, 0}, 200);
  ASSERT_TRUE(RunUntil([&] { return wins == 1; }, 8.0f));
}
