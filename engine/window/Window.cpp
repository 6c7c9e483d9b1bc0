/*
 * Opens an SDL window with a GL context and turns SDL's event queue into engine input, screen size
 * and application events. Open and OpenOffscreen both go through Create, and the destructor undoes
 * its work in reverse. PumpEvents drains the queue, showing each event to ImGui first and then to
 * HandleEvent, which converts positions to drawable pixels with the scale that RefreshSize keeps.
 * Mouse and touch share one pointer path, and _pointerToGame remembers through a press whether it
 * belongs to the game.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/window/LeakCheckDriverPin.h"

namespace engine {

namespace {

KeyCode MapKey(SDL_Keycode k) {
  // Letters, digits and F1 to F12 are mapped by offset, so KeyCode must keep each of these runs
  // consecutive and in order: SDLK_c is 2 past SDLK_a and becomes A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back button
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    default: return KeyCode::None;
  }
}

bool IsOverlayToggle(KeyCode k) { return k == KeyCode::BackQuote || k == KeyCode::F1; }

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  // A failed Create has already released what it took and left _window and _context null, so
  // destroying w here does not stop the video subsystem a second time.
  if (!w->Create(options, false, error)) return nullptr;
  return w;
}

std::unique_ptr<Window> Window::OpenOffscreen(int width, int height, bool gles, std::string& error) {
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  o.resizable = false;
  o.vsync = false;
  o.gles = gles;
  std::unique_ptr<Window> w(new Window());
  if (!w->Create(o, true, error)) return nullptr;
  return w;
}

bool Window::Create(const WindowOptions& options, bool offscreen, std::string& error) {
  _offscreen = offscreen;
  if (offscreen) {
    // Over any SDL_VIDEODRIVER of the environment: this context must need no display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    // Drops the override an earlier offscreen window may have left, which would otherwise keep a
    // real window off the display.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  // Touches are handled here; SDL's mouse events made from touches would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  _driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // With no display SDL falls back to its offscreen driver by itself: for a player that is
  // no window at all, unless the offscreen driver was asked for.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!offscreen && (_driver == "offscreen" || _driver == "dummy") && !(asked && _driver == asked)) {
    error = "no display (SDL found only its '" + _driver + "' video driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  // Desktop GL 3.3 core first (or GLES 3.0 when asked); the other one when that fails.
  for (int attempt = 0; attempt < 2 && !_context; ++attempt) {
    // With gles false, es is false and then true: 3.3 core first, ES 3.0 second. With gles true
    // the order turns round.
    const bool es = (attempt == 0) == options.gles;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own buffers
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // GL attributes take effect when a window is created, so the second attempt needs a fresh
    // window rather than the one left from the first.
    if (_window) SDL_DestroyWindow(_window);
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!_window) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      continue;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) error = std::string("cannot create a GL context: ") + SDL_GetError();
    else _gles = es;
  }
  if (!_context) {
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_GL_MakeCurrent(_window, _context);
  // Has to follow context creation, since only driver libraries already loaded at this moment can
  // be pinned.
  PinGLDriverForLeakChecks();
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  RefreshSize();
  if (!offscreen) {
    SDL_SetWindowMinimumSize(_window, 180, 320);
    // Scripted window events go through SDL's queue like the desktop's own.
    const Uint32 windowId = SDL_GetWindowID(_window);
    // The injector captures the window's id and no pointer to this object; HandleEvent uses the id
    // to tell its own events from those of other windows.
    Application::SetWindowEventInjector([windowId](WindowEvent event) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = windowId;
      switch (event) {
        case WindowEvent::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
        case WindowEvent::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
        case WindowEvent::Minimised: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
        case WindowEvent::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
      }
      SDL_PushEvent(&e);
    });
    DebugOverlay::EnsureContext();
    _imgui = ImGui_ImplSDL2_InitForOpenGL(_window, _context);
    if (_imgui) DebugOverlay::SetPlatformNewFrame([] { ImGui_ImplSDL2_NewFrame(); });
  }
  error.clear();
  return true;
}

// Teardown order matters: the hooks are removed before the window goes, the ImGui backend shuts
// down while its window and context still exist, and the subsystem stops last. An offscreen window
// never set the injector, so it leaves another window's in place.
Window::~Window() {
  if (!_offscreen && _window) Application::SetWindowEventInjector(nullptr);
  if (_imgui) {
    DebugOverlay::SetPlatformNewFrame(nullptr);
    DebugOverlay::EnsureContext();
    ImGui_ImplSDL2_Shutdown();
  }
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  if (_window || _context) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<GLRenderer> Window::CreateRenderer(std::string& error) {
  // Another window may have made its own context current; the renderer's GL calls and function
  // lookups need this one.
  SDL_GL_MakeCurrent(_window, _context);
  return GLRenderer::Create(&SDL_GL_GetProcAddress, error);
}

void Window::SetIcon(const Image& icon) {
  if (!_window || icon.empty()) return;
  // The surface borrows the icon's pixels without copying, hence the const_cast; a row of a
  // 64-pixel icon is 256 bytes. SDL keeps its own copy of the icon, so the surface can be freed
  // right after.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(_window, surface);
  SDL_FreeSurface(surface);
}

void Window::GetSize(int& width, int& height) const {
  width = height = 0;
  if (_window) SDL_GetWindowSize(_window, &width, &height);
}

// A 540x960 window with a 1080x1920 drawable gives scales of 2, and a display of 96 dpi is
// reported as 192. Runs at creation and again on size or display changes, as pointer conversion
// depends on these values.
void Window::RefreshSize() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
  if (_drawableWidth <= 0 || _drawableHeight <= 0) {
    _drawableWidth = std::max(1, ww);
    _drawableHeight = std::max(1, wh);
  }
  _scaleX = ww > 0 ? static_cast<float>(_drawableWidth) / ww : 1.0f;
  _scaleY = wh > 0 ? static_cast<float>(_drawableHeight) / wh : 1.0f;
  float dpi = 96.0f;
  const int display = SDL_GetWindowDisplayIndex(_window);
  float ddpi = 0.0f;
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) dpi = ddpi;
  Screen::SetResolution(_drawableWidth, _drawableHeight, dpi * _scaleX);
}

void Window::PointerDown(float x, float y) {
  // Decided once per press: a drag that begins on the game keeps going to it, release included,
  // even when it ends over the overlay.
  _pointerToGame = !DebugOverlay::wantsPointer();
  _lastX = x;
  _lastY = y;
  if (_pointerToGame) Input::InjectPointerDown({x, y});
}

void Window::PointerMove(float x, float y) {
  _lastX = x;
  _lastY = y;
  Input::InjectPointerMove({x, y});
}

void Window::PointerUp(float x, float y) {
  _lastX = x;
  _lastY = y;
  if (_pointerToGame) Input::InjectPointerUp({x, y});
  // Cleared so that a release forced by focus loss is not followed by a second one when the real
  // button-up arrives.
  _pointerToGame = false;
}

void Window::HandleEvent(const SDL_Event& e) {
  // Window points (origin top-left) to drawable pixels (origin bottom-left).
  auto px = [&](int x) { return static_cast<float>(x) * _scaleX; };
  // With a drawable 1920 high and a scale of 2, y = 10 from the top becomes 1920 - 20 = 1900 from
  // the bottom.
  auto py = [&](int y) { return static_cast<float>(_drawableHeight) - static_cast<float>(y) * _scaleY; };
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
          e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
        RefreshSize();
      if (e.window.windowID != SDL_GetWindowID(_window)) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The real release may never reach this window, so the press is ended here at its last
          // known position before the game hears of the focus loss.
          if (_pointerToGame) PointerUp(_lastX, _lastY);
          Application::OnWindowEvent(WindowEvent::FocusLost);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::OnWindowEvent(WindowEvent::FocusGained); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          _minimised = true;
          if (_pointerToGame) PointerUp(_lastX, _lastY);
          Application::OnWindowEvent(WindowEvent::Minimised);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          _minimised = false;
          Application::OnWindowEvent(WindowEvent::Restored);
          break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // The mouse is ignored while a touch is the primary pointer, so the two cannot mix in one
      // press.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _finger >= 0) break;
      SDL_CaptureMouse(SDL_TRUE);  // a drag that leaves the window still ends here
      PointerDown(px(e.button.x), py(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || _finger >= 0) break;
      PointerMove(px(e.motion.x), py(e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _finger >= 0) break;
      SDL_CaptureMouse(SDL_FALSE);
      PointerUp(px(e.button.x), py(e.button.y));
      break;
    case SDL_FINGERDOWN:
      if (_finger >= 0) break;  // later fingers are not the primary pointer
      _finger = static_cast<long long>(e.tfinger.fingerId);
      // Touch positions arrive as fractions of the window from the top-left: y = 0.25 on a
      // 1920-high drawable becomes 0.75 * 1920 = 1440.
      PointerDown(e.tfinger.x * _drawableWidth, (1.0f - e.tfinger.y) * _drawableHeight);
      break;
    case SDL_FINGERMOTION:
      if (static_cast<long long>(e.tfinger.fingerId) != _finger) break;
      PointerMove(e.tfinger.x * _drawableWidth, (1.0f - e.tfinger.y) * _drawableHeight);
      break;
    case SDL_FINGERUP:
      if (static_cast<long long>(e.tfinger.fingerId) != _finger) break;
      PointerUp(e.tfinger.x * _drawableWidth, (1.0f - e.tfinger.y) * _drawableHeight);
      _finger = -1;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const KeyCode k = MapKey(e.key.keysym.sym);
      if (k == KeyCode::None) break;
      // Typing into an overlay field does not reach the game; the toggle keys always do.
      if (e.type == SDL_KEYDOWN && DebugOverlay::wantsKeyboard() && !IsOverlayToggle(k)) break;
      if (e.type == SDL_KEYDOWN) Input::InjectKeyDown(k);
      else Input::InjectKeyUp(k);
      break;
    }
    case SDL_TEXTINPUT:
      // Typed characters for the UI's input fields (UTF-8).
      if (!DebugOverlay::wantsKeyboard()) Input::InjectText(e.text.text);
      break;
    default: break;
  }
}

bool Window::PumpEvents() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (_imgui) {
      DebugOverlay::EnsureContext();
      ImGui_ImplSDL2_ProcessEvent(&e);
    }
    if (e.type == SDL_QUIT) open = false;
    // SDL sends its quit event when the last window closes, so with other windows open this is the
    // event that counts. Events queued behind it are still handled.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
        e.window.windowID == SDL_GetWindowID(_window))
      open = false;
    HandleEvent(e);
  }
  return open;
}

void Window::Present() { SDL_GL_SwapWindow(_window); }

}  // namespace engine
