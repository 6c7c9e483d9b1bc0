#include <gtest/gtest.h>

#include "game/player/PlayerMovement.h"
#include "tests/game/gameplay/GameplayFixture.h"

using namespace game;
using gameplay_test::GameplayFixture;

namespace {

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
