#pragma once
// Input facade. The primary pointer is mouse button 0 or the first touch; positions are
// pixels with the origin at the bottom-left of the screen. Events come from the window
// (SDL), from a script file, or from code (tests, the bot) and are applied once per frame
// when input is sampled, so a press and a release in one frame are seen on two frames.

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input {
 public:
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vec2 mousePosition();  // pixels, origin bottom-left
  static int touchCount();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  // Text typed this frame (UTF-8), from the window's text input or a script; input fields read it.
  static const std::string& inputString();

  // Event sources.
  static void InjectPointerDown(Vec2 pixel);
  static void InjectPointerMove(Vec2 pixel);
  static void InjectPointerUp(Vec2 pixel);
  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
  static void InjectText(const std::string& utf8);

  // Finds a named UI object's screen point for scripted clicks; the UI registers it.
  // Returns nothing while the object is missing or cannot take a click.
  using NamedPointResolver = std::function<std::optional<Vec2>(const std::string& name)>;
  static void SetNamedPointResolver(NamedPointResolver resolver);
  static std::optional<Vec2> ResolveNamedPoint(const std::string& name);

  // Engine use: applies queued events (stage 3 of the frame).
  static void Sample();
  static void Reset();
  static size_t pendingEventCount();
};

}  // namespace engine
