#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/EngineSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/EnemyPart.h"
#include "game/core/Saves.h"
#include "game/player/CameraHandler.h"
#include "game/player/PlayerBodies.h"
#include "game/player/SwordMove.h"
#include "game/player/WeaponDamage.h"
#include "game/player/WeaponHandler.h"
#include "tests/game/gameplay/GameplayFixture.h"

using namespace game;
using gameplay_test::GameplayFixture;

namespace {

class PlayerRigTest : public GameplayFixture {};

// What the main camera faces when each frame is drawn: after LateUpdate and after the
// ragdolls' bones are put on their limbs, before the animated pose comes back.
class DrawnView : public engine::EngineSystem {
 public:
  const char* SystemName() const override { return "DrawnView"; }
  void OnRender() override {
    if (engine::Camera* cam = engine::Camera::main()) {
      position = cam->transform()->position();
      forward = cam->transform()->forward();
    }
  }
  engine::Vec3 position{0.0f}, forward{0.0f, 0.0f, 1.0f};
};

TEST_F(PlayerRigTest, KnockOutMovesTheCameraOntoTheFallingDoubleWhichComesToRest) {
  Floor(30);
  PlayerComponent* player = Player(1.0f);
  EnemyComponent* enemy = Enemy(0, 12);
  Level({{{enemy, EnemyType::Simple}}});
  Ready();
  auto* fake = player->GetComponentInChildren<FakeBody>(true);
  auto* dead = player->GetComponentInChildren<DeadBody>(true);
  auto* cam = player->GetComponentInChildren<CameraHandler>(true);
  auto* weapons = player->GetComponentInChildren<WeaponHandler>(true);
  ASSERT_TRUE(fake && dead && cam && weapons);
  EXPECT_FALSE(fake->gameObject()->activeSelf());  // hidden during play
  StartPlay();
  testing_support::LogCapture warnings(1);
  events().OnPlayerGetHit.Raise();
  EXPECT_TRUE(fake->gameObject()->activeSelf());
  EXPECT_FALSE(weapons->gameObject()->activeInHierarchy());
  EXPECT_TRUE(GameManager::PlayerDead);
  EXPECT_FLOAT_EQ(cam->GetComponent<engine::Camera>()->nearClipPlane, 0.3f);
  EXPECT_EQ(cam->transform()->parent()->gameObject()->name(), "CameraPoint");
  Tick(60);
  EXPECT_FALSE(dead->isResting());
  // Half a second in, the double's controller plays its fall.
  EXPECT_TRUE(fake->_animationController->GetCurrentAnimatorStateInfo().IsName("Fall"));
  EXPECT_FALSE(warnings.Contains("Fall")) << warnings.messages().front();
  Tick(70);  // two seconds after the hit
  EXPECT_TRUE(dead->isResting());
  const engine::Vec3 at = dead->transform()->position();
  auto* view = static_cast<DrawnView*>(engine().AddSystem(std::make_unique<DrawnView>()));
  Tick(60);
  EXPECT_LT(glm::distance(dead->transform()->position(), at), 1e-3f);
  // The camera looks at the enemy that did it, in the frame as drawn.
  const engine::Vec3 toKiller = glm::normalize(enemy->EnemyPuppetHips->transform()->position() - view->position);
  EXPECT_GT(glm::dot(view->forward, toKiller), 0.9f);
}

// Knocked out on the box floor pieces or on the ground plane, the double lands differently;
// either way, as it lies at rest, every drawn frame faces the enemy that did it.
class KnockedOutViewTest : public GameplayFixture, public testing::WithParamInterface<bool> {};

TEST_P(KnockedOutViewTest, EveryDrawnFrameAtRestFacesTheAttacker) {
  if (GetParam()) {  // an infinite plane holds the bodies up; the pieces only show the floor
    Spawn("OfficeGround", {0, 0, 0});
    for (float z = 5.0f; z < 25.0f; z += 10.0f) Spawn("OfficeFloorTile", {0, 0, z});
  } else {
    Floor(20);
  }
  Player(9.0f);
  EnemyComponent* enemy = Enemy(0, 10);
  Level({{{enemy, EnemyType::Simple}}});
  Ready();
  auto* view = static_cast<DrawnView*>(engine().AddSystem(std::make_unique<DrawnView>()));
  StartPlay();
  events().OnPlayerGetHit.Raise();
  auto* dead = engine::FindObjectOfType<DeadBody>();
  ASSERT_TRUE(dead);
  ASSERT_TRUE(RunUntil([&] { return dead->isResting(); }, 3.0f));
  Tick(60);  // the camera has turned to the body as it lies
  float worstDegrees = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    Tick(1);
    const engine::Vec3 toKiller = glm::normalize(enemy->EnemyPuppetHips->transform()->position() - view->position);
    const float cosine = std::clamp(glm::dot(glm::normalize(view->forward), toKiller), -1.0f, 1.0f);
    worstDegrees = std::max(worstDegrees, glm::degrees(std::acos(cosine)));
  }
  EXPECT_LT(worstDegrees, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Floors, KnockedOutViewTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "GroundPlane" : "BoxPieces"; });

TEST_F(PlayerRigTest, DebugCyclingWrapsThroughTheWeaponTable) {
  Floor(20);
  PlayerComponent* player = Player(1.0f);
  Ready();
  auto* weapons = player->GetComponentInChildren<WeaponHandler>(true);
  const int n = weapons->config->WeaponsCount();
  Saves::SelectedStoreItem().SetValue(std::to_string(n - 1));
  weapons->ChangeToNext(true);
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "0");
  EXPECT_EQ(weapons->currentId(), "0");  // the hand follows the selection at once
  weapons->ChangeToNext(false);
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), std::to_string(n - 1));
  EXPECT_EQ(weapons->IsHard(), weapons->config->GetById(std::to_string(n - 1))->IsHard());
}

TEST_F(PlayerRigTest, WeakTouchesDoNothingAndTheLockKeepsTheSecondEnemySafe) {
  Floor(30);
  PlayerComponent* player = Player(1.0f);
  EnemyComponent* a = Enemy(-1, 12);
  EnemyComponent* b = Enemy(1, 12);
  Level({{{a, EnemyType::Simple}, {b, EnemyType::Simple}}});
  Ready();
  auto* damage = player->GetComponentInChildren<WeaponDamage>(true);
  auto* sword = player->GetComponentInChildren<SwordMove>(true);
  ASSERT_TRUE(damage && sword);
  EnemyPart* hipsA = a->EnemyPuppetHips.get();
  EnemyPart* hipsB = b->EnemyPuppetHips.get();
  // No drag: strength 0.
  damage->Touch(*hipsA->gameObject(), hipsA->transform()->position());
  EXPECT_FALSE(BodyOf(a)->IsEnemyDead());
  // A drag of a tenth of the screen in one frame: strength 100.
  engine::Input::InjectPointerDown({100, 400});
  Tick(1);
  engine::Input::InjectPointerMove({154, 400});
  Tick(1);
  ASSERT_NEAR(glm::length(sword->DeltaMouse()), 100.0f, 1.0f);
  damage->Touch(*hipsA->gameObject(), hipsA->transform()->position());
  EXPECT_TRUE(BodyOf(a)->IsEnemyDead());
  damage->Touch(*hipsB->gameObject(), hipsB->transform()->position());  // within 0.4 s
  EXPECT_FALSE(BodyOf(b)->IsEnemyDead());
  EXPECT_TRUE(damage->isLocked());
}

TEST_F(PlayerRigTest, APressThatStartsOnTheUiDoesNotSwing) {
  Floor(30);
  PlayerComponent* player = Player(1.0f);
  EnemyComponent* a = Enemy(0, 12);
  Level({{{a, EnemyType::Simple}}});
  Ready();
  auto* sword = player->GetComponentInChildren<SwordMove>(true);
  ASSERT_NE(sword, nullptr);
  // A full-screen panel that takes the pointer.
  auto* canvasObject = engine::GameObject::Create("Panel Canvas");
  canvasObject->ReplaceTransform<engine::ui::RectTransform>();
  canvasObject->AddComponent<engine::ui::Canvas>();
  auto* panel = engine::GameObject::Create("Panel", canvasObject->transform());
  panel->ReplaceTransform<engine::ui::RectTransform>()->StretchToParent();
  panel->AddComponent<engine::ui::Image>();
  Tick(1);
  engine::Input::InjectPointerDown({100, 400});
  Tick(1);
  engine::Input::InjectPointerMove({154, 400});
  Tick(1);
  EXPECT_NEAR(glm::length(sword->DeltaMouse()), 0.0f, 1e-3f) << "a drag that began on the panel is no swing";
  engine::Input::InjectPointerUp({154, 400});
  Tick(1);
  // Once the panel is gone, the same drag swings.
  Destroy(canvasObject);
  Tick(1);
  engine::Input::InjectPointerDown({100, 400});
  Tick(1);
  engine::Input::InjectPointerMove({154, 400});
  Tick(1);
  EXPECT_NEAR(glm::length(sword->DeltaMouse()), 100.0f, 1.0f);
}

}  // namespace

namespace {

TEST_F(PlayerRigTest, AWeaponThatStaysInsideAnEnemyStrikesAgainOnceTheLockIsOver) {
  // An enemy pressed up against the player stands inside the blade's whole arc: the weapon
  // never leaves its limbs, so no fresh entry comes.
  Floor(30);
  PlayerComponent* player = Player(1.0f);
  EnemyComponent* enemy = Enemy(0, 12);
  Level({{{enemy, EnemyType::TripleKick}}});
  Ready();
  auto* damage = player->GetComponentInChildren<WeaponDamage>(true);
  EnemyPart* hips = enemy->EnemyPuppetHips.get();
  auto* limb = hips ? hips->GetComponent<engine::Collider>() : nullptr;
  ASSERT_TRUE(damage && limb);
  engine::Input::InjectPointerDown({100, 400});
  Tick(1);
  auto strongSwing = [&](float x) {
    engine::Input::InjectPointerMove({x, 400});
    Tick(1);
  };
  strongSwing(154);
  damage->OnTriggerEnter(*limb);
  EXPECT_EQ(damage->hitsAccepted(), 1);
  strongSwing(208);
  damage->OnTriggerStay(*limb);  // within the lock
  EXPECT_EQ(damage->hitsAccepted(), 1);
  Tick(30);  // 0.5 s: the lock is over
  strongSwing(262);
  damage->OnTriggerStay(*limb);
  EXPECT_EQ(damage->hitsAccepted(), 2);
}

}  // namespace

// The weapon is a trigger: an enemy standing so close that the weapon never leaves it is hit
// by a strong swing all the same.
TEST_F(PlayerRigTest, AStrongSwingHitsAnEnemyTheWeaponIsAlreadyIn) {
  Floor(30);
  PlayerComponent* player = Player(1.0f);
  EnemyComponent* a = Enemy(0.2f, 2.4f);
  Level({{{a, EnemyType::Simple}}});
  Ready();
  Tick(10);  // the weapon rests inside the enemy: no swing, no hit
  EXPECT_FALSE(BodyOf(a)->IsEnemyDead());
  Swing(60.0f);
  Tick(2);
  EXPECT_TRUE(BodyOf(a)->IsEnemyDead());
  (void)player;
}
