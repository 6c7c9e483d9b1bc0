/*
 * Takes the game canvas through its panels and checks texts, sprites, scales and positions, with
 * saved values as the input and game events as the output that subscribers count. The currency
 * counters follow a saved value at once, while the level label, the progress strip and the office
 * button are brought up to date when their panel is shown. That is why several tests go to another
 * panel and come back before they check. Saved values and screen settings are put in place before
 * the canvas or panel that reads them.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "game/ui/PanelId.h"
#include "game/ui/ProgressItem.h"
#include "game/ui/SafeAreaOffset.h"
#include "game/ui/TopOffsetSafeArea.h"
#include "game/ui/WinPanel.h"
#include "engine/core/World.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace game;

namespace {

using ScreensTest = testing_support::ScreensTest;

TEST_F(ScreensTest, CountersShowTheBalancesAndFollowTheirChanges) {
  Saves::SoftCurrency().SetValue(120);
  Saves::HardCurrency().SetValue(7);
  BuildScreens();
  Open(PanelId::StartPanel);
  EXPECT_EQ(TextOf("StartPanel/Coins/Value"), "120");
  EXPECT_EQ(TextOf("StartPanel/Bucks/Value"), "7");
  // The panel stays open and no frame is ticked, so the counters must change with the balance
  // itself: 120 + 30 = 150 and 7 - 7 = 0.
  Saves::SoftCurrency().Add(30);
  Saves::HardCurrency().Add(-7);
  EXPECT_EQ(TextOf("StartPanel/Coins/Value"), "150");
  EXPECT_EQ(TextOf("StartPanel/Bucks/Value"), "0");
}

TEST_F(ScreensTest, TheLevelLabelKeepsTheWonLevelUntilItIsShownAgain) {
  BuildScreens();
  Open(PanelId::StartPanel);
  // The label shows the completed levels plus one, so 0 completed reads as level 1.
  EXPECT_EQ(TextOf("StartPanel/Level"), "LEVEL 1");
  Saves::LevelComplete().Add(1);  // a win while the label is shown
  EXPECT_EQ(TextOf("StartPanel/Level"), "LEVEL 1");
  // Another panel in between gives the start panel a new showing, and that is when the label reads
  // the saved level again.
  Open(PanelId::WinPanel);
  Open(PanelId::StartPanel);
  EXPECT_EQ(TextOf("StartPanel/Level"), "LEVEL 2");
}

// The strip shows the block of five levels that holds the current one. With n levels complete the
// block starts at n / 5 * 5 + 1 and the yellow item stands at place n % 5. For n = 9 that is a
// block from 6 with four green items before the yellow one; n = 5 has just moved on to a new
// block, so it shows no green at all.
TEST_F(ScreensTest, TheProgressStripMarksPlayedCurrentAndLaterLevels) {
  struct Case {
    int levelComplete;
    const char* states;  // g green, y yellow, . grey
    int first;
  };
  for (const Case c : {Case{0, "y....", 1}, Case{3, "gggy.", 1}, Case{4, "ggggy", 1}, Case{5, "y....", 6},
                       Case{9, "ggggy", 6}}) {
    Saves::LevelComplete().SetValue(c.levelComplete);
    // Only the first case builds the canvas; the others reuse it and rely on the reopening below.
    if (!_canvas) BuildScreens();
    Open(PanelId::GamePanel);  // the strip is set each time its panel opens
    Open(PanelId::StartPanel);
    std::string seen;
    for (int i = 1; i <= 5; ++i) {
      engine::ui::Sprite* s = SpriteOf("StartPanel/Progress/Item" + std::to_string(i));
      // A sprite that is none of the three becomes '?', so a wrong picture cannot pass for a grey
      // item.
      seen += s == Sprite("progress_green") ? 'g' : s == Sprite("progress_yellow") ? 'y' : s == Sprite("progress_grey") ? '.' : '?';
    }
    EXPECT_EQ(seen, c.states) << c.levelComplete;
    EXPECT_EQ(TextOf("StartPanel/Progress/Item1/Number"), std::to_string(c.first)) << c.levelComplete;
    // Two items are enough to show that the numbers run on, such as 6 and 9 in the second block.
    EXPECT_EQ(TextOf("StartPanel/Progress/Item4/Number"), std::to_string(c.first + 3)) << c.levelComplete;
  }
}

TEST_F(ScreensTest, AProgressItemRefusesAStateItDoesNotKnow) {
  BuildScreens();
  Open(PanelId::StartPanel);
  auto* item = Find("StartPanel/Progress/Item2")->GetComponent<ProgressItem>();
  // Kept for comparison, because a refused state must leave the item as it was and not blank it.
  engine::ui::Sprite* before = SpriteOf("StartPanel/Progress/Item2");
  testing_support::LogCapture log(2);
  item->Init(ProgressItemState::None, 2);
  EXPECT_TRUE(log.Contains("Wrong ui progress state"));
  EXPECT_EQ(SpriteOf("StartPanel/Progress/Item2"), before);
}

// Three conditions must hold together: a start level other than 0, at least that many levels
// complete, and the tutorial begun. The cases break one at a time, 19 of 20 levels or tutorial 0,
// and 20 of 20 is the lowest level that shows the button. A start level of 0 keeps the office off
// even at level 35, although 35 is not below 0.
TEST_F(ScreensTest, TheOfficeButtonAppearsFromTheStartLevelOnceTheTutorialStarted) {
  struct Case {
    int metaStart, level, tutorial;
    bool shown;
  };
  for (const Case c : {Case{20, 19, 1, false}, Case{20, 20, 0, false}, Case{20, 20, 1, true}, Case{20, 35, 1, true},
                       Case{0, 35, 1, false}}) {
    Saves::MetaStartLevel().SetValue(c.metaStart);
    Saves::LevelComplete().SetValue(c.level);
    Saves::MetaTutorial().SetValue(c.tutorial);
    if (!_canvas) BuildScreens();
    Open(PanelId::GamePanel);
    Open(PanelId::StartPanel);
    EXPECT_EQ(Find("StartPanel/OpenMetaButton")->activeSelf(), c.shown) << c.metaStart << " " << c.level << " " << c.tutorial;
  }
}

TEST_F(ScreensTest, TheCanvasOpensOnTheStartPanelAndItsHistoryStartsThere) {
  BuildScreens();
  EXPECT_EQ(UI::Instance()->CurrentPanelId(), static_cast<int>(PanelId::StartPanel));
  // With a single entry on the stack, the previous panel is the start panel itself and not an
  // empty value.
  EXPECT_EQ(UI::Instance()->GetPreviousPanelId(), static_cast<int>(PanelId::StartPanel));
  EXPECT_EQ(UI::Instance()->StackIds(), std::vector<int>{static_cast<int>(PanelId::StartPanel)});
  EXPECT_TRUE(Find("StartPanel")->activeInHierarchy());
}

TEST_F(ScreensTest, PlayWaitsUntilTheStartUpSceneHandsOverToALevel) {
  // Loaded before the canvas is built, so the start button comes up while the start-up scene is
  // the current one.
  engine::World::Get().LoadScene(engine::World::Get().NewScene("Startup", 0, "scenes/startup.json"));
  BuildScreens();
  int starts = 0;
  events().OnGameStart.Subscribe([&] { ++starts; });
  auto* play = Find("StartPanel/StartButton")->GetComponent<engine::ui::Button>();
  EXPECT_FALSE(play->interactable()) << "nothing to start while only the start-up scene is there";
  Press("StartPanel/StartButton");
  Tick();
  EXPECT_EQ(starts, 0);

  // The start panel is not reopened: the button must notice the new scene by itself within a
  // frame.
  engine::World::Get().LoadScene(engine::World::Get().NewScene("Level 1", 2, "scenes/level_02.json"));
  Tick();
  EXPECT_TRUE(play->interactable());
  Press("StartPanel/StartButton");
  Tick();
  EXPECT_EQ(starts, 1);
}

TEST_F(ScreensTest, StartingTwiceDuringTheFadeStartsOneLevel) {
  BuildScreens();
  Open(PanelId::StartPanel);
  int starts = 0;
  events().OnGameStart.Subscribe([&] { ++starts; });
  Press("StartPanel/StartButton");
  // No frame lies between the two presses, so the second comes before the first has had its
  // effect. It must raise no second event and publish no second LevelStarted.
  Press("StartPanel/StartButton");
  Tick();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(UI::Instance()->CurrentPanelId(), static_cast<int>(PanelId::GamePanel));
  EXPECT_EQ(fakes().publisher->CountOf("LevelStarted"), 1);
}

TEST_F(ScreensTest, NextAndRetryTakeOnePressPerShowing) {
  BuildScreens();
  int nexts = 0, restarts = 0;
  events().OnNextLevel.Subscribe([&] { ++nexts; });
  events().OnRestartEvent.Subscribe([&] { ++restarts; });
  Open(PanelId::WinPanel);
  auto* win = Find("WinPanel")->GetComponent<WinPanel>();
  ASSERT_NE(win, nullptr);
  // The handler is called directly, so it is the panel's own guard that must stop the second call.
  win->OnNextLevelButtonClick();
  win->OnNextLevelButtonClick();
  EXPECT_EQ(nexts, 1);
  // Long enough for the panel's reward sequence to have run out, had the press not ended it.
  Tick(300);
  EXPECT_EQ(nexts, 1) << "the run ended with the press: it does not go on a second time";
  // The win panel is left first, so that opening it again counts as a new showing and lifts the
  // guard.
  Open(PanelId::StartPanel);
  Open(PanelId::WinPanel);
  win->OnNextLevelButtonClick();
  EXPECT_EQ(nexts, 2) << "a new showing takes a new press";
  Open(PanelId::LosePanel);
  Press("LosePanel/RestartButton");
  Press("LosePanel/RestartButton");
  EXPECT_EQ(restarts, 1);
}

TEST_F(ScreensTest, DamageFlashesOverlapAndEndHidden) {
  BuildScreens();
  Open(PanelId::GamePanel);
  engine::GameObject* flash = Find("GamePanel/DamageFlash");
  EXPECT_FALSE(flash->activeSelf());
  events().OnPlayerGetThrowBall.Raise();
  Tick(3);
  EXPECT_TRUE(flash->activeSelf());
  // The second hit comes three frames after the first, while its flash is still visible. Neither
  // flash may leave the object active once both are over.
  events().OnPlayerGetThrowBall.Raise();
  Tick(30);
  EXPECT_FALSE(flash->activeSelf());
  // The flash must not end with a faded alpha stored in its colour, or the next one would start
  // from that.
  EXPECT_EQ(flash->GetComponent<engine::ui::Image>()->color().a, 0.55f) << "the authored colour is kept";
}

TEST_F(ScreensTest, TheTutorialHandShrinksFromDoubleSizeAfterASecond) {
  BuildScreens();
  Open(PanelId::StartPanel);
  engine::Transform* hand = Find("StartPanel/MoveTutorial/HandSlot/Hand")->transform();
  // The hand rests at double size for the first second and then shrinks to 1 over the next. Half
  // way through, 1.5 is expected, and half a second later the loop is back at 2.
  EXPECT_NEAR(hand->localScale().x, 2.0f, 0.05f);
  EXPECT_EQ(hand->localPosition().y, 50.0f);
  Tick(60);  // 1.5 s after the panel opened: half way through the first shrink
  EXPECT_NEAR(hand->localScale().x, 1.5f, 0.05f);
  Tick(30);  // the loop starts again from double size
  EXPECT_NEAR(hand->localScale().x, 2.0f, 0.05f);
}

// The safe area starts at 60 and is 1740 high, so it ends at 1800 of 1920: 120 are lost at the top
// and 60 at the bottom. The label moves down by 120, the hint by 120 + 60 = 180, and the play
// button up by 60 - 20 = 40. Without a notch all three stay where they were authored.
TEST_F(ScreensTest, SafeAreaAdjustersMoveNothingWithoutANotchAndClearOneWhenThereIs) {
  for (bool notch : {false, true}) {
    // Each pass starts from a fresh engine, and the screen is set before the canvas is built on
    // it.
    RestartEngine();
    engine::Screen::SetResolution(1080, 1920);
    if (notch) engine::Screen::SetSafeArea({0, 60, 1080, 1740});  // 120 px notch, 60 px gesture bar
    else engine::Screen::ResetSafeArea();
    BuildScreens();
    auto* level = Find("StartPanel/Level")->GetComponent<engine::ui::RectTransform>();  // ships clear of notches
    auto* hint = Find("StartPanel/MoveTutorial")->GetComponent<engine::ui::RectTransform>();
    auto* play = Find("StartPanel/StartButton")->GetComponent<engine::ui::RectTransform>();
    // Taken before the panel is opened below, since the expected positions are offsets from these.
    const engine::Vec2 levelBefore = level->anchoredPosition();
    const engine::Vec2 hintBefore = hint->anchoredPosition();
    const engine::Vec2 playBefore = play->anchoredPosition();
    hint->gameObject()->AddComponent<TopOffsetSafeArea>();
    auto* offset = play->gameObject()->AddComponent<SafeAreaOffset>();
    SetRef(*offset, "rt", play->gameObject());
    // The side and the compensation must be set before Open, as the button's shift is worked out
    // from them.
    SetFields(*offset, {{"side", "Bottom"}, {"compensate", 20}});
    Open(PanelId::StartPanel);
    if (!notch) {
      EXPECT_EQ(level->anchoredPosition(), levelBefore);
      EXPECT_EQ(hint->anchoredPosition(), hintBefore);
      EXPECT_EQ(play->anchoredPosition(), playBefore);
    } else {
      EXPECT_NEAR(SafeAreaOffset::TopUnsafeHeight, 120.0f, 0.01f);
      EXPECT_NEAR(SafeAreaOffset::BottomUnsafeHeight, 60.0f, 0.01f);
      EXPECT_NEAR(level->anchoredPosition().y, levelBefore.y - 120.0f, 0.01f);
      EXPECT_NEAR(hint->anchoredPosition().y, hintBefore.y - 180.0f, 0.01f) << "notch and bar on a 1920 canvas";
      EXPECT_NEAR(play->anchoredPosition().y, playBefore.y + 40.0f, 0.01f) << "60 less the 20 kept";
    }
    // Cleared because the next pass restarts the engine and builds another canvas.
    _canvas = nullptr;
  }
  // The screen settings are static and outlive this test, so they are put back for the ones that
  // follow.
  engine::Screen::ResetSafeArea();
  engine::Screen::SetResolution(540, 960);
}

}  // namespace
