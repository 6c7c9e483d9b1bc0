#pragma once
// The desktop window (SDL2): a portrait, resizable, high-DPI aware window with a GL context.
// It feeds engine::Input (mouse button 0 and the first touch are the primary pointer; keys
// map to KeyCode), keeps engine::Screen at the drawable size in pixels, and hands the debug
// overlay its events.
//
// OpenOffscreen makes the same kind of context with no display at all (SDL's offscreen
// video driver: Mesa gives a real GL context without an X server) for headless screenshots.
//
// Focus and minimising are reported to Application::OnWindowEvent (the game pauses in the
// background, as a phone app does); scripted window events are pushed into SDL's own event
// queue, so they take the same way as the real ones.

#include <memory>
#include <string>

#include "engine/render/Image.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class GLRenderer;

struct WindowOptions {
  std::string title = "Plimsett";
  int width = 540;   // points (pixels on a normal-density screen)
  int height = 960;
  bool resizable = true;
  bool hidden = false;
  bool vsync = true;
  // An OpenGL ES 3.0 context instead of desktop GL 3.3 core.
  bool gles = false;
};

class Window {
 public:
  // Null with `error` set when no display or no GL context can be had.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  // A hidden window on the offscreen driver: a GL context and a drawable, no display.
  static std::unique_ptr<Window> OpenOffscreen(int width, int height, bool gles, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event; false once the window was closed.
  bool PumpEvents();
  void Present();
  // A renderer on this window's context.
  std::unique_ptr<GLRenderer> CreateRenderer(std::string& error);
  // The picture the desktop shows for the window (title bar, task bar).
  void SetIcon(const Image& icon);

  // Size in window points (what WindowOptions takes), for remembering it.
  void GetSize(int& width, int& height) const;
  bool isMinimised() const { return _minimised; }
  int drawableWidth() const { return _drawableWidth; }
  int drawableHeight() const { return _drawableHeight; }
  const std::string& videoDriver() const { return _driver; }
  bool isGles() const { return _gles; }
  SDL_Window* sdlWindow() const { return _window; }

 private:
  Window() = default;
  bool Create(const WindowOptions& options, bool offscreen, std::string& error);
  void RefreshSize();
  void HandleEvent(const SDL_Event& e);
  void PointerDown(float x, float y);
  void PointerMove(float x, float y);
  void PointerUp(float x, float y);

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _gles = false;
  bool _offscreen = false;
  bool _imgui = false;
  std::string _driver;
  int _drawableWidth = 0, _drawableHeight = 0;
  float _scaleX = 1.0f, _scaleY = 1.0f;  // drawable pixels per window point
  bool _pointerToGame = false;  // the press went to the game (not to the debug overlay)
  long long _finger = -1;       // the touch that is the primary pointer
  float _lastX = 0.0f, _lastY = 0.0f;
  bool _minimised = false;
};

}  // namespace engine
