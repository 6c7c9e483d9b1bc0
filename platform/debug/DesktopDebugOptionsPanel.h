#pragma once
// The debug options panel drawn with Dear ImGui: a window with one tab per group, a button
// per action and an integer field per property. While open it is a window of the engine's
// developer overlay (engine::DebugOverlay), which Open makes visible. DrawImGui draws it as
// a window of its own into an ImGui frame someone else runs.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "platform/debug/DebugOptionsPanel.h"

namespace platform {

class DesktopDebugOptionsPanel final : public DebugOptionsPanel {
 public:
  static constexpr const char* WINDOW_TITLE = "Debug options";

  ~DesktopDebugOptionsPanel() override;

  // A whole window: ImGui::Begin, the contents, ImGui::End.
  void DrawImGui();
  // The tabs and options, inside a window begun by the caller.
  void DrawContents();

  // Screen rectangle (ImGui pixels, origin top-left) of an option's control as last drawn;
  // lets scripted input and tests press it.
  std::optional<engine::Rect> lastDrawnRect(const std::string& tab, const std::string& name) const;

 protected:
  void OnOpened() override;
  void OnClosed() override;

 private:
  bool _selectTab = false;
  bool _closeRequested = false;  // the Close button was pressed during drawing
  bool _place = false;           // put the window in place on the next draw
  int _overlayWindow = 0;        // id in the developer overlay while open  // make currentTab() the selected tab on the next draw
  std::map<std::string, engine::Rect> _rects;  // "tab/name" -> rectangle
};

}  // namespace platform
