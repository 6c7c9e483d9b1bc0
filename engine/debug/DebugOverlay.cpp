/*
 * Keeps a list of titled draw functions and runs them as ImGui windows once per BuildFrame while
 * visible. The state sits in one function-local static, and the ImGui context is made the first
 * time it is needed. Draw functions may change the list during the walk, so removal empties an
 * entry and the erase waits until the walk has ended.
 */
#include "engine/debug/DebugOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// BuildFrame joins title and id with ##, which ImGui hides but hashes, so two windows titled Level
// with ids 1 and 2 stay separate.
struct OverlayWindow {
  int id;
  std::string title;
  DebugOverlay::DrawFunction draw;
};

struct OverlayState {
  std::vector<OverlayWindow> windows;
  int nextId = 1;
  bool visible = false;
  bool building = false;
  uint64_t builtFrames = 0;
  std::function<void()> platformNewFrame;
  ImGuiContext* context = nullptr;
};

OverlayState& S() {
  static OverlayState s;
  return s;
}

}  // namespace

ImGuiContext* DebugOverlay::EnsureContext() {
  auto& s = S();
  if (!s.context) {
    IMGUI_CHECKVERSION();
    s.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the executable
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.92f;
  }
  ImGui::SetCurrentContext(s.context);
  return s.context;
}

int DebugOverlay::AddWindow(const std::string& title, DrawFunction draw) {
  auto& s = S();
  const int id = s.nextId++;
  s.windows.push_back(OverlayWindow{id, title, std::move(draw)});
  return id;
}

void DebugOverlay::RemoveWindow(int id) {
  auto& w = S().windows;
  // While building, the walk below skips emptied entries; they are compacted afterwards.
  for (auto& win : w)
    if (win.id == id) win.draw = nullptr;
  if (!S().building) std::erase_if(w, [](const OverlayWindow& x) { return !x.draw; });
}

size_t DebugOverlay::windowCount() {
  return static_cast<size_t>(std::count_if(S().windows.begin(), S().windows.end(), [](const OverlayWindow& w) { return w.draw != nullptr; }));
}

bool DebugOverlay::visible() { return S().visible; }
void DebugOverlay::SetVisible(bool visible) { S().visible = visible; }
void DebugOverlay::Toggle() { S().visible = !S().visible; }
uint64_t DebugOverlay::builtFrames() { return S().builtFrames; }

bool DebugOverlay::wantsPointer() {
  // ImGui refreshes its capture flags in NewFrame, which does not run while hidden, so a stale
  // flag must not be read.
  if (!S().visible || !S().context) return false;
  ImGui::SetCurrentContext(S().context);
  return ImGui::GetIO().WantCaptureMouse;
}

bool DebugOverlay::wantsKeyboard() {
  if (!S().visible || !S().context) return false;
  ImGui::SetCurrentContext(S().context);
  return ImGui::GetIO().WantCaptureKeyboard;
}

void DebugOverlay::SetPlatformNewFrame(std::function<void()> newFrame) { S().platformNewFrame = std::move(newFrame); }

void DebugOverlay::HandleToggleKeys() {
  if (Input::GetKeyDown(KeyCode::BackQuote) || Input::GetKeyDown(KeyCode::F1)) Toggle();
}

ImDrawData* DebugOverlay::BuildFrame(float unscaledDeltaTime) {
  auto& s = S();
  if (!s.visible) return nullptr;
  EnsureContext();
  ImGuiIO& io = ImGui::GetIO();
  // NewFrame needs a built font atlas. Asking for the pixels builds it; the pixels themselves go
  // unused here.
  if (!io.Fonts->IsBuilt()) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  if (s.platformNewFrame) {
    s.platformNewFrame();
  } else {
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    const Vec2 p = Input::mousePosition();
    // On a screen 720 high, an Input y of 700 becomes 20.
    io.MousePos = ImVec2(p.x, static_cast<float>(Screen::height()) - p.y);  // ImGui's origin is top-left
    io.MouseDown[0] = Input::GetMouseButton(0);
  }
  // ImGui requires a positive time step, so a zero or negative one counts as a sixtieth of a
  // second.
  io.DeltaTime = unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 1.0f / 60.0f;

  ImGui::NewFrame();
  s.building = true;
  float y = 10.0f;
  // Indexed, with the size read on each pass: a window added by a draw function may reallocate the
  // vector, and is itself drawn in this same frame.
  for (size_t i = 0; i < s.windows.size(); ++i) {
    if (!s.windows[i].draw) continue;
    ImGui::SetNextWindowPos(ImVec2(10.0f, y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300.0f, 0.0f), ImGuiCond_FirstUseEver);
    y += 40.0f;
    // Copies: a draw function may add or remove windows.
    const std::string title = s.windows[i].title + "##" + std::to_string(s.windows[i].id);
    const DrawFunction draw = s.windows[i].draw;
    if (ImGui::Begin(title.c_str())) {
      try {
        draw();
      } catch (const std::exception& e) {
        Log::Exception("debug overlay window '{}': {}", s.windows[i].title, e.what());
      }
    }
    // ImGui wants End after Begin even when Begin returned false, and the catch above lets a draw
    // function that throws a std::exception still get here.
    ImGui::End();
  }
  s.building = false;
  std::erase_if(s.windows, [](const OverlayWindow& x) { return !x.draw; });
  ImGui::Render();
  ++s.builtFrames;
  return ImGui::GetDrawData();
}

void DebugOverlay::Reset() {
  auto& s = S();
  // nextId keeps counting, so an id from before the reset cannot remove a later window.
  s.windows.clear();
  s.visible = false;
}

}  // namespace engine
