/*
 * Spawns the debug widgets from their prefabs and drives them with injected pointer input, button
 * presses and hand-stepped frames, then reads their labels, colours and saved values. Most tests
 * run as a development build, because a build for players removes the widgets. The build flag and
 * the memory source are global to the process, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/data/Asset.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/core/Saves.h"
#include "game/diagnostics/CleanMemoryButton.h"
#include "game/diagnostics/FPSCounter.h"
#include "game/diagnostics/LogNotification.h"
#include "game/diagnostics/PanelWidget.h"
#include "game/diagnostics/TimerLevelDebug.h"
#include "game/diagnostics/UsedMemory.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace game;

namespace {

class DebugWidgetTest : public testing_support::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Application::SetDevelopmentBuild(true);
  }
  // The memory source may be a lambda that refers to a local of the finished test body, so it is
  // dropped before the base fixture tears down the scene. The build flag is restored because a
  // test may have turned it off.
  void TearDown() override {
    engine::Application::SetDevelopmentBuild(true);
    UsedMemory::SetMemorySource(nullptr);
    ScreensTest::TearDown();
  }
  // Two frames pass before the widget is returned, so it has started and its labels and place can
  // be read.
  engine::GameObject* SpawnWidget(const char* prefab = "Debug/BaseWidget") {
    engine::GameObject* w = engine::PrefabLibrary::Spawn(prefab);
    Tick(2);
    return w;
  }
  static engine::ui::RectTransform* Card(engine::GameObject* widget) {
    return engine::ui::RectTransform::Of(widget->transform()->Find("WidgetCard"));
  }
  static std::string TextAt(engine::GameObject* root, const char* path) {
    auto* t = root->transform()->Find(path);
    auto* text = t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Presses at `from`, moves in `steps` frames to `to`, releases.
  void Swipe(engine::Vec2 from, engine::Vec2 to, int steps) {
    // The press, the moves and the release fall in separate frames, because the widget must see
    // the pointer travel to tell a drag from a tap. With (60, -80) in 6 steps, the pointer moves
    // 10 pixels across in a frame.
    engine::Input::InjectPointerDown(from);
    Tick();
    for (int i = 1; i <= steps; ++i) {
      engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
      Tick();
    }
    engine::Input::InjectPointerUp(to);
    Tick();
  }
  platform::testing::RecordingDebugOptionsPanel& panel() { return *fakes().debugPanel; }
};

TEST_F(DebugWidgetTest, ATapOpensTheOptionsPanelAndADragMovesTheWidgetInstead) {
  engine::GameObject* widget = SpawnWidget();
  const engine::Vec2 start = Card(widget)->anchoredPosition();
  EXPECT_EQ(start, engine::Vec2(40, -620)) << "no stored place: the default one";
  const engine::Vec2 centre = Card(widget)->worldCenter();

  Swipe(centre, centre + engine::Vec2(60, -80), 6);
  EXPECT_TRUE(panel().openedOn.empty()) << "a tap that ends a drag opens nothing";
  const engine::Vec2 moved = Card(widget)->anchoredPosition();
  EXPECT_NEAR(moved.x - start.x, 120.0f, 2.0f) << "60 pixels at half a canvas unit a pixel";
  EXPECT_NEAR(moved.y - start.y, -160.0f, 2.0f);

  // Start and end are the same point, which makes this a tap. The centre is read again because the
  // drag has moved the card.
  Swipe(Card(widget)->worldCenter(), Card(widget)->worldCenter(), 1);
  ASSERT_EQ(panel().openedOn.size(), 1u);
  EXPECT_EQ(panel().openedOn[0], "Options");
  const auto* tab = panel().options().FindTab("Options");
  ASSERT_NE(tab, nullptr);
  EXPECT_NE(panel().options().Find("Options", "DeleteSaves"), nullptr);
  EXPECT_EQ(panel().options().GetInt("Options", "AddCoins"), Saves::SoftCurrency().Value());

  // The place survives a restart of the game.
  engine::PreferenceStore::Get().Save();
  // `moved` is a copy, so it can still be compared after the restart, while the old widget pointer
  // must not be used again.
  RestartEngine();
  engine::GameObject* again = SpawnWidget();
  EXPECT_EQ(Card(again)->anchoredPosition(), moved);
}

TEST_F(DebugWidgetTest, TheWidgetSurvivesSceneLoadsAndIsGoneFromBuildsForPlayers) {
  engine::GameObject* widget = SpawnWidget();
  EXPECT_EQ(widget->scene(), engine::World::Get().persistentScene());
  engine::Application::SetDevelopmentBuild(false);
  // Spawned directly and held by a Ref, because the object is expected to be destroyed within the
  // two frames. The Ref then tests false where a raw pointer would dangle.
  engine::Ref<engine::GameObject> shipped(engine::PrefabLibrary::Spawn("Debug/FpsWidget"));
  Tick(2);
  EXPECT_FALSE(shipped) << "a build for players removes it";
  // The widget spawned while the development flag was on is still there, so the flag matters when
  // a widget starts and does not remove running ones.
  EXPECT_EQ(engine::FindObjectsOfType<PanelWidget>().size(), 1u);
}

TEST_F(DebugWidgetTest, TheSettingsTogglesShowAndHideEachKindOfWidget) {
  BuildScreens();
  Open(PanelId::StartPanel);
  Press("StartPanel/SettingsButton");
  Tick(30);
  auto* info = Find("StartPanel/SettingsMenu/Menu/DebugTools/InfoToggle")->GetComponent<engine::ui::Toggle>();
  auto* fps = Find("StartPanel/SettingsMenu/Menu/DebugTools/FpsToggle")->GetComponent<engine::ui::Toggle>();
  EXPECT_FALSE(info->isOn());
  info->SetIsOn(true);
  fps->SetIsOn(true);
  Tick();
  auto widgets = engine::FindObjectsOfType<PanelWidget>();
  ASSERT_EQ(widgets.size(), 2u);
  // Only the info toggle goes off, so the widget that is left must be the frame rate one. That
  // shows the toggles are bound to separate kinds.
  info->SetIsOn(false);
  Tick();
  widgets = engine::FindObjectsOfType<PanelWidget>();
  ASSERT_EQ(widgets.size(), 1u);
  EXPECT_EQ(widgets[0]->WidgetType(), WidgetType::FpsOnly);
}

TEST_F(DebugWidgetTest, ABuildForPlayersHasNoDebugRowInTheSettings) {
  engine::Application::SetDevelopmentBuild(false);
  BuildScreens();
  // The debug row is missing from the tree altogether, while the level timer is still there and
  // only inactive, so the two need different checks.
  EXPECT_EQ(Find("StartPanel/SettingsMenu/Menu/DebugTools"), nullptr);
  Open(PanelId::GamePanel);
  EXPECT_FALSE(Find("GamePanel/LevelTimer")->activeSelf()) << "the level timer is for development builds";
}

TEST_F(DebugWidgetTest, ReadOutsShowBuildMemoryFrameRateAndLogCounts) {
  // The extra 12345 bytes show that the label counts whole mebibytes and drops the rest: 5 and a
  // fraction reads as 5.
  size_t bytes = 5 * UsedMemory::MEBIBYTE + 12345;
  UsedMemory::SetMemorySource([&] { return bytes; });
  engine::GameObject* widget = SpawnWidget();
  Tick(3, 1.0 / 30.0);
  EXPECT_EQ(TextAt(widget, "WidgetCard/Version"), "Build:\n" + engine::Application::version());
  EXPECT_EQ(TextAt(widget, "WidgetCard/Memory"), "<color=#FFFFFF>5</color>MB");
  bytes = 1000;  // below a mebibyte: the label keeps its text
  Tick();
  EXPECT_EQ(TextAt(widget, "WidgetCard/Memory"), "<color=#FFFFFF>5</color>MB");
  Tick(12, 1.0 / 30.0);  // the last five frames, shown every third frame
  EXPECT_EQ(TextAt(widget, "WidgetCard/Fps"), "30 FPS");

  engine::Log::Info("plain messages are not counted");
  engine::Log::Warning("a warning");
  engine::Log::Error("an error");
  engine::Log::Assertion("an assertion");
  Tick();
  EXPECT_EQ(TextAt(widget, "WidgetCard/Warnings"), "1");
  // Errors and assertions share one counter, so one of each makes 2.
  EXPECT_EQ(TextAt(widget, "WidgetCard/Errors"), "2");
  auto* log = widget->GetComponentInChildren<LogNotification>();
  log->ResetLogCount();
  // No frame runs after the reset, so ResetLogCount has to rewrite the label itself.
  EXPECT_EQ(TextAt(widget, "WidgetCard/Errors"), "0");
}

TEST_F(DebugWidgetTest, TheCheatSheetOpensFromTheWidgetAndItsButtonsRunTheirCheats) {
  engine::GameObject* widget = SpawnWidget();
  const int coins = Saves::SoftCurrency().Value();
  // A failed ASSERT_NE leaves only this lambda, not the test, so later checks still run after a
  // missing button. The frame after the press lets its effect reach the labels.
  auto press = [&](const char* path) {
    auto* t = widget->transform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    t->gameObject()->GetComponent<engine::ui::Button>()->Press();
    Tick();
  };
  EXPECT_FALSE(widget->transform()->Find("CheatSheet")->gameObject()->activeSelf());
  press("WidgetCard/CheatsButton");
  EXPECT_TRUE(widget->transform()->Find("CheatSheet")->gameObject()->activeSelf());
  press("CheatSheet/Card/CoinsButton");
  // Compared with the amount at the start, so the test does not depend on how many coins a new
  // save holds.
  EXPECT_EQ(Saves::SoftCurrency().Value(), coins + 1000);
  // The label is the reverse of the saved number: 0 reads "On" in green, and 1 reads "Off" in
  // grey.
  EXPECT_EQ(TextAt(widget, "CheatSheet/Card/AdsButton/Label"), "ForceRewarded: On");
  press("CheatSheet/Card/AdsButton");
  EXPECT_EQ(Saves::ForceRewardedAds().Value(), 1);
  EXPECT_EQ(TextAt(widget, "CheatSheet/Card/AdsButton/Label"), "ForceRewarded: Off");
  EXPECT_EQ(widget->transform()->Find("CheatSheet/Card/AdsButton")->gameObject()->GetComponent<engine::ui::Image>()->color(),
            engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  press("CheatSheet/Card/AdsButton");
  EXPECT_EQ(Saves::ForceRewardedAds().Value(), 0) << "twice: back where it was";
  EXPECT_EQ(widget->transform()->Find("CheatSheet/Card/AdsButton")->gameObject()->GetComponent<engine::ui::Image>()->color(),
            engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  press("CheatSheet/Card/CloseCheatsButton");
  EXPECT_FALSE(widget->transform()->Find("CheatSheet")->gameObject()->activeSelf());
}

TEST(FPSCounterTest, TheRateIsAWholeNumberAndNothingForZero) {
  // The rate is rounded to the nearest whole number, so 59.6 gives 60 and 120.4 gives 120. 0.2
  // rounds to zero, which is shown as empty text.
  EXPECT_EQ(FPSCounter::FormatRate(59.6f), "60");
  EXPECT_EQ(FPSCounter::FormatRate(0.2f), "");
  EXPECT_EQ(FPSCounter::FormatRate(120.4f), "120");
}

TEST_F(DebugWidgetTest, TheLevelTimerTurnsYellowFrom26AndRedFrom35Seconds) {
  BuildScreens();
  Open(PanelId::GamePanel);
  auto* label = Find("GamePanel/LevelTimer")->GetComponent<engine::ui::Text>();
  ASSERT_TRUE(label->gameObject()->activeInHierarchy());
  events().OnGameStart.Raise();
  // Steps the clock by 0.05 seconds until the level timer reaches the wanted time. The timer is
  // not reset between calls, so the cases must be in rising order.
  const auto at = [&](double seconds) {
    auto* timer = label->GetComponent<TimerLevelDebug>();
    while (timer->timer() < seconds) Tick(1, 0.05);
    return std::make_pair(label->text(), label->color());
  };
  const engine::Color white = engine::Color::White(), yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f},
                      red{1.0f, 0.0f, 0.0f, 1.0f};
  // Tenths are cut off, not rounded: 34.95 reads 0:34:9 and is still yellow. Seconds have two
  // digits after a full minute, so 61.5 reads 1:01:5.
  struct Case {
    double seconds;
    const char* text;
    engine::Color color;
  } cases[] = {{25.9, "0:25:9", white}, {26.0, "0:26:0", yellow}, {34.95, "0:34:9", yellow},
               {35.0, "0:35:0", red},   {61.5, "1:01:5", red}};
  for (const auto& c : cases) {
    const auto [text, color] = at(c.seconds);
    EXPECT_EQ(text, c.text) << c.seconds;
    EXPECT_EQ(color, c.color) << c.seconds;
  }
  events().OnWinFinish.Raise();
  const std::string stopped = label->text();
  // Twenty steps of 0.05 make a full second, enough to change the text if the clock were still
  // running.
  Tick(20, 0.05);
  EXPECT_EQ(label->text(), stopped) << "a won level stops the clock";
  events().OnGameStart.Raise();
  Tick(1, 0.05);
  // The label was red at 61.5 seconds, so white one frame into the new game shows that the timer
  // began again from zero.
  EXPECT_EQ(label->color(), white);
}

TEST_F(DebugWidgetTest, CleaningMemoryReleasesAssetsNothingUses) {
  engine::GameObject* widget = SpawnWidget();
  // This pointer stays alive through the clean-up, while the one in the inner block is released at
  // its closing brace and leaves its asset without a user.
  auto held = engine::AssetDatabase::Load<engine::AssetBase>("settings/GameSettings.json");
  { auto dropped = engine::AssetDatabase::Load<engine::AssetBase>("settings/PlayerSettings.json"); }
  auto* clean = widget->GetComponentInChildren<CleanMemoryButton>();
  clean->CleanMemory();
  Tick(2);
  // At least one, because other assets loaded by the scene may be unused as well.
  EXPECT_GE(clean->lastReleased(), 1u);
  // Comparing pointers shows that the same object is still loaded. An equal copy read again from
  // the file would not pass.
  EXPECT_EQ(engine::AssetDatabase::Load<engine::AssetBase>("settings/GameSettings.json"), held)
      << "an asset in use stays loaded";
}

}  // namespace
