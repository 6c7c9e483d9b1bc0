/*
 * Runs short simulated levels against throwers, cannon dwarfs and polishers, and checks who is
 * hurt, held, knocked out or let go. Make builds the usual corridor and fills the shared pointers,
 * StartPlay begins the action, and RunUntil advances frames until a condition holds or its limit
 * in seconds passes. Tick(n) advances n frames at 60 a second, so Tick(60) is one second. Results
 * are read from component state and from event counters such as thrownHits, playerHits, deaths,
 * wins and losses.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyCannon.h"
#include "game/enemies/EnemyCone.h"
#include "game/enemies/EnemyDwarf.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyPart.h"
#include "game/enemies/EnemyThrow.h"
#include "game/enemies/HitPlayer.h"
#include "game/enemies/ThrowBall.h"
#include "game/hazards/CapCracked.h"
#include "game/player/PlayerMovement.h"
#include "game/player/WeaponDamage.h"
#include "game/ui/GamePanel.h"
#include "tests/game/gameplay/GameplayFixture.h"

using namespace game;
using engine::Vec3;
using gameplay_test::GameplayFixture;

namespace {

class ArmedEnemiesTest : public GameplayFixture {
 protected:
  // The base fixture is set up first, then the counter is attached, so thrownHits counts each
  // OnPlayerGetThrowBall raised during the test body.
  void SetUp() override {
    GameplayFixture::SetUp();
    events().OnPlayerGetThrowBall.Subscribe([this] { ++thrownHits; });
  }
  // These pointers stay null until Make runs, or until a test fills them itself as the two-pack
  // dwarf test does. They do not own what they point at.
  PlayerComponent* player = nullptr;
  EnemyComponent* enemy = nullptr;
  PlayerMovement* movement = nullptr;

  // A corridor, the player at z = 1 and one enemy of `type` from `prefab` ahead.
  void Make(EnemyType type, const char* prefab, float enemyZ = 14.0f) {
    // The order matters: the enemy must exist before Level can list it, and Ready comes after the
    // whole scene is placed. The movement component is looked up last, on the finished player.
    Floor(40);
    player = Player(1.0f);
    enemy = Enemy(0, enemyZ, prefab);
    Level({{{enemy, type}}});
    Ready();
    movement = player->GetComponentInChildren<PlayerMovement>();
  }
  // Looks the component up afresh on each call and dereferences enemy, so it may be called only
  // after Make.
  EnemyThrow* Thrower() { return enemy->GetComponentInChildren<EnemyThrow>(true); }
  int thrownHits = 0;
};

TEST_F(ArmedEnemiesTest, AThrowerThrowsTwiceHoldingThePlayerThenLetsItWalkOn) {
  WithGameManager();
  engine::GameObject::Create("GamePanel")->AddComponent<GamePanel>();  // flashes and vibrates on a thrown hit
  Make(EnemyType::Throw, "OfficeThrower");
  EnemyThrow* thrower = Thrower();
  ASSERT_NE(thrower, nullptr);
  EXPECT_FALSE(thrower->enabled());
  StartPlay();
  EXPECT_TRUE(thrower->enabled());
  EXPECT_TRUE(thrower->isSimpleThrow());
  ASSERT_TRUE(RunUntil([&] { return thrower->thrown() == 1; }, 5.0f));
  // The first object reaches the player: a flash and a vibration, no loss.
  const size_t before = vibrations();
  ASSERT_TRUE(RunUntil([&] { return thrownHits == 1; }, 3.0f));
  EXPECT_GT(vibrations(), before);
  EXPECT_EQ(playerHits, 0);
  EXPECT_TRUE(GameManager::CanPlay);
  // Three seconds after the first, the second; two more and the player walks on.
  ASSERT_TRUE(RunUntil([&] { return thrower->thrown() == 2; }, 5.0f));
  // The position is taken at the second throw and compared one second later. A drift of up to 0.05
  // is accepted as standing still.
  const float z = player->transform()->position().z;
  Tick(60);
  EXPECT_NEAR(player->transform()->position().z, z, 0.05f) << "held while the thrower throws";
  EXPECT_TRUE(movement->isHeldByThrower());
  // The hold outlasts the second throw itself, so the wait is on isThrowing and not on the throw
  // count.
  ASSERT_TRUE(RunUntil([&] { return !thrower->isThrowing(); }, 4.0f));
  EXPECT_FALSE(movement->isHeldByThrower());
  EXPECT_TRUE(movement->canMoveNextEnemy());
  Tick(120);
  // Two further seconds have passed, enough to show that the second object arrived as well and
  // that no third one was thrown.
  EXPECT_EQ(thrower->thrown(), 2);
  EXPECT_EQ(thrownHits, 2);
  EXPECT_EQ(playerHits, 0);
}

TEST_F(ArmedEnemiesTest, AThrownObjectArrivingAfterTheLevelWasLostRaisesNothing) {
  Make(EnemyType::Throw, "OfficeThrower");
  StartPlay();
  ASSERT_TRUE(RunUntil([&] { return Thrower()->thrown() == 1; }, 5.0f));
  GameManager::CanPlay = false;
  ThrowBall* ball = Thrower()->lastThrown();
  ASSERT_NE(ball, nullptr);
  // The Ref turns false once the ball is destroyed, which a raw pointer cannot show. Waiting for
  // that means the count below is read after the ball has finished its flight.
  const engine::Ref<ThrowBall> thrown = ball;
  ASSERT_TRUE(RunUntil([&] { return !thrown; }, 3.0f));
  EXPECT_EQ(thrownHits, 0);
}

TEST_F(ArmedEnemiesTest, ARicochetBallStruckBackKnocksOutItsThrowerHelmetAndAll) {
  Make(EnemyType::Ricochet, "OfficeThrower");
  // A Simple enemy starts at health 0 and falls to its first hit. This one starts at 1, yet a
  // single returned ball must be enough, with the helmet coming off as well.
  EXPECT_EQ(enemy->GetComponent<EnemyHealth>()->Value(), 1);
  EnemyCone* helmet = nullptr;
  for (EnemyCone* c : enemy->gameObject()->GetComponentsInChildren<EnemyCone>(false)) helmet = c;
  ASSERT_NE(helmet, nullptr);
  StartPlay();
  EXPECT_FALSE(Thrower()->isSimpleThrow());
  ASSERT_TRUE(RunUntil([&] { return Thrower()->thrown() == 1; }, 5.0f));
  ThrowBall* ball = Thrower()->lastThrown();
  ASSERT_NE(ball, nullptr);
  Tick(20);  // on its way
  // The vector points towards -z, away from the thrower at z = 14, and the ball still flies back
  // to him. The return path is therefore not taken from the sign of this argument.
  ball->Cracked({0, 0, -5});
  EXPECT_TRUE(ball->IsFlyBack());

  ASSERT_TRUE(RunUntil([&] { return BodyOf(enemy)->IsEnemyDead(); }, 2.0f));
  EXPECT_TRUE(helmet->isOff());
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(thrownHits, 0);
  // A knocked-out thrower throws no more, and its knock-out moves the player on.
  Tick(400);
  // 400 frames are about 6.7 s, more than twice the three-second gap between throws, so a second
  // throw would have shown by now.
  EXPECT_EQ(Thrower()->thrown(), 1);
  EXPECT_EQ(wins, 1);
}

// Struck back at a thrower who has stepped aside, the last ball misses: the player is let go
// all the same (held for good otherwise, waiting for a knock-out that never comes).
TEST_F(ArmedEnemiesTest, ALastBallStruckBackThatMissesLetsThePlayerWalkOn) {
  Make(EnemyType::Ricochet, "OfficeThrower", 14.0f);
  StartPlay();
  ASSERT_TRUE(RunUntil([&] { return Thrower()->thrown() == 2; }, 8.0f));
  ThrowBall* ball = Thrower()->lastThrown();
  Tick(20);
  ball->Cracked({0, 0, -5});
  // The agent's transform is moved and not the enemy's root. Three units sideways takes the
  // thrower out of the path of the returning ball.
  engine::Transform* walker = enemy->GetComponentInChildren<engine::NavMeshAgent>(true)->transform();
  walker->SetPosition(walker->position() + Vec3(3.0f, 0, 0));
  ASSERT_TRUE(RunUntil([&] { return ball->isLoose(); }, 2.0f));
  EXPECT_FALSE(BodyOf(enemy)->IsEnemyDead());
  // The miss alone does not free the player: the hold is still on when the ball goes loose and
  // ends some time within the next three seconds.
  EXPECT_TRUE(movement->isHeldByThrower());
  ASSERT_TRUE(RunUntil([&] { return !movement->isHeldByThrower(); }, 3.0f));
}

TEST_F(ArmedEnemiesTest, AStruckMugBreaksIntoItsPiecesAndAStruckPaperFliesOff) {
  Make(EnemyType::Throw, "OfficeThrower", 30.0f);
  EnemyThrow* thrower = Thrower();
  engine::GameObject* mugTemplate = nullptr;
  engine::GameObject* paperTemplate = nullptr;
  for (const auto& t : thrower->throwTemplates) {
    if (t->name() == "Mug") mugTemplate = t.get();
    if (t->name() == "Paper") paperTemplate = t.get();
  }
  ASSERT_TRUE(mugTemplate && paperTemplate);
  // Clones a template at z = 20, sends it at the player and lets it fly for ten frames. StartPlay
  // is not called in this test, so the objects in flight come from here.
  auto launch = [&](engine::GameObject* tmpl) {
    engine::GameObject* go = engine::Instantiate(*tmpl, {0, 1.5f, 20}, engine::Quat(1, 0, 0, 0));
    go->SetActive(true);
    auto* ball = go->GetComponent<ThrowBall>();
    ball->MoveTo(player->transform(), nullptr);
    Tick(10);
    return ball;
  };
  ThrowBall* mug = launch(mugTemplate);
  // Taken before the strike, because the mug is destroyed shortly after it and the raw pointer
  // must not be used from then on.
  const engine::Ref<ThrowBall> mugRef = mug;
  mug->Cracked({0, 0, 5});
  EXPECT_NE(engine::FindObjectOfType<CapCracked>(), nullptr);
  Tick(8);
  // Eight frames are 0.133 s, just past the 0.1 s delay.
  EXPECT_FALSE(mugRef) << "the whole mug goes 0.1 s after its pieces show";

  ThrowBall* paper = launch(paperTemplate);
  paper->Cracked({1, 2, 6});
  EXPECT_TRUE(paper->isLoose());
  // In flight the paper is steered by MoveTo. Once struck it must be a solid, non-kinematic body,
  // since physics does not move a kinematic one by its velocity.
  EXPECT_FALSE(paper->GetComponent<engine::Collider>()->isTrigger());
  auto* body = paper->GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_NEAR(body->velocity().z, 6.0f, 0.01f);
  Tick(60);
  EXPECT_FALSE(paper->isFlying());
  EXPECT_EQ(thrownHits, 0);
}

TEST_F(ArmedEnemiesTest, ADwarfWhoseLeapEndsWhilePlayIsOnKnocksThePlayerOut) {
  Make(EnemyType::Dwarf, "CannonDwarf", 16.0f);
  // The cannon is searched for upwards, because in this prefab the dwarf sits below it in the
  // tree.
  auto* cannon = enemy->gameObject()->GetComponentInParent<EnemyCannon>(true);
  ASSERT_NE(cannon, nullptr);
  auto* dwarf = enemy->GetComponent<EnemyDwarf>();
  ASSERT_NE(dwarf, nullptr);
  StartPlay();
  EXPECT_TRUE(cannon->isActive());
  ASSERT_TRUE(RunUntil([&] { return dwarf->hasLeft(); }, 6.0f));
  EXPECT_EQ(movement->EnemyDwarf.get(), enemy);
  EXPECT_FALSE(cannon->hasFired()) << "the dwarf leaves 0.2 s after the decision, the shot follows at 0.6 s";
  EXPECT_EQ(playerHits, 0);
  ASSERT_TRUE(RunUntil([&] { return dwarf->hasLanded(); }, 3.0f));
  EXPECT_TRUE(cannon->hasFired());
  EXPECT_EQ(playerHits, 1);
  // The leap moves the enemy's own root: it starts at z = 16 with the player at z = 1 and must end
  // within half a unit of the player.
  EXPECT_LT(glm::distance(enemy->transform()->position(), player->transform()->position()), 0.5f);
}

TEST_F(ArmedEnemiesTest, ADwarfStruckInFlightNeverLands) {
  Make(EnemyType::Dwarf, "CannonDwarf", 16.0f);
  auto* dwarf = enemy->GetComponent<EnemyDwarf>();
  auto* damage = player->GetComponentInChildren<WeaponDamage>(true);
  StartPlay();
  ASSERT_TRUE(RunUntil([&] { return dwarf->isLeaping() && glm::distance(enemy->transform()->position(),
                                                                           player->transform()->position()) < 3.0f; },
                       6.0f));
  // The swing must be under way before Touch, so that the contact counts as a strike with speed
  // behind it.
  Swing(60.0f);
  EnemyPart* part = BodyOf(enemy)->GetComponent<EnemyPart>();
  damage->Touch(*part->gameObject(), part->transform()->position());
  EXPECT_TRUE(BodyOf(enemy)->IsEnemyDead());
  EXPECT_FALSE(dwarf->isLeaping());
  EndSwing();
  Tick(120);
  EXPECT_FALSE(dwarf->hasLanded());
  EXPECT_EQ(playerHits, 0);
  EXPECT_EQ(deaths, 1);
  // Its pack done, the level is won.
  ASSERT_TRUE(RunUntil([&] { return wins == 1; }, 6.0f));
}

// A swing of exactly 10 is too weak for the dwarf rule (see the weapon rules) and knocks the
// dwarf out as an ordinary enemy, which leaves its leap running: it arrives limp.
TEST_F(ArmedEnemiesTest, ADwarfKnockedOutWithoutStoppingItsLeapArrivesHarmless) {
  Make(EnemyType::Dwarf, "CannonDwarf", 16.0f);
  auto* dwarf = enemy->GetComponent<EnemyDwarf>();
  StartPlay();
  ASSERT_TRUE(RunUntil([&] { return dwarf->isLeaping(); }, 6.0f));
  // Calling HitEnemy directly bypasses WeaponDamage, so nothing stops the leap: the dwarf is
  // knocked out but still travels to the player.
  BodyOf(enemy)->HitEnemy({1, 0, 0}, 10.0f);
  EXPECT_TRUE(dwarf->isLeaping());
  ASSERT_TRUE(RunUntil([&] { return dwarf->hasLanded(); }, 3.0f));
  EXPECT_EQ(playerHits, 0);
}

// After the dwarf's pack the player turns from the dwarf and walks on to the next.
TEST_F(ArmedEnemiesTest, AfterADwarfThePlayerWalksOnToTheNextPack) {
  Floor(60);
  player = Player(1.0f);
  enemy = Enemy(0, 16, "CannonDwarf");
  EnemyComponent* next = Enemy(0, 45);
  Level({{{enemy, EnemyType::Dwarf}}, {{next, EnemyType::Simple}}});
  Ready();
  movement = player->GetComponentInChildren<PlayerMovement>();
  auto* dwarf = enemy->GetComponent<EnemyDwarf>();
  StartPlay();
  ASSERT_TRUE(RunUntil([&] { return dwarf->isLeaping(); }, 6.0f));
  // HitEnemy alone leaves a leap running, as the test above shows, so the dwarf's own OnHit comes
  // first.
  dwarf->OnHit();
  BodyOf(enemy)->HitEnemy({0, -1, 0}, 100.0f);
  ASSERT_TRUE(RunUntil([&] { return !movement->EnemyDwarf; }, 4.0f));
  ASSERT_TRUE(RunUntil([&] { return !movement->canMoveNextEnemy(); }, 15.0f));
  // Starting at z = 1 with the next enemy at z = 45, ending within 8.5 units means having walked
  // about 35.5 units or more.
  EXPECT_LT(glm::distance(player->transform()->position(), next->transform()->position()), 8.5f);
  EXPECT_EQ(playerHits, 0);
}

TEST_F(ArmedEnemiesTest, APolisherLosesAtOnceAndTheLevelIsLostOnceThreeSecondsLater) {
  WithGameManager();
  Make(EnemyType::RunToPlayer, "PolisherEnemy", 12.0f);
  auto* deadly = enemy->GetComponentInChildren<HitPlayer>(true);
  ASSERT_NE(deadly, nullptr);
  StartPlay();
  ASSERT_TRUE(RunUntil([&] { return deadly->hasHit(); }, 10.0f));
  EXPECT_EQ(playerHits, 1);
  EXPECT_FALSE(GameManager::CanPlay);
  // The brush reaches the player well before a punch begun at 1.5 m could land.
  EXPECT_GT(glm::distance(player->transform()->position(), BodyOf(enemy)->transform()->position()), 1.0f);
  const double at = engine::Time::time();
  ASSERT_TRUE(RunUntil([&] { return losses == 1; }, 5.0f));
  EXPECT_NEAR(engine::Time::time() - at, 3.0, 0.05);
  // Four more seconds are longer than the three-second delay, so a second countdown started by the
  // same hit would have run out by now.
  Tick(240);
  EXPECT_EQ(losses, 1) << "one lost level, not two";
  EXPECT_EQ(playerHits, 1);
}

TEST_F(ArmedEnemiesTest, AKnockedOutPolisherIsHarmless) {
  Make(EnemyType::Simple, "PolisherEnemy", 12.0f);
  auto* deadly = enemy->GetComponentInChildren<HitPlayer>(true);
  BodyOf(enemy)->HitEnemy({1, 0, 0}, 150.0f);
  // The contact is delivered by hand after the knock-out, so the result does not depend on the two
  // bodies really meeting.
  deadly->OnTriggerEnter(*player->GetComponent<engine::Collider>());
  EXPECT_FALSE(deadly->hasHit());
  EXPECT_EQ(playerHits, 0);
}

}  // namespace
