/*
 * Exercises three small pieces of the play screen, each built by hand on bare objects: a start
 * panel with a delay, a weapon icon that reports to its panel, and a hand hint that fades its
 * material. The tests drive them through a tap, a button press or Show and Hide, and read the
 * outcome from the events hub, the panel's fields or the material. SetUp creates the platform
 * fakes and the hub before any piece exists.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/prefabs/FieldWiring.h"
#include "game/ui/AdsStartPanel.h"
#include "game/ui/ShowHideHand.h"
#include "game/ui/WeaponIconBase.h"
#include "game/ui/WeaponPanel.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/EngineFixture.h"

using namespace game;

namespace {

class HudPiecesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    _fakes = std::make_unique<platform::testing::FakeServices>();
    _events = engine::GameObject::Create("GameEvents")->AddComponent<GameEvents>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Released after the engine's teardown, so the fakes outlive whatever that still runs.
    _fakes.reset();
  }
  std::unique_ptr<platform::testing::FakeServices> _fakes;
  GameEvents* _events = nullptr;
};

TEST_F(HudPiecesTest, TheAdvertisementStartPanelStartsPlayAFifthOfASecondAfterTheTap) {
  int starts = 0;
  _events->OnGameStart.Subscribe([&] { ++starts; });
  auto* panel = engine::GameObject::Create("AdsStart")->AddComponent<AdsStartPanel>();
  panel->OnStartBtnClick();
  // Ten frames are about 167 ms, short of the 200 ms delay; three more make 217 ms, just past it.
  Tick(10);
  EXPECT_EQ(starts, 0);
  Tick(3);
  EXPECT_EQ(starts, 1);
}

TEST_F(HudPiecesTest, AWeaponIconReportsItsMeshAndHardnessThroughItsPanel) {
  engine::GameObject* panelObject = engine::GameObject::Create("WeaponPanel");
  auto* panel = panelObject->AddComponent<WeaponPanel>();
  engine::GameObject* iconObject = engine::GameObject::Create("Bat", panelObject->transform());
  // Kept inactive until the button and the fields are in place, so the icon does not start up half
  // wired.
  iconObject->SetActive(false);
  iconObject->AddComponent<engine::ui::Button>();
  auto* icon = iconObject->AddComponent<WeaponIconBase>();
  ASSERT_TRUE(SetFields(*icon, {{"_mesh", "mesh:capsule"}, {"_isHard", true}}));
  iconObject->SetActive(true);
  const engine::Mesh* reported = nullptr;
  bool hard = false;
  _events->OnMeshSelect.Subscribe([&](const engine::Mesh* m, bool h) {
    reported = m;
    hard = h;
  });
  iconObject->GetComponent<engine::ui::Button>()->Press();
  // Loading the same key gives the same shared mesh, which is why comparing pointers is enough
  // here and below.
  const auto capsule = engine::AssetDatabase::Load<engine::Mesh>("mesh:capsule");
  EXPECT_EQ(reported, capsule.get());
  EXPECT_TRUE(hard);
  EXPECT_EQ(panel->SelectedMesh, capsule.get());
  EXPECT_TRUE(panel->IsHardWeapon);
}

TEST_F(HudPiecesTest, TheHandHintFadesItsMaterialInAndOutOverThreeTenthsOfASecond) {
  engine::GameObject* hand = engine::GameObject::Create("Hand");
  hand->SetActive(false);
  auto* renderer = hand->AddComponent<engine::MeshRenderer>();
  ASSERT_TRUE(SetFields(*renderer, {{"mesh", "mesh:quad"}}));
  auto* hint = hand->AddComponent<ShowHideHand>();
  SetRef(*hint, "rend", hand);
  hand->SetActive(true);
  Tick();
  EXPECT_EQ(renderer->material()->GetFloat("_Alpha"), 0.0f);
  hint->Show();
  // Nine frames are 150 of the 300 ms, so alpha is near 0.5; the tolerance is about one frame's
  // step, 1/18. Twelve more frames pass the end, where alpha must be exactly 1.
  Tick(9);
  EXPECT_NEAR(hint->Alpha(), 0.5f, 0.06f);
  Tick(12);
  EXPECT_EQ(renderer->material()->GetFloat("_Alpha"), 1.0f);
  hint->Hide();
  Tick(20);
  EXPECT_EQ(renderer->material()->GetFloat("_Alpha"), 0.0f);
}

}  // namespace
