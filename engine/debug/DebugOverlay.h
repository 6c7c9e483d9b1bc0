#pragma once
// The developer overlay: Dear ImGui windows drawn over the game, shown and hidden with the
// BackQuote key (or F1). Code adds a window with a function that makes ImGui calls:
//
//   _window = DebugOverlay::AddWindow("Level", [this] { ImGui::Text("enemies %d", _count); });
//   ...
//   DebugOverlay::RemoveWindow(_window);   // in OnDestroy: remove exactly what was added
//
// The functions run inside ImGui::Begin/End of their window while the overlay is visible,
// once a frame during rendering. In a window the pointer over an overlay window is kept
// from the game; headless, the overlay reads the engine's pointer (scripts can drive it).

#include <functional>
#include <string>

struct ImDrawData;
struct ImGuiContext;

namespace engine {

class DebugOverlay {
 public:
  using DrawFunction = std::function<void()>;
  // Returns an id (> 0) for RemoveWindow. Windows show in the order they were added.
  static int AddWindow(const std::string& title, DrawFunction draw);
  static void RemoveWindow(int id);
  static size_t windowCount();

  static bool visible();
  static void SetVisible(bool visible);
  static void Toggle();
  // The overlay is visible and has the pointer (over one of its windows, or dragging one).
  static bool wantsPointer();
  static bool wantsKeyboard();
  // Frames the overlay has built since start (tests).
  static uint64_t builtFrames();

  // Window use: the platform's per-frame step (display size, mouse, keys). Without one the
  // overlay sizes itself to Screen and reads the pointer from Input.
  static void SetPlatformNewFrame(std::function<void()> newFrame);
  static ImGuiContext* EnsureContext();

  // Engine use.
  static void HandleToggleKeys();
  // Builds this frame's windows; null while hidden.
  static ImDrawData* BuildFrame(float unscaledDeltaTime);
  // Drops every window and hides the overlay (a new engine run).
  static void Reset();
};

}  // namespace engine
