/*
 * Checks pointer and key input, scripted input and the pause on focus loss, with frames advanced
 * by hand through Tick. Injected events become visible at the next tick, and the down and up
 * states last for a single frame. Scripts are parsed by InputScriptPlayer::FromText and then run
 * as an engine system, so the same ticks drive the script and the state that the tests read.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineTest {};

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
  Input::InjectPointerDown({10, 20});
  Input::InjectPointerUp({30, 40});
  // Both events are waiting before this tick, yet only the press shows. The release is kept for
  // the next frame with its own position, so a quick tap is not lost.
  Tick();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
  Tick();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(30, 40));
  Tick();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysReportDownHeldUp) {
  Input::InjectKeyDown(KeyCode::Space);
  Tick();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  Tick();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  Input::InjectKeyUp(KeyCode::Space);
  Tick();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_EQ(KeyFromName("escape"), KeyCode::Escape);
  EXPECT_EQ(KeyFromName("NoSuchKey"), KeyCode::None);
}

TEST_F(InputTest, ScriptPlaysTimedPointerInputAndClicksNamedTargets) {
  // The width turns the script's percentages into pixels: 10% of 540 is 54 and 90% is 486.
  Screen::SetResolution(540, 960);
  bool buttonVisible = false;
  Input::SetNamedPointResolver([&](const std::string& name) -> std::optional<Vec2> {
    if (name == "StartButton" && buttonVisible) return Vec2{270, 100};
    return std::nullopt;
  });
  std::string error;
  auto script = InputScriptPlayer::FromText("wait 0.5\ndrag 10% 50% 90% 50% 0.2\nclick StartButton 5\nquit\n", "s",
                                            error);
  ASSERT_TRUE(script) << error;
  // The engine takes ownership of the script, and the raw pointer is kept only to ask for its
  // state.
  auto* player = static_cast<InputScriptPlayer*>(engine().AddSystem(std::move(script)));
  // 30 frames use up the wait exactly, so the press comes one tick later.
  Tick(30);  // 0.5 s
  EXPECT_FALSE(Input::GetMouseButton(0));
  Tick(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_NEAR(Input::mousePosition().x, 54.0f, 1.0f);
  // The glide takes 12 frames, and the other two leave room for the release.
  Tick(14);  // 0.2 s of glide, then the release frame
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_NEAR(Input::mousePosition().x, 486.0f, 1.0f);
  Tick(10);
  EXPECT_FALSE(player->finished()) << "waits for the button";
  buttonVisible = true;
  bool clicked = false;
  // The press may come on any of the next five frames, but its down state lasts one frame, so it
  // is read after each tick.
  for (int i = 0; i < 5 && !clicked; ++i) {
    Tick();
    clicked = Input::GetMouseButtonDown(0);
  }
  EXPECT_TRUE(clicked);
  EXPECT_EQ(Input::mousePosition(), Vec2(270, 100));
  Tick(3);
  EXPECT_TRUE(player->finished());
  EXPECT_FALSE(player->failed());
  EXPECT_TRUE(Application::isQuitRequested());
  // The resolver refers to a local variable of this test and must not outlive it.
  Input::SetNamedPointResolver(nullptr);
}

TEST_F(InputTest, ScriptErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {{"wait 1\njump 3\n", "s:2: unknown command 'jump'"},
                        {"down 1\n", "s:1: 'down' takes 2 arguments"},
                        {"key Hyperspace\n", "s:1: unknown key 'Hyperspace'"},
                        {"window blur\n", "s:1: unknown window event 'blur' (focus-lost, focus-gained, minimise, restore)"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(InputScriptPlayer::FromText(c.text, "s", error), nullptr);
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(InputTest, AScriptedFocusLossPausesTheGameUntilTheFocusReturns) {
  std::string error;
  engine().AddSystem(InputScriptPlayer::FromText("frames 2\nwindow focus-lost\nframes 20\nwindow focus-gained\n", "s", error));
  Tick(3);
  EXPECT_TRUE(Application::isPaused());
  const double frozen = Time::time();
  // The script has to go on counting frames while the game is paused, or the focus would never
  // return.
  Tick(20);
  EXPECT_EQ(Time::time(), frozen);
  Tick(2);
  EXPECT_FALSE(Application::isPaused());
  EXPECT_GT(Time::time(), frozen);
}

TEST_F(InputTest, ClickThatNeverBecomesPossibleFailsTheScript) {
  std::string error;
  auto* player = static_cast<InputScriptPlayer*>(
      engine().AddSystem(InputScriptPlayer::FromText("click Ghost 0.5\n", "s", error)));
  testing_support::LogCapture log;
  // The limit of 0.5 s is 30 frames, so 40 go past it.
  Tick(40);
  EXPECT_TRUE(player->failed());
  EXPECT_TRUE(log.Contains("'Ghost' did not become clickable"));
}

}  // namespace
