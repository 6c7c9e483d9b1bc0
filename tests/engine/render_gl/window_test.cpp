// The window's events reach engine::Input as the game expects them: pixels from the
// bottom-left, mouse button 0 and the first finger as the one pointer, keys as KeyCodes.
// Uses the offscreen driver's window (a real SDL window with no display).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/window/Window.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class WindowTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    window.reset();
  }
  bool Open() {
    window = Window::OpenOffscreen(540, 960, false, reason);
    return window != nullptr;
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  std::unique_ptr<Window> window;
  std::string reason;
};

TEST_F(WindowTest, MouseTouchAndKeysBecomeEngineInput) {
  if (!Open()) GTEST_SKIP() << "no offscreen window: " << reason;
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 200;  // from the top
  Push(e);
  ASSERT_TRUE(window->PumpEvents());
  Tick();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 760));

  e.type = SDL_MOUSEBUTTONUP;
  Push(e);
  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;  // not the pointer
  right.button.x = 5;
  right.button.y = 5;
  Push(right);
  window->PumpEvents();
  Tick();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Tick();
  EXPECT_FALSE(Input::GetMouseButton(0));

  // The first finger is the pointer; a second finger is ignored.
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  Push(f);
  SDL_Event other = f;
  other.tfinger.fingerId = 8;
  other.tfinger.x = 0.9f;
  Push(other);
  window->PumpEvents();
  Tick();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(270, 720));
  other.type = SDL_FINGERUP;
  Push(other);
  window->PumpEvents();
  Tick();
  EXPECT_TRUE(Input::GetMouseButton(0)) << "lifting the second finger does not release the pointer";
  f.type = SDL_FINGERUP;
  Push(f);
  window->PumpEvents();
  Tick();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_BACKQUOTE;
  Push(k);
  window->PumpEvents();
  Tick();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::BackQuote));

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Zoë");
  Push(text);
  window->PumpEvents();
  Tick();
  EXPECT_EQ(Input::inputString(), "Zoë") << "typed text reaches input fields";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(window->PumpEvents()) << "closing the window ends the loop";
}

}  // namespace
