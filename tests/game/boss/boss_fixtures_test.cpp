/*
 * Checks the parts of a boss fight one at a time: the tap cooldown, the scanner and press fights,
 * the door, the damage looks, the press poses, the killing impulse and the boss bar. The cooldown
 * tests step AcceptTap on a bare TapState without an engine. The two fight suites start their
 * fight by raising OnBossStart in SetUp, so nobody has to walk through the corridor, and then tap
 * and count frames. The remaining tests call the component directly, mostly in a level built by
 * BossFixture.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/BossAnimation.h"
#include "game/boss/BossBody.h"
#include "game/boss/BossDoor.h"
#include "game/boss/BossPanel.h"
#include "game/boss/BossPress.h"
#include "game/boss/BossScanner.h"
#include "game/boss/BossTaps.h"
#include "game/boss/BossView.h"
#include "game/player/CameraHandler.h"
#include "engine/ui/Image.h"
#include "tests/game/boss/BossFixture.h"

using namespace game;
using boss_test::BossFixture;

namespace {

// The same 60 frames a second as the fixture's, so frame counts mean the same in the bare tap
// tests and in the fights.
constexpr float FRAME = 1.0f / 60.0f;

// Frames (of a run from a fresh state) at which taps are accepted, for taps at `tapFrames`.
std::vector<int> Accepted(const std::vector<int>& tapFrames, float cooldown, int frames) {
  // Starts as a fight that accepts taps, because a default TapState accepts none, as the last
  // check of the next test shows.
  TapState s;
  s.isCanHit = true;
  s.isBossDead = false;
  std::vector<int> accepted;
  for (int f = 0; f < frames; ++f) {
    const bool tapped = std::find(tapFrames.begin(), tapFrames.end(), f) != tapFrames.end();
    // Called in every frame, tapped or not, since the cooldown runs down inside AcceptTap.
    if (AcceptTap(s, tapped, FRAME, cooldown)) accepted.push_back(f);
  }
  return accepted;
}

// A cooldown of 0.3 s is about 18 frames, so a tap at frame 12 is dropped and one at 24 counts.
// For 0.15 s it is about 9 frames, with 6 and 12 on either side.
TEST(BossTaps, TheCooldownSeparatesAcceptedTaps) {
  EXPECT_EQ(Accepted({0, 12}, 0.3f, 60), (std::vector<int>{0})) << "scanner taps 0.2 s apart: one slam";
  EXPECT_EQ(Accepted({0, 24}, 0.3f, 60), (std::vector<int>{0, 24})) << "0.4 s apart: two";
  EXPECT_EQ(Accepted({0, 6}, 0.15f, 60), (std::vector<int>{0})) << "press taps 0.1 s apart: one";
  EXPECT_EQ(Accepted({0, 12}, 0.15f, 60), (std::vector<int>{0, 12}));
}

TEST(BossTaps, ATapCountsOnlyAfterTheFrameInWhichTheCooldownRanOut) {
  // Find the frame in which the cooldown runs out after a tap at frame 0.
  TapState s{true, 0.0f, false};
  AcceptTap(s, true, FRAME, 0.3f);
  int runsOut = 0;
  // The frame is searched for instead of being set to 18, because repeated steps of 1/60 in floats
  // may reach 0.3 one frame early or late. The call that turns isCanHit back on does not take a
  // tap itself, so a tap in frame `runsOut` is lost and one in the next frame counts.
  while (!s.isCanHit) {
    ++runsOut;
    AcceptTap(s, false, FRAME, 0.3f);
  }
  EXPECT_EQ(Accepted({0, runsOut}, 0.3f, 60), (std::vector<int>{0}));
  EXPECT_EQ(Accepted({0, runsOut + 1}, 0.3f, 60), (std::vector<int>{0, runsOut + 1}));
  TapState dead;  // before the fight
  EXPECT_FALSE(AcceptTap(dead, true, FRAME, 0.3f));
}

class ScannerFightTest : public BossFixture {
 protected:
  void SetUp() override {
    BossFixture::SetUp();
    BossLevel(BossMode::Scanner);
    scanner = controller->Scanner();
    // Raised by hand to begin the fight without the approach. The scanner still needs its opening
    // time before it takes taps.
    events().OnBossStart.Raise(BossMode::Scanner);
  }
  BossScanner* scanner = nullptr;
};

TEST_F(ScannerFightTest, TapsBeforeTheBossIsReadyAreIgnoredAndEachSlamLands0_3sAfterItsTap) {
  Tap();
  Seconds(1.0f);
  // A full second after the early tap there is still no slam, so the tap was dropped and not kept
  // for later.
  EXPECT_EQ(scanner->slams(), 0);
  Seconds(0.5f);
  ASSERT_TRUE(scanner->taps().isCanHit);
  // Pressed by hand instead of through Tap, which would run one more frame before the counting
  // starts. The release is taken in the first frame that FramesUntil runs.
  engine::Input::InjectPointerDown({270, 400});
  Tick(1);
  engine::Input::InjectPointerUp({270, 400});
  EXPECT_TRUE(hits.empty());
  const int frames = FramesUntil([&] { return !hits.empty(); }, 2.0f);
  EXPECT_NEAR(frames, 18, 2) << "the lid takes 0.3 s to reach the head";
  EXPECT_EQ(scanner->slams(), 1);
}

TEST_F(ScannerFightTest, TenSlamsBeatTheBossThenTapsAreIgnoredTheWinComes3sLaterWhileThePrintComesOut) {
  double killed = -1.0;  // the tenth slam
  events().OnBossHit.Subscribe([&](float) {
    // Relies on the fixture's own handler, subscribed earlier in SetUp, having already added this
    // hit to `hits`.
    if (hits.size() == 10u) killed = engine::Time::time();
  });
  Seconds(1.6f);
  // A round lasts 26 frames, about 0.43 s: longer than the 0.3 s cooldown and long enough for the
  // slam to land. The time limit lets a fight whose hits stop coming end in the assertion below
  // instead of looping on.
  while (hits.size() < 10u && engine::Time::time() < 30.0) {
    Tap();
    Seconds(0.4f);
  }
  ASSERT_EQ(hits.size(), 10u);
  EXPECT_TRUE(scanner->taps().isBossDead);
  // The three extra taps take about 1.3 s, which is still inside the 3 s pause before the win.
  for (int i = 0; i < 3; ++i) {
    Tap();
    Seconds(0.4f);
  }
  EXPECT_EQ(hits.size(), 10u) << "no tap is accepted after the tenth slam";
  ASSERT_TRUE(RunUntil([&] { return bossWins == 1; }, 5.0f));
  EXPECT_NEAR(engine::Time::time() - killed, 3.0, 0.1);
  EXPECT_FALSE(scanner->paper->activeSelf());
  // The death sequence: the print shows at 3.75 s, and at 4 s the camera turns to it.
  ASSERT_TRUE(RunUntil([&] { return scanner->paper->activeSelf(); }, 3.0f));
  EXPECT_NEAR(engine::Time::time() - killed, 3.75, 0.05);
  auto* camera = engine::FindObjectOfType<CameraHandler>();
  ASSERT_TRUE(RunUntil([&] { return camera->specialPoint() == scanner->photoHip.get(); }, 1.0f));
  EXPECT_NEAR(engine::Time::time() - killed, 4.0, 0.05);
  BossBody* body = boss()->GetComponentInChildren<BossBody>(true);
  EXPECT_TRUE(body->isKilled());
}

class PressFightTest : public BossFixture {
 protected:
  void SetUp() override {
    BossFixture::SetUp();
    BossLevel(BossMode::Press);
    press = controller->Press();
    // Taken before the fight starts, as the base from which the flat copy's slide is measured
    // later.
    slimStart = press->slim->transform()->localPosition().z;
    events().OnBossStart.Raise(BossMode::Press);
    // Waits for the press to take taps, so the tests can tap at once and count from their first
    // tap.
    ASSERT_TRUE(RunUntil([&] { return press->taps().isCanHit; }, 3.0f));
  }
  BossPress* press = nullptr;
  float slimStart = 0.0f;
};

TEST_F(PressFightTest, ATapUnder0_15sAfterAnAcceptedOneIsIgnored) {
  EXPECT_LT(glm::distance(boss()->transform()->position(), press->bossStartPoint->position()), 1e-3f)
      << "the boss jumped to the press";
  Tap();
  Seconds(0.06f);
  Tap();  // 0.1 s after the first
  EXPECT_EQ(press->presses(), 1);
  Seconds(0.2f);
  // This press comes 20 frames, about 0.33 s, after the accepted one. The ignored tap in between
  // does not matter to the result.
  Tap();
  EXPECT_EQ(press->presses(), 2);
  // BossHealth holds the damage taken and counts upwards: two presses of 0.1 each give 0.2.
  EXPECT_FLOAT_EQ(controller->BossHealth(), 0.2f);
}

TEST_F(PressFightTest, TheTenthTapSwallowsTheBossAndTheFlatCopyFliesOff) {
  engine::Animator* slimAnimator = press->slim->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(slimAnimator, nullptr);
  EXPECT_FALSE(slimAnimator->enabled());
  for (int i = 0; i < 9; ++i) {
    Tap();
    // With the tap's own 2 frames a round is 17 frames, about 0.28 s, so none of the nine falls
    // within the 0.15 s cooldown.
    Seconds(0.25f);
  }
  EXPECT_TRUE(boss()->gameObject()->activeSelf());
  Tap();
  const int frames = FramesUntil([&] { return !boss()->gameObject()->activeSelf(); }, 1.0f);
  // 0.15 s is 9 frames, and the release frame inside Tap has already used one of them.
  EXPECT_NEAR(frames, 8, 2) << "gone when its 0.15 s move ends";
  EXPECT_TRUE(slimAnimator->enabled());
  EXPECT_TRUE(press->isFinished());
  EXPECT_LT(glm::distance(boss()->transform()->position(), press->bossEndPoint->position()), 1e-3f);
  Seconds(0.5f);
  EXPECT_NEAR(press->slim->transform()->localPosition().z - slimStart, 3.0f, 1e-3f);
  ASSERT_TRUE(RunUntil([&] { return bossWins == 1; }, 2.0f));
}

TEST_F(BossFixture, TheDoorOpensOnceWhenThePlayerWalksIntoItsVolume) {
  BossLevel(BossMode::Weapon);
  auto* door = engine::FindObjectOfType<BossDoor>();
  ASSERT_NE(door, nullptr);
  engine::Collider* volume = player->GetComponent<engine::Collider>();
  ASSERT_NE(volume, nullptr);
  // The trigger is reported by hand with the player's own collider, so the door's reaction is seen
  // without a walk.
  door->OnTriggerEnter(*volume);
  Seconds(0.2f);
  door->OnTriggerEnter(*volume);  // while it swings, and again once open
  Seconds(1.0f);
  door->OnTriggerEnter(*volume);
  Seconds(1.0f);
  EXPECT_TRUE(door->isOpen);
  const engine::Vec3 left = door->leftDoor->localRotation() * engine::VEC3_RIGHT;
  const engine::Vec3 right = door->rightDoor->localRotation() * engine::VEC3_RIGHT;
  // Each leaf turned 120 degrees into the room, once.
  EXPECT_NEAR(left.x, std::cos(glm::radians(120.0f)), 1e-3f);
  // The z check is what proves a single opening. A second 120 degrees would give the same x, since
  // the cosines of 120 and 240 are both -0.5, but z would change sign from 0.866 to -0.866.
  EXPECT_NEAR(left.z, std::sin(glm::radians(120.0f)), 1e-3f);
  // The right leaf ends at 60 degrees because it starts pointing the opposite way: 180 - 120 = 60.
  EXPECT_NEAR(right.x, std::cos(glm::radians(60.0f)), 1e-3f);
  EXPECT_NEAR(right.z, std::sin(glm::radians(60.0f)), 1e-3f);
}

// The look follows the damage: stages 0 to 4 and the face of each row.
TEST_F(BossFixture, TheDamageStagesAndFacesFollowTheAccumulatedDamage) {
  BossLevel(BossMode::Weapon);
  auto* view = boss()->GetComponent<BossView>();
  // Entry i belongs to hit i + 1, when the damage is (i + 1) / 10; `faces` holds rows of
  // specialView. Hit 4, at damage 0.4, reads entry 3: stage 2 with the face of row 0.
  const int stages[10] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
  const int faces[10] = {3, 3, 3, 0, 0, 1, 1, 2, 2, 2};
  for (int i = 0; i < 10; ++i) {
    controller->BossHit();
    EXPECT_EQ(view->activeView(), stages[i]) << "hit " << i + 1;
    const BossSpecialView& face = view->specialView[static_cast<size_t>(faces[i])];
    // Hits 8 to 10 share row 2, but hit 8 goes straight to the row's lasting face, while 9 and 10
    // flash Texture2 first.
    if (i == 7) {
      EXPECT_EQ(view->shownFace(), face.Texture1().get()) << "hit 8: the groggy face, no flash";
      EXPECT_FALSE(view->isFlashing());
    } else {
      EXPECT_EQ(view->shownFace(), face.Texture2().get()) << "hit " << i + 1;
    }
    // Longer than a flash of 0.4 s, so the face seen after the next hit is that hit's own and not
    // a leftover.
    Seconds(0.5f);
  }
}

TEST_F(BossFixture, ASecondFlashWithin0_4sCancelsTheFirst) {
  BossLevel(BossMode::Weapon);
  auto* view = boss()->GetComponent<BossView>();
  // The first flash would end at 0.4 s. The second starts at 0.2 s and so ends at 0.6 s: at 0.5 s
  // it must still show, and at 0.65 s the lasting face is back.
  view->UpdateView(3);
  Seconds(0.2f);
  view->UpdateView(0);
  Seconds(0.3f);  // the first flash would have ended now
  EXPECT_EQ(view->shownFace(), view->specialView[0].Texture2().get());
  Seconds(0.15f);
  EXPECT_EQ(view->shownFace(), view->specialView[0].Texture1().get());
}

TEST_F(BossFixture, ThePressPosesChangeWithTheDamage) {
  BossLevel(BossMode::Press);
  auto* anim = boss()->GetComponentInChildren<BossAnimation>(true);
  // The limits 0.35 and 0.7 belong to the higher pose, so each is tried together with a value just
  // below it.
  const std::pair<float, const char*> rows[] = {{0.1f, "Press1"}, {0.34f, "Press1"}, {0.35f, "Press2"},
                                                {0.69f, "Press2"}, {0.7f, "Press3"},  {1.0f, "Press3"}};
  for (const auto& [damage, pose] : rows) {
    anim->SetPressAnimation(damage);
    EXPECT_EQ(anim->lastTrigger(), pose) << damage;
  }
  // The blend values are the blow's direction with both signs turned round.
  anim->PlayHit({0.6f, -0.8f, 0});
  EXPECT_FLOAT_EQ(anim->blendX(), -0.6f);
  EXPECT_FLOAT_EQ(anim->blendY(), 0.8f);
}

TEST_F(BossFixture, AKillWithoutImpulseDropsTheBossAndAStrongerBlowIsClamped) {
  BossLevel(BossMode::Weapon);
  BossBody* body = boss()->GetComponentInChildren<BossBody>(true);
  body->KillBoss({1, 0.5f, 0}, 1000.0f, false);
  const engine::Vec3 clamped = body->lastImpulse();
  body->KillBoss({1, 0.5f, 0}, 300.0f, false);
  EXPECT_NEAR(glm::distance(clamped, body->lastImpulse()), 0.0f, 1e-4f) << "strength above the maximum counts as it";
  // The push along z comes from the strength alone, 300 * -3.5 = -1050, although the direction
  // passed in has no z.
  EXPECT_NEAR(clamped.z, -3.5f * 300.0f, 1e-2f);
  EXPECT_NEAR(clamped.y, 10.0f, 1e-4f) << "the lift is capped";
  body->KillBoss({1, 0.5f, 0}, 300.0f, true);
  // Replaces the impulse kept from the calls before, so a zero here cannot be left over from them.
  EXPECT_EQ(body->lastImpulse(), engine::Vec3(0.0f));
}

TEST_F(BossFixture, TheBossBarShowsNothingWheneverItOpens) {
  engine::GameObject* bar = engine::GameObject::Create("BossPanel");
  auto* fill = engine::GameObject::Create("Fill", bar->transform())->AddComponent<engine::ui::Image>();
  auto* panel = bar->AddComponent<BossPanel>();
  panel->progressSlider = fill;
  Tick(1);
  events().OnBossHit.Raise(0.3f);
  EXPECT_FLOAT_EQ(panel->value(), 0.3f);
  // Closing and opening the bar must clear the 0.3, or it would open showing damage from before.
  bar->SetActive(false);
  bar->SetActive(true);
  EXPECT_FLOAT_EQ(panel->value(), 0.0f);
}

}  // namespace
