#pragma once
// The debug options panel drawn with Dear ImGui: a window with one tab per group, a button
// per action and an integer field per property. DrawImGui is called between ImGui::NewFrame
// and ImGui::Render by whoever owns the ImGui frame (the windowed renderer).

#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "platform/debug/DebugOptionsPanel.h"

namespace platform {

class DesktopDebugOptionsPanel final : public DebugOptionsPanel {
 public:
  static constexpr const char* WINDOW_TITLE = "Debug options";

  void DrawImGui();

  // Screen rectangle (ImGui pixels, origin top-left) of an option's control as last drawn;
  // lets scripted input and tests press it.
  std::optional<engine::Rect> lastDrawnRect(const std::string& tab, const std::string& name) const;

 protected:
  void OnOpened() override { _selectTab = true; }

 private:
  bool _selectTab = false;  // make currentTab() the selected tab on the next draw
  std::map<std::string, engine::Rect> _rects;  // "tab/name" -> rectangle
};

}  // namespace platform
