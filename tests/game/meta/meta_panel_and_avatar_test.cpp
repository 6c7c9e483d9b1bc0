// The office panel's action ring, its movement hint and reward button, the reward chest, and
// the avatar's walk and bag.

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/core/Saves.h"
#include "game/meta/MetaController.h"
#include "game/meta/MetaMoneyPoint.h"
#include "game/meta/MetaPanel.h"
#include "game/meta/MetaPlace.h"
#include "game/meta/MetaPlayer.h"
#include "game/meta/MetaRewardChest.h"
#include "game/prefabs/FieldWiring.h"
#include "tests/game/meta/OfficeFixture.h"

namespace {

using game::Saves;
using State = game::MetaPlace::State;
using testing_support::OfficeTest;
using testing_support::PlaceSetup;

class MetaPanelTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    // Five hundred covers both places at 100 each, so neither is out of reach until a test lowers
    // the balance, as the reward button test does.
    Saves::HardCurrency().SetValue(500);
    BuildOffice({{PlaceSetup{.price = 100}, PlaceSetup{.price = 100}}});
  }
  engine::GameObject* Hint() const { return panel().transform()->Find("TutorialMove")->gameObject(); }
  // A finger on the joystick, pushed `amount` of the ring's radius towards screen-up.
  void Push(float amount) {
    // The press lands at mid-width, 30 % up the screen. The push is 165 reference units times the
    // amount, scaled by height over REFERENCE_HEIGHT to screen units: an amount of 0.5 gives 82.5
    // reference units.
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Vec2 base(0.5f * static_cast<float>(engine::Screen::width()), 0.3f * h);
    engine::Input::InjectPointerDown(base);
    Tick();
    engine::Input::InjectPointerMove(base + engine::Vec2(0, amount * 165.0f * h / engine::ui::Canvas::REFERENCE_HEIGHT));
    Tick();
  }
  void Release() {
    engine::Input::InjectPointerUp({0, 0});
    Tick();
  }
};

TEST_F(MetaPanelTest, SteppingOutAfterTwoPointNineSecondsCancelsAndSteppingBackStartsFromZero) {
  StandInZone(0, 0);
  // The ring needs three seconds, so 2.9 leaves it at about 2.9 / 3 = 0.97 and still unfinished.
  TickSeconds(2.9);
  EXPECT_TRUE(panel().IsTimerRunning());
  EXPECT_GT(panel().FillAmount(), 0.9f);
  StandAway();
  EXPECT_FALSE(panel().IsTimerRunning());
  // A ring that was merely paused would complete during these three seconds; the place must stay
  // unbought.
  TickSeconds(3.0);
  EXPECT_EQ(place(0, 0).state(), State::Buy);
  StandInZone(0, 0);
  EXPECT_LT(panel().FillAmount(), 0.1f);
  TickSeconds(3.0 + 2.5);
  EXPECT_EQ(place(0, 0).state(), State::Bought);
}

TEST_F(MetaPanelTest, TheRingIsFullWhenTheActionRunsWhateverTheFrameRate) {
  auto* player = &avatar();
  player->transform()->SetPosition(place(0, 0).transform()->position());
  bool sawFull = false;
  // At a seventh of a second per tick, 40 ticks make about 5.7 seconds, enough for the ring; the
  // cap keeps a stalled ring from hanging the test.
  for (int i = 0; i < 40 && place(0, 0).state() != State::Bought; ++i) {
    Tick(1, 1.0 / 7.0);  // a slow frame rate that does not divide the three seconds
    // A stopped timer with the avatar collecting marks a frame after the action began. The fill
    // must equal 1 exactly, so a ring that stops just short does not pass.
    if (!panel().IsTimerRunning() && player->IsCollecting()) sawFull = panel().FillAmount() == 1.0f;
    if (sawFull) break;
  }
  EXPECT_TRUE(sawFull);
}

TEST_F(MetaPanelTest, ZonesSideBySideKeepTheTimerOfTheOneEnteredLast) {
  // The callbacks are called directly to fix their order: entering the second place makes it the
  // one in reach, and the late exit of the first must not clear it.
  panel().OnBuyPlace(true, &place(0, 0));
  panel().OnBuyPlace(true, &place(0, 1));
  panel().OnBuyPlace(false, &place(0, 0));  // the first zone's exit comes after the second's entry
  EXPECT_TRUE(panel().IsTimerRunning());
  EXPECT_EQ(panel().PlaceInReach(), &place(0, 1));
}

TEST_F(MetaPanelTest, TheMoveHintGoesWithTheFirstMoveAndReturnsWithTheNextVisit) {
  EXPECT_TRUE(Hint()->activeSelf());
  Push(1.0f);
  EXPECT_FALSE(Hint()->activeSelf());
  Release();
  // Hiding and showing the panel stands for leaving and visiting again. The finger is lifted
  // first, so no push hides the hint a second time.
  panel().gameObject()->SetActive(false);
  panel().gameObject()->SetActive(true);
  EXPECT_TRUE(Hint()->activeSelf());
}

TEST_F(MetaPanelTest, HalfADeflectionWalksAtHalfSpeed) {
  const engine::Vec3 from = avatar().transform()->position();
  Push(0.5f);
  Tick(58);  // a second with the finger down, facing +z from the start
  const float walked = glm::length(avatar().transform()->position() - from);
  Release();
  // Push spends two frames and tilts the stick only in the second. With the 58 that follow, the
  // avatar walks for 59 frames, hence 59 / 60 of a second at half speed.
  EXPECT_NEAR(walked, 0.5f * avatar().Speed() * 59.0f / 60.0f, 0.15f);
}

TEST_F(MetaPanelTest, TheRewardButtonShowsOnlyInANoMoneyZoneAndBuysThatPlaceForAVideo) {
  // Fifty is below the price of 100, which turns both places into no-money zones.
  Saves::HardCurrency().SetValue(50);
  auto* button = panel().transform()->Find("BuyForVideoButton")->gameObject();
  EXPECT_FALSE(button->activeSelf());
  StandInZone(0, 1);
  EXPECT_TRUE(button->activeSelf());
  panel().ShowRewardVideo();
  EXPECT_FALSE(button->activeSelf());
  StandAway();  // walks on before the video pays: the place it was for is still bought
  TickSeconds(2.5);
  EXPECT_EQ(place(0, 1).state(), State::Bought);
  EXPECT_EQ(Saves::HardCurrency().Value(), 50);
}

TEST_F(MetaPanelTest, TheChestOffersItsVideoAfterTheRingAndHidesOnceItPaid) {
  Saves::HardCurrency().SetValue(0);
  auto* chest = engine::PrefabLibrary::Spawn("Meta/RewardChest")->GetComponent<game::MetaRewardChest>();
  chest->transform()->SetPosition({-8, 0, -6});
  Tick();
  chest->SetActive(true, nullptr);
  avatar().transform()->SetPosition({-8, 0, -6});
  TickSeconds(3.2);
  EXPECT_EQ(rewardedRequests, std::vector<std::string>{"meta_bonus_chest"});
  TickSeconds(1.0);
  EXPECT_EQ(Saves::HardCurrency().Value(), 100);
  EXPECT_FALSE(chest->gameObject()->activeSelf());
}

TEST_F(MetaPanelTest, AShownChestHidesItselfAfterTheControllersTime) {
  auto* chest = engine::PrefabLibrary::Spawn("Meta/RewardChest")->GetComponent<game::MetaRewardChest>();
  chest->transform()->SetPosition({-20, 0, -20});
  Tick();
  chest->SetActive(true, nullptr);
  // The limit is read from the controller and checked from both sides, half a second before it and
  // half a second after.
  TickSeconds(controller().HideChestTime() - 0.5);
  EXPECT_TRUE(chest->gameObject()->activeSelf());
  TickSeconds(1.0);
  EXPECT_FALSE(chest->gameObject()->activeSelf());
}

class AvatarBagTest : public OfficeTest {};

TEST_F(AvatarBagTest, ASecondMoneyPointWaitsUntilTheFirstCollectionIsDone) {
  // Saved before the office is built, so both places come up bought and their money points fill.
  SetSaved("MetaPlace00", 1);
  SetSaved("MetaPlace01", 1);
  BuildOffice({{PlaceSetup{.profit = 80, .time = 80}, PlaceSetup{.profit = 80, .time = 80}}});
  TickSeconds(5.1);  // five bills on each
  auto* first = place(0, 0).gameObject()->GetComponentInChildren<game::MetaMoneyPoint>();
  auto* second = place(0, 1).gameObject()->GetComponentInChildren<game::MetaMoneyPoint>();
  StandOnMoneyPoint(0, 0);
  ASSERT_TRUE(avatar().IsCollecting());
  StandOnMoneyPoint(0, 1);  // while the first still counts
  EXPECT_FALSE(second->IsCollecting());
  TickSeconds(1.0);
  EXPECT_EQ(first->ShownBills(), 0);
  EXPECT_EQ(second->ShownBills(), 6);
  // The first collection is over, yet staying on the second point did not start one there. The
  // avatar has to leave and step on again.
  StandAway();
  StandOnMoneyPoint(0, 1);
  TickSeconds(1.0);
  EXPECT_EQ(second->ShownBills(), 0);
  EXPECT_EQ(Saves::HardCurrency().Value(), 5 + 6);
}

TEST_F(AvatarBagTest, StandingStillDuringABagActionHoldsTheOpenBag) {
  Saves::HardCurrency().SetValue(500);
  BuildOffice({{PlaceSetup{.price = 100}}});
  auto* animator = avatar().GetComponent<engine::Animator>();
  avatar().PlayRewardAnimation();
  // Fifteen frames are a quarter of a second: the bag is open by then and the avatar is not
  // moving, which must not drop him into plain Idle yet.
  Tick(15);
  EXPECT_EQ(animator->currentStateName(), "Open_Bag_Idle");
  TickSeconds(1.0);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

}  // namespace
