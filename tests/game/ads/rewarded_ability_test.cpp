/*
 * Checks how a rewarded button shows whether a video can be watched: pressable with a video icon,
 * or blocked with a turning spinner. The state comes from the adapter when the button starts, from
 * availability news after that, and from the adapter again when the block that follows a press
 * ends. Tests that need an adapter therefore add it and set the fake's availability before
 * building the button.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/ads/RewardedAdsAbilityControl.h"
#include "game/prefabs/PanelPieces.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/AdvertisingFixture.h"
#include "tests/support/EngineFixture.h"

using namespace game;

namespace {

// A rewarded button as the panels build it: video badge, spinner, shine, the gating.
class RewardedAbilityTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    fakes = std::make_unique<platform::testing::FakeServices>();
  }
  // The engine is taken down while the fake services still exist, so objects that go with it can
  // still reach them.
  void TearDown() override {
    EngineTest::TearDown();
    fakes.reset();
  }
  void MakeButton() {
    auto* canvas = engine::GameObject::Create("Canvas");
    // Replaced before the button is built, because the button takes canvas->transform() as its
    // parent and must get the new transform.
    canvas->ReplaceTransform<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    button = ui_look::RewardedButton("Reward", canvas->transform(), ui_look::CENTER, {0, 0}, {600, 200},
                                     ui_look::ORANGE, "CLAIM", 60);
    Tick();
  }
  // The lookup has to find hidden pieces too, since the tests ask about the icon and the spinner
  // while they are inactive.
  bool IconShown() const { return button->transform()->Find("Badge/VideoIcon")->gameObject()->activeSelf(); }
  engine::GameObject* Spinner() const { return button->transform()->Find("Badge/Spinner")->gameObject(); }

  std::unique_ptr<platform::testing::FakeServices> fakes;
  engine::ui::Button* button = nullptr;
};

TEST_F(RewardedAbilityTest, WithoutAnAdapterTheButtonWaitsWithASpinningIndicator) {
  MakeButton();
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(IconShown());
  ASSERT_TRUE(Spinner()->activeSelf());
  const float before = Spinner()->transform()->localEulerAngles().z;
  Tick(30);
  float turned = before - Spinner()->transform()->localEulerAngles().z;
  // The angle falls and may wrap past zero. From 10 degrees, half a second at 55 degrees a second
  // ends at 342.5; 10 - 342.5 = -332.5, and adding 360 gives the 27.5 that were turned.
  if (turned < 0) turned += 360.0f;
  EXPECT_NEAR(turned, 55.0f * 0.5f, 1.5f) << "-55 degrees a second";
}

TEST_F(RewardedAbilityTest, TheButtonFollowsTheAvailabilityOfAVideo) {
  testing_support::AddAdvertisingAdapter();
  // Writing the field raises no callback. The button is made afterwards and picks the value up
  // when it starts.
  fakes->ads->rewardedAvailable = true;
  Tick();
  MakeButton();
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(IconShown());
  EXPECT_FALSE(Spinner()->activeSelf());
  fakes->ads->SetRewardedAvailable(false);
  Tick(2);  // handed over by the adapter in the next frame
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(Spinner()->activeSelf());
  fakes->ads->SetRewardedAvailable(true);
  Tick(2);
  EXPECT_TRUE(button->interactable());
}

TEST_F(RewardedAbilityTest, APressBlocksForOneSecondAndASecondPressStartsNoSecondBlock) {
  testing_support::AddAdvertisingAdapter();
  fakes->ads->rewardedAvailable = true;
  Tick();
  MakeButton();
  auto* gating = button->GetComponent<RewardedAdsAbilityControl>();
  button->Press();
  Tick();
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(gating->IsBlocked());
  Tick(30);
  gating->OnClick();  // within the second: no new block
  // 66 frames have passed since the press, just over the 60 of one second. A new block from the
  // second click would last until about frame 91 and fail the check.
  Tick(35);
  EXPECT_FALSE(gating->IsBlocked());
  EXPECT_TRUE(button->interactable()) << "the block ends one second after the first press";
}

TEST_F(RewardedAbilityTest, AnAvailabilityChangeDuringTheBlockShowsAtOnceAndTheBlockEndReadsTheAdapter) {
  testing_support::AddAdvertisingAdapter();
  fakes->ads->rewardedAvailable = true;
  Tick();
  MakeButton();
  button->Press();
  Tick(10);
  // The value was already true, but the setter raises the callback all the same, and that unlocks
  // the button early.
  fakes->ads->SetRewardedAvailable(true);  // news of a ready video during the block
  Tick(2);
  EXPECT_TRUE(button->interactable()) << "the news shows at once";
  // Only the field changes, so the button stays pressable until the block ends and the adapter is
  // asked again. The 60 frames below reach past that moment.
  fakes->ads->rewardedAvailable = false;  // used up without news
  Tick(60);
  EXPECT_FALSE(button->interactable()) << "the block's end applies what the adapter says now";
}

}  // namespace
