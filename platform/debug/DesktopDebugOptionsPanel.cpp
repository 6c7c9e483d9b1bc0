#include "platform/debug/DesktopDebugOptionsPanel.h"

#include <imgui.h>

#include "engine/debug/DebugOverlay.h"

#include <functional>

namespace platform {

namespace {
std::string Key(const std::string& tab, const std::string& name) { return tab + "/" + name; }
}  // namespace

std::optional<engine::Rect> DesktopDebugOptionsPanel::lastDrawnRect(const std::string& tab,
                                                                    const std::string& name) const {
  const auto it = _rects.find(Key(tab, name));
  if (it == _rects.end()) return std::nullopt;
  return it->second;
}

DesktopDebugOptionsPanel::~DesktopDebugOptionsPanel() {
  if (_overlayWindow) engine::DebugOverlay::RemoveWindow(_overlayWindow);
}

void DesktopDebugOptionsPanel::OnOpened() {
  _selectTab = true;
  _place = true;  // a new overlay window: placed on its first draw
  // Added again on every open: a new engine run clears the overlay's windows.
  if (_overlayWindow) engine::DebugOverlay::RemoveWindow(_overlayWindow);
  _overlayWindow = engine::DebugOverlay::AddWindow(WINDOW_TITLE, [this] { DrawContents(); });
  engine::DebugOverlay::SetVisible(true);
}

void DesktopDebugOptionsPanel::OnClosed() {
  if (_overlayWindow) engine::DebugOverlay::RemoveWindow(_overlayWindow);
  _overlayWindow = 0;
  _rects.clear();
}

void DesktopDebugOptionsPanel::DrawImGui() {
  if (!IsOpen()) return;
  bool open = true;
  ImGui::SetNextWindowPos(ImVec2(20, 20), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(360, 420), ImGuiCond_FirstUseEver);
  if (ImGui::Begin(WINDOW_TITLE, &open)) DrawContents();
  ImGui::End();
  if (!open) Close();
}

void DesktopDebugOptionsPanel::DrawContents() {
  if (!IsOpen()) return;
  // Opened in the lower half of the screen: the overlay's other windows and the game's debug
  // widget sit in the upper half. Moved by hand, it stays put until it is opened again.
  if (_place) ImGui::SetWindowPos(ImVec2(10.0f, ImGui::GetIO().DisplaySize.y * 0.5f));
  _place = false;
  // Options run after drawing: an action may change the option lists being walked.
  std::function<void()> deferred;
  _rects.clear();
  if (ImGui::Button("Close")) _closeRequested = true;
  if (options().tabs().empty()) ImGui::TextUnformatted("No debug options.");
  if (ImGui::BeginTabBar("tabs")) {
    for (const auto& tab : options().tabs()) {
      const ImGuiTabItemFlags flags = _selectTab && tab.name == currentTab() ? ImGuiTabItemFlags_SetSelected : 0;
      if (!ImGui::BeginTabItem(tab.name.c_str(), nullptr, flags)) continue;
      if (!_selectTab) SetCurrentTab(tab.name);
      for (const auto& option : tab.options) {
        ImGui::PushID(option.name.c_str());
        if (option.kind == DebugOptionKind::Action) {
          if (ImGui::Button(option.name.c_str(), ImVec2(-1.0f, 0.0f)))
            deferred = [this, t = tab.name, n = option.name] { options().Invoke(t, n); };
        } else {
          int value = option.get();
          if (!option.set) ImGui::BeginDisabled();
          if (ImGui::InputInt(option.name.c_str(), &value) && option.set)
            deferred = [this, t = tab.name, n = option.name, value] { options().SetInt(t, n, value); };
          if (!option.set) ImGui::EndDisabled();
        }
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        _rects[Key(tab.name, option.name)] = engine::Rect{min.x, min.y, max.x - min.x, max.y - min.y};
        ImGui::PopID();
      }
      ImGui::EndTabItem();
    }
    ImGui::EndTabBar();
  }
  _selectTab = false;
  if (deferred) deferred();
  if (_closeRequested) {
    _closeRequested = false;
    Close();
  }
}

}  // namespace platform
