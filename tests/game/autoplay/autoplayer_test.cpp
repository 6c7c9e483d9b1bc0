/*
 * Runs the automatic player without a real game: the fixture supplies named buttons and panels
 * with screen positions, and says which opponent is in reach. The bot is an engine system, so each
 * Tick lets it look at that pretend screen and press, move or lift the simulated finger. The tests
 * read the finger back through Input and the bot's counters, and turn seconds into frames at 60 a
 * second. Make must run before the first Tick, since it installs the point lookup and creates the
 * bot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/autoplay/AutoPlayer.h"
#include "tests/support/EngineFixture.h"

using namespace game;
using engine::Input;
using engine::Vec2;

namespace {

class AutoPlayerTest : public testing_support::EngineTest {
 protected:
  // The pretend screen: a name in the map is a visible panel or button at that position, and
  // erasing it makes it disappear.
  std::map<std::string, Vec2> visible;
  bool enemyNear = false;
  bool dwarfNear = false;
  // Owned by the engine. A restart of the engine makes the pointer stale until Make has run again.
  AutoPlayer* bot = nullptr;

  // Without a rewardedSeed the bot declines the offers of videos, and the default skill of 1 is
  // the expert.
  void Make(int levels, std::optional<uint64_t> rewardedSeed = std::nullopt, float skill = 1.0f) {
    engine::Screen::SetResolution(540, 960);
    Input::SetNamedPointResolver([this](const std::string& name) -> std::optional<Vec2> {
      auto it = visible.find(name);
      if (it == visible.end()) return std::nullopt;
      return it->second;
    });
    // An enemy takes precedence when both flags are set. The flags are read at the time of the
    // call, so a test can change them between ticks.
    auto sight = [this] { return enemyNear ? BotTarget::Enemy : (dwarfNear ? BotTarget::Dwarf : BotTarget::None); };
    bot = static_cast<AutoPlayer*>(engine().AddSystem(
        std::make_unique<AutoPlayer>(AutoPlayer::Options{levels, rewardedSeed, BotSkill{skill}, 7}, sight)));
  }
  void TearDown() override {
    // The lookup captures this fixture, so it must be removed before the fixture goes away.
    Input::SetNamedPointResolver({});
    EngineTest::TearDown();
  }
};

TEST_F(AutoPlayerTest, TapsAButtonAfterReactingAndOnlyOncePerAppearance) {
  Make(0);
  visible["StartButton"] = {270, 100};
  int downs = 0;
  Vec2 where{0, 0};
  for (int f = 0; f < 60; ++f) {
    Tick();
    if (Input::GetMouseButtonDown(0)) {
      ++downs;
      where = Input::mousePosition();
      // 0.3 s are 18 frames, and f counts from zero, so the 18th tick is f = 17.
      EXPECT_GE(f, 17) << "tapped before the reaction time";  // 0.3 s at 60 frames a second
    }
  }
  // The button stays visible for the whole second, so a bot that forgot its tap would press again.
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(where, Vec2(270, 100));
  EXPECT_FALSE(Input::GetMouseButton(0));  // released again
}

TEST_F(AutoPlayerTest, SwingsAcrossTheScreenWhileAnEnemyIsInReach) {
  Make(0);
  enemyNear = true;
  float minX = 1e9f, maxX = -1e9f;
  int strongFrames = 0, heldFrames = 0;
  Vec2 last{0, 0};
  for (int f = 0; f < 90; ++f) {
    Tick();
    // The press frame is left out because the finger jumps there from wherever it was, which would
    // count as travel.
    if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) {
      ++heldFrames;
      const Vec2 p = Input::mousePosition();
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      // Per-frame travel in thousandths of the screen width: the weapon's strength.
      if (std::fabs(p.x - last.x) / 540.0f * 1000.0f >= 10.0f) ++strongFrames;
    }
    // Updated whether or not the finger is down, so the difference always covers exactly one
    // frame. The threshold of 10 thousandths is 5.4 px of the 540 px width.
    last = Input::mousePosition();
  }
  // Of the 90 frames about 3 go to the reaction and one to the press, which leaves some 86.
  EXPECT_GE(heldFrames, 85);  // after a reaction of 0.05 s
  EXPECT_LT(minX, 0.2f * 540);
  EXPECT_GT(maxX, 0.8f * 540);
  EXPECT_EQ(strongFrames, heldFrames);  // the finger never rests while the enemy is near, not even at the turns
  enemyNear = false;
  Tick(2);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The finger stays down through every turn, so the whole sequence is a single swing.
  EXPECT_EQ(bot->swings(), 1);
}

// What a swinging bot of some skill does over three seconds of an enemy in reach.
struct SwingRecord {
  // Stays -1 if the bot does not press at all. The expert's test has an upper limit only, so its
  // check on the number of presses is what catches that case.
  int firstDown = -1;      // frame of the first press
  int presses = 0;
  float meanStrength = 0;  // thousandths of the screen width per frame while held
  float yTravel = 0;       // pixels the finger wandered up or down in all
};

// Takes the tick as a function because it stands outside the fixture, whose Tick it cannot call
// itself.
SwingRecord RecordSwings(const std::function<void()>& tick) {
  SwingRecord r;
  Vec2 last{0, 0};
  float strength = 0;
  int held = 0;
  for (int f = 0; f < 180; ++f) {
    tick();
    // A press frame adds no travel; the frames after it do. The mean thus covers real movement and
    // not the jump to the starting point.
    if (Input::GetMouseButtonDown(0)) {
      if (r.firstDown < 0) r.firstDown = f;
      ++r.presses;
    } else if (Input::GetMouseButton(0)) {
      strength += std::fabs(Input::mousePosition().x - last.x) / 540.0f * 1000.0f;
      r.yTravel += std::fabs(Input::mousePosition().y - last.y);
      ++held;
    }
    last = Input::mousePosition();
  }
  r.meanStrength = held ? strength / held : 0.0f;
  return r;
}

TEST_F(AutoPlayerTest, ALessSkilledBotReactsLaterSwipesSlowerRestsAndWanders) {
  Make(0, std::nullopt, 0.0f);
  enemyNear = true;
  const SwingRecord novice = RecordSwings([this] { Tick(); });
  // 0.35 s to react, a swipe of strength about 27, a rest after every sweep, and drift.
  EXPECT_GE(novice.firstDown, 20);
  // 0.35 s are 21 frames, with one frame of tolerance to either side.
  EXPECT_LE(novice.firstDown, 22);
  EXPECT_NEAR(novice.meanStrength, 27.5f, 3.0f);
  // Each rest lifts the finger, so every new sweep begins with another press. The expert below
  // does not rest and presses once.
  EXPECT_GE(novice.presses, 3);
  EXPECT_GT(novice.yTravel, 5.0f);
}

TEST_F(AutoPlayerTest, TheExpertReactsAtOnceAndSwipesHardAndLevel) {
  Make(0, std::nullopt, 1.0f);
  enemyNear = true;
  const SwingRecord expert = RecordSwings([this] { Tick(); });
  EXPECT_LE(expert.firstDown, 3);
  // A strength of 50 is 27 px a frame, enough to cross the 540 px in 20 frames.
  EXPECT_NEAR(expert.meanStrength, 50.0f, 4.0f);
  EXPECT_EQ(expert.presses, 1);
  EXPECT_FLOAT_EQ(expert.yTravel, 0.0f);
}

// Against a dwarf the weapon turns to its limit, comes back across the middle of the view and
// shakes there, fast, without wandering off it.
TEST_F(AutoPlayerTest, AgainstADwarfTheWeaponComesToTheMiddleAndShakes) {
  Make(0);
  dwarfNear = true;
  std::vector<float> xs;
  Vec2 last{0, 0};
  int strong = 0;
  for (int f = 0; f < 40; ++f) {
    Tick();
    if (Input::GetMouseButton(0)) {
      xs.push_back(Input::mousePosition().x / 540.0f);
      // Counting begins after the sweep. Frames 21 to 39 are 19 in all, of which at least 15 must
      // move by more than 5.4 px.
      if (f > 20 && std::fabs(Input::mousePosition().x - last.x) / 540.0f * 1000.0f > 10.0f) ++strong;
    }
    last = Input::mousePosition();
  }
  ASSERT_GT(xs.size(), 30u);
  const float lowest = *std::min_element(xs.begin(), xs.end());
  // The first sample is the press position, so the sweep runs from there towards smaller x, and
  // its lowest point marks the limit of the turn.
  EXPECT_NEAR(xs.front() - lowest, AutoPlayer::GUARD_SWEEP, 0.01f);
  // After the sweep the finger stays within a shake of the middle position.
  const float middle = lowest + AutoPlayer::GUARD_CENTRE;
  for (size_t i = xs.size() - 15; i < xs.size(); ++i) EXPECT_NEAR(xs[i], middle, AutoPlayer::GUARD_SHAKE + 0.002f);
  EXPECT_GE(strong, 15);
}

TEST_F(AutoPlayerTest, ResultScreensCountLevelsAndQuitAfterTheLast) {
  Make(2);
  visible["WinPanel"] = {270, 480};  // the pay-out runs; the panel goes on by itself
  Tick(40);
  EXPECT_EQ(bot->wins(), 0) << "a win counts once the next level's start screen shows";
  visible.erase("WinPanel");
  visible["StartButton"] = {270, 100};
  Tick(40);
  EXPECT_EQ(bot->wins(), 1);
  visible.erase("StartButton");
  // One of the two results is in, so the bot must play on.
  Tick(5);
  EXPECT_FALSE(engine::Application::isQuitRequested());
  visible["LosePanel"] = {270, 480};
  visible["RestartButton"] = {270, 300};
  Tick(40);
  EXPECT_EQ(bot->losses(), 1);
  // Wins and losses count together: one win and one loss make the two levels asked for.
  EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(AutoPlayerTest, LiftsTheFingerWhenAPanelAppearsMidSwing) {
  Make(0);
  enemyNear = true;
  Tick(10);
  ASSERT_TRUE(Input::GetMouseButton(0));
  visible["LosePanel"] = {270, 480};
  visible["RestartButton"] = {270, 300};
  // The panel may appear just after a glance, so a full interval can pass before the bot sees it.
  // The extra frame is for the finger to lift.
  Tick(AutoPlayer::GLANCE_FRAMES + 1);  // the bot glances at the screen a few times a second
  EXPECT_FALSE(Input::GetMouseButton(0));
  Tick(40);
  EXPECT_EQ(bot->losses(), 1);
}

class AutoPlayerOfferTest : public AutoPlayerTest {
 protected:
  const Vec2 reward{270, 300};
  const Vec2 skip{270, 150};
  // Shows one offer (a gift for a video) and returns which button the bot pressed.
  std::string Offer(bool rewardReady = true, int frames = 150) {
    if (rewardReady) visible["RewardButtonGift"] = reward;
    visible["SkipGiftButton"] = skip;
    std::string pressed;
    for (int f = 0; f < frames && pressed.empty(); ++f) {
      Tick();
      // The bot taps the exact position it was given, so comparing for equality is enough. A press
      // anywhere else is reported as a skip, and no press within the allowed frames gives an empty
      // string.
      if (Input::GetMouseButtonDown(0)) pressed = Input::mousePosition() == reward ? "reward" : "skip";
    }
    visible.erase("RewardButtonGift");
    visible.erase("SkipGiftButton");
    // A few frames without the buttons let the bot notice that the offer is gone before the next
    // one shows.
    Tick(3);
    return pressed;
  }
  // The level ends: the next start screen shows and is tapped.
  void NextLevel() {
    visible["WinPanel"] = {270, 480};
    Tick(10);
    visible.erase("WinPanel");
    visible["StartButton"] = {270, 100};
    // Long enough for the 18 frames of reaction and the tap on the start button.
    Tick(40);
    visible.erase("StartButton");
    Tick(3);
  }
};

TEST_F(AutoPlayerOfferTest, WithoutRewardedPlayEveryOfferIsDeclined) {
  Make(0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Offer(), "skip");
    NextLevel();
  }
  EXPECT_EQ(bot->videosTaken(), 0);
  EXPECT_EQ(bot->offersDeclined(), 6);
}

TEST_F(AutoPlayerOfferTest, RewardedPlayTakesSomeVideosAndRepeatsItsChoicesForTheSameSeed) {
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    RestartEngine();
    // The restart replaces the engine but not the fixture's map, so leftovers are cleared by hand
    // to give both runs the same start.
    visible.clear();
    Make(0, 7);
    std::vector<std::string> choices;
    for (int i = 0; i < 12; ++i) {
      choices.push_back(Offer());
      NextLevel();
    }
    const auto taken = std::count(choices.begin(), choices.end(), "reward");
    // Both limits matter: a bot that took all offers or none would repeat its choices too, without
    // showing that the seed decides anything.
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, 12);
    if (run == 0) first = choices;
    else EXPECT_EQ(choices, first) << "the same seed, the same choices";
  }
}

TEST_F(AutoPlayerOfferTest, AnOfferMadeAgainAfterAVideoOnTheSamePanelIsDeclined) {
  Make(0, 7);
  std::string pressed;
  // Looks for the first accepted offer. With this seed one turns up, as the test above finds at
  // least one among twelve. The ASSERT ends the test if the bot presses nothing.
  while ((pressed = Offer()) != "reward") {
    ASSERT_EQ(pressed, "skip");
    NextLevel();
  }
  // NextLevel is left out on purpose, so the bot takes this for the same panel as before.
  EXPECT_EQ(Offer(), "skip") << "the video paid nothing and the offer came back: the bot goes on";
}

TEST_F(AutoPlayerOfferTest, AWantedVideoThatIsNotReadyIsDeclinedAfterAWhile) {
  Make(0, 7);
  int unavailable = 0;
  for (int i = 0; i < 8; ++i) {
    // The wait for the missing button has to end within the 150 frames of Offer, or the result
    // would be an empty string.
    EXPECT_EQ(Offer(/*rewardReady=*/false), "skip");
    unavailable = bot->videosUnavailable();
    NextLevel();
  }
  // The seed decides which offers the bot wants. At least one of the eight must have been wanted
  // and then counted as not ready.
  EXPECT_GT(unavailable, 0);
  EXPECT_EQ(bot->videosTaken(), 0);
}

}  // namespace

namespace {

class AutoPlayerBossTest : public AutoPlayerTest {
 protected:
  BossGesture gesture = BossGesture::None;
  void MakeWithBoss() {
    Make(0);
    // The gesture is read on each call, so assigning the field changes what the bot sees from then
    // on.
    bot->SetBossSight([this] { return gesture; });
  }
};

TEST_F(AutoPlayerBossTest, TapsTheScannerAndThePressInARhythm) {
  MakeWithBoss();
  gesture = BossGesture::Tap;
  std::vector<int> downs;
  for (int f = 0; f < 60; ++f) {
    Tick();
    if (Input::GetMouseButtonDown(0)) downs.push_back(f);
    if (Input::GetMouseButton(0)) {
      EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "a tap is lifted the frame after it lands";
    }
  }
  ASSERT_GE(downs.size(), 6u);
  // The first tap may come at any time, but after it the gaps must match the rhythm to the frame.
  for (size_t i = 1; i < downs.size(); ++i) EXPECT_EQ(downs[i] - downs[i - 1], AutoPlayer::BOSS_TAP_FRAMES);
  gesture = BossGesture::None;
  // Gives a tap already under way time to finish before the count is taken.
  Tick(30);
  const int taps = bot->bossTaps();
  Tick(30);
  EXPECT_EQ(bot->bossTaps(), taps) << "no taps once the fight asks for none";
}

TEST_F(AutoPlayerBossTest, SwipesForTheGiantHandFarEnoughToSlap) {
  MakeWithBoss();
  gesture = BossGesture::Swipe;
  Vec2 pressed{0, 0};
  float farthest = 0.0f;
  int presses = 0;
  for (int f = 0; f < 40; ++f) {
    Tick();
    if (Input::GetMouseButtonDown(0)) {
      ++presses;
      pressed = Input::mousePosition();
    } else if (Input::GetMouseButton(0)) {
      // Measured from the point of the press and not from frame to frame, since the whole length
      // of the movement makes it a swipe.
      farthest = std::max(farthest, glm::distance(Input::mousePosition(), pressed));
    }
  }
  EXPECT_GE(presses, 3);
  EXPECT_GT(farthest, 5.0f) << "beyond the 5 px that make a press a swipe";
  EXPECT_EQ(bot->bossSwipes(), presses);
}

TEST_F(AutoPlayerBossTest, SwingsAtTheBossInTheWeaponFight) {
  MakeWithBoss();
  gesture = BossGesture::Swing;
  int held = 0;
  for (int f = 0; f < 30; ++f) {
    Tick();
    if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) ++held;
  }
  // 30 frames less the one of the press: the finger goes down in the very first tick and is not
  // lifted again.
  EXPECT_EQ(held, 29);
  EXPECT_EQ(bot->swings(), 1);
}

}  // namespace
