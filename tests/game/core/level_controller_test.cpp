/*
 * Runs the level's enemy packs and the tutorial hint inside a ticking engine. Enemies are told
 * their type when the controller starts, and are activated later, one pack per request, with the
 * player passing its requests on to the level. The tests record both events for each enemy, so
 * they can tell setup from activation and catch an enemy activated early or twice. The hint tests
 * inject pointer input and tick after each injection so that the component sees every step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/LevelController.h"
#include "game/core/PlayerComponent.h"
#include "game/core/Tutorial.h"
#include "tests/support/EngineFixture.h"

using namespace game;
using engine::GameObject;

namespace {

class LevelControllerTest : public testing_support::EngineTest {
 protected:
  // Event log of one enemy. The subscriptions hold a reference to it, so it has to outlive every
  // setup or activation that the enemy can still raise.
  struct Seen {
    std::vector<EnemyType> setups, activations;
  };
  // Subscribes before the first Tick, because setup is raised during Start and a later subscriber
  // would miss it.
  EnemyComponent* MakeEnemy(const std::string& name, Seen& seen) {
    auto* go = GameObject::Create(name);
    auto* e = go->AddComponent<EnemyComponent>();
    e->OnSetup.Subscribe([&seen](EnemyType t) { seen.setups.push_back(t); });
    e->OnActive.Subscribe([&seen](EnemyType t) { seen.activations.push_back(t); });
    return e;
  }
};

TEST_F(LevelControllerTest, HandsOutPacksInOrderThenNone) {
  Seen a, b, c;
  auto* ea = MakeEnemy("A", a);
  auto* eb = MakeEnemy("B", b);
  auto* ec = MakeEnemy("C", c);
  auto* player = GameObject::Create("Player")->AddComponent<PlayerComponent>();
  auto* level = GameObject::Create("Level")->AddComponent<LevelController>();
  // The packs have to be in place before the first Tick, since Start goes through them to give
  // each enemy its type.
  level->enemyPacks = {
      EnemyPack{{LevelEnemy{ea, EnemyType::DoubleKick}}},
      EnemyPack{},  // an empty pack is handed out like any other
      EnemyPack{{LevelEnemy{eb, EnemyType::Simple}, LevelEnemy{ec, EnemyType::TripleKick}}},
  };
  Tick();  // Start: every enemy learns its kind, nobody is activated yet
  EXPECT_EQ(a.setups, std::vector<EnemyType>{EnemyType::DoubleKick});
  EXPECT_EQ(c.setups, std::vector<EnemyType>{EnemyType::TripleKick});
  EXPECT_EQ(ec->Type(), EnemyType::TripleKick);
  EXPECT_TRUE(a.activations.empty() && b.activations.empty() && c.activations.empty());

  const EnemyPack* p0 = player->ActivateNextEnemy();
  // Compares addresses, not contents: the caller gets a pointer into the level's own list.
  // Replacing or resizing enemyPacks would leave such a pointer dangling.
  ASSERT_EQ(p0, &level->enemyPacks[0]);
  EXPECT_EQ(a.activations, std::vector<EnemyType>{EnemyType::DoubleKick});
  EXPECT_TRUE(b.activations.empty());

  const EnemyPack* p1 = player->ActivateNextEnemy();
  ASSERT_EQ(p1, &level->enemyPacks[1]);
  EXPECT_TRUE(p1->Enemies().empty());
  EXPECT_TRUE(b.activations.empty());

  const EnemyPack* p2 = player->ActivateNextEnemy();
  ASSERT_EQ(p2, &level->enemyPacks[2]);
  EXPECT_EQ(b.activations, std::vector<EnemyType>{EnemyType::Simple});
  EXPECT_EQ(c.activations, std::vector<EnemyType>{EnemyType::TripleKick});

  // Asking past the end is harmless and repeatable. The count stays at 3, the number of packs, and
  // the first enemy keeps its single activation, so the list does not start over.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(player->ActivateNextEnemy(), nullptr);
  EXPECT_EQ(level->handedOut(), 3);
  EXPECT_EQ(a.activations.size(), 1u);
}

TEST_F(LevelControllerTest, DestroyedEnemyIsSkippedWithoutCrash) {
  Seen a;
  auto* ea = MakeEnemy("A", a);
  auto* gone = GameObject::Create("Gone")->AddComponent<EnemyComponent>();
  auto* level = GameObject::Create("Level")->AddComponent<LevelController>();
  // The destroyed enemy is listed first on purpose: skipping it must not end the pack, so the live
  // enemy after it still has to be activated. Both Start and the later activation meet the dead
  // entry.
  level->enemyPacks = {EnemyPack{{LevelEnemy{gone, EnemyType::Simple}, LevelEnemy{ea, EnemyType::Simple}}}};
  engine::Destroy(gone->gameObject());
  Tick(2);
  ASSERT_NE(level->ActivateNextEnemy(), nullptr);
  EXPECT_EQ(a.activations.size(), 1u);
}

// A scene without a LevelController gives the same null result as a level whose packs have run
// out, so callers need one check for both.
TEST_F(LevelControllerTest, PlayerWithoutLevelGetsNoPack) {
  auto* player = GameObject::Create("Player")->AddComponent<PlayerComponent>();
  Tick();
  EXPECT_EQ(player->ActivateNextEnemy(), nullptr);
}

class TutorialTest : public testing_support::EngineTest {};

TEST_F(TutorialTest, HidesBeyondTenPixelsFromTheFirstTouch) {
  auto* hint = GameObject::Create("Hint");
  hint->AddComponent<Tutorial>();
  engine::Input::InjectPointerDown({100, 100});
  Tick();
  // The offset from the first press is (8, 6), and the root of 64 + 36 is exactly 10. The hint
  // stays, so the limit itself does not count as beyond.
  engine::Input::InjectPointerMove({108, 106});  // exactly 10 px away: stays
  Tick();
  EXPECT_TRUE(hint->activeSelf());
  engine::Input::InjectPointerUp({108, 106});
  Tick();
  engine::Input::InjectPointerDown({104, 100});  // a later press is measured from the first one
  Tick();
  EXPECT_TRUE(hint->activeSelf());
  // This is 11 px from the first press at (100, 100) but only 7 px from the second at (104, 100).
  // Hiding here shows that the second press did not reset the origin.
  engine::Input::InjectPointerMove({111, 100});
  Tick();
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
