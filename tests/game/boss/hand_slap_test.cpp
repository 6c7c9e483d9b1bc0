/*
 * Drives the boss hand with injected pointer events and checks when a slap starts, when its blow
 * lands and when the next one may begin. SetUp opens a hand boss level and raises OnBossStart, so
 * a test body begins with an active hand. The tests then alternate pointer events with ticks,
 * because the hand reacts as frames pass, and compare the hand's slap count, state and direction
 * with the hits and wins kept by the base fixture.
 */
#include <gtest/gtest.h>

#include "game/boss/BossHand.h"
#include "game/player/HandMoveController.h"
#include "tests/game/boss/BossFixture.h"

using namespace game;
using boss_test::BossFixture;

namespace {

class HandSlapTest : public BossFixture {
 protected:
  void SetUp() override {
    BossFixture::SetUp();
    BossLevel(BossMode::Hand);
    hand = controller->Hand()->handMove();
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->gameObject()->activeSelf()) << "off until the fight starts";
    events().OnBossStart.Raise(BossMode::Hand);
    ASSERT_TRUE(hand->gameObject()->activeInHierarchy());
    Tick(2);
  }
  HandMoveController* hand = nullptr;
};

TEST_F(HandSlapTest, ASwipeSlapsAtOnceTheBlowLands0_2sLaterAndTheNextSlapWaits0_7s) {
  engine::Input::InjectPointerDown({200, 500});
  Tick(1);
  engine::Input::InjectPointerMove({204, 500});
  Tick(1);
  EXPECT_FALSE(hand->isSlap()) << "4 px is no swipe yet";
  engine::Input::InjectPointerMove({230, 500});
  Tick(1);
  EXPECT_TRUE(hand->isSlap()) << "slaps while the finger is still down";
  EXPECT_GT(hand->Direction.x, 0.99f);
  const double started = engine::Time::time();
  const int frames = FramesUntil([&] { return !hits.empty(); }, 1.0f);
  // At 60 frames a second 0.2 s is 12 frames; the tolerance of one allows for the frame in which
  // the blow falls due.
  EXPECT_NEAR(frames, 12, 1);
  // Swiping on does nothing until the slap is over; a finger still held away from where it
  // pressed then slaps again.
  for (int x = 240; x < 400; x += 10) {
    engine::Input::InjectPointerMove({static_cast<float>(x), 500});
    Tick(1);
  }
  // The loop makes 16 moves in 16 frames. With the 12 before it, about 28 frames or 0.47 s have
  // passed since the slap began, still short of 0.7 s.
  EXPECT_EQ(hand->slaps(), 1);
  ASSERT_TRUE(RunUntil([&] { return hand->slaps() == 2; }, 1.0f));
  EXPECT_NEAR(engine::Time::time() - started, 0.7, 0.04);
  engine::Input::InjectPointerUp({400, 500});
}

TEST_F(HandSlapTest, ATapSlapsOnReleaseTowardsTheHead) {
  engine::Input::InjectPointerDown({100, 300});
  Tick(1);
  engine::Input::InjectPointerMove({102, 301});
  Tick(2);
  EXPECT_FALSE(hand->isSlap());
  engine::Input::InjectPointerUp({102, 301});
  Tick(1);
  EXPECT_TRUE(hand->isSlap());
  EXPECT_GT(glm::length(hand->Direction), 0.99f);
  EXPECT_GT(hand->Direction.x, 0.0f) << "the head is to the right of the tap";
}

TEST_F(HandSlapTest, TenSlapsBeatTheBossAndThenTheHandIgnoresTheFinger) {
  for (int i = 0; i < 10; ++i) {
    engine::Input::InjectPointerDown({200, 500});
    Tick(1);
    engine::Input::InjectPointerMove({260, 500});
    Tick(1);
    engine::Input::InjectPointerUp({260, 500});
    // Longer than the 0.7 s between slaps, so each swipe meets a hand that is ready again and ten
    // swipes give ten blows.
    Seconds(0.75f);
  }
  EXPECT_EQ(hits.size(), 10u);
  EXPECT_TRUE(hand->isBossDead());
  EXPECT_EQ(bossWins, 1) << "at once";
  EXPECT_FALSE(controller->Hand()->gameObject()->activeSelf()) << "the hand goes with the win";
  controller->Hand()->gameObject()->SetActive(true);  // even if it were still there
  // Read after the object is switched back on, so the comparison below covers just the new swipe.
  const int slaps = hand->slaps();
  engine::Input::InjectPointerDown({200, 500});
  Tick(1);
  engine::Input::InjectPointerMove({260, 500});
  Seconds(1.0f);
  EXPECT_EQ(hand->slaps(), slaps);
  EXPECT_EQ(hits.size(), 10u);
}

}  // namespace
