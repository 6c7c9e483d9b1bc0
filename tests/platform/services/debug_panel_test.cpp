/*
 * Checks the debug options at three levels. The model tests list, read, write and run options by
 * tab and name without drawing. The next tests draw the desktop panel with Dear ImGui frames that
 * have no window, and click on the rectangle the panel last recorded for an option. The last
 * fixture runs the same panel inside the engine, where opening it registers an overlay window and
 * pointer input comes from the engine. Sheet supplies the options and records what was changed or
 * run.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/Input.h"
#include "platform/Services.h"
#include "platform/debug/DesktopDebugOptionsPanel.h"
#include "platform/testing/RecordingDeviceServices.h"
#include "tests/support/EngineFixture.h"

namespace {

// AddTo registers closures that hold this, so a Sheet must stay in place and alive for as long as
// its options may be called.
struct Sheet {
  int coins = 100;
  int bucks = 5;
  std::vector<std::string> actions;

  void AddTo(platform::DebugOptionsModel& m) {
    m.AddAction("Options", "NextLevel", [this] { actions.push_back("NextLevel"); });
    m.AddAction("Options", "PrevLevel", [this] { actions.push_back("PrevLevel"); });
    m.AddIntProperty("Options", "AddCoins", [this] { return coins; }, [this](int v) { coins = v; });
    m.AddIntProperty("Cheats", "AddBucks", [this] { return bucks; }, [this](int v) { bucks = v; });
    // Leaving out the setter is what makes the property read-only: SetInt on it returns false and
    // the value stays 7.
    m.AddIntProperty("Cheats", "Frame", [] { return 7; });  // read-only
  }
};

TEST(DebugOptionsModel, ListsOptionsUnderTabsAndReadsWritesAndRuns) {
  platform::DebugOptionsModel model;
  Sheet sheet;
  sheet.AddTo(model);
  ASSERT_EQ(model.tabs().size(), 2u);
  EXPECT_EQ(model.tabs()[0].name, "Options");
  EXPECT_EQ(model.tabs()[0].options.size(), 3u);

  EXPECT_TRUE(model.Invoke("Options", "NextLevel"));
  EXPECT_FALSE(model.Invoke("Options", "AddCoins"));  // a property, not an action
  // An option is found by tab and name together, so the right name under the wrong tab does not
  // run.
  EXPECT_FALSE(model.Invoke("Cheats", "NextLevel"));  // another tab
  EXPECT_EQ(sheet.actions, (std::vector<std::string>{"NextLevel"}));

  EXPECT_EQ(model.GetInt("Options", "AddCoins"), 100);
  EXPECT_TRUE(model.SetInt("Options", "AddCoins", 250));
  EXPECT_EQ(sheet.coins, 250);
  EXPECT_FALSE(model.SetInt("Cheats", "Frame", 1));
  EXPECT_EQ(model.GetInt("Cheats", "Frame"), 7);
  EXPECT_FALSE(model.GetInt("Cheats", "Missing").has_value());

  // Adding a name again replaces it in place; removing the last option removes the tab.
  model.AddAction("Options", "NextLevel", [&] { sheet.actions.push_back("replaced"); });
  EXPECT_EQ(model.tabs()[0].options[0].name, "NextLevel");
  model.Invoke("Options", "NextLevel");
  EXPECT_EQ(sheet.actions.back(), "replaced");
  EXPECT_TRUE(model.Remove("Cheats", "AddBucks"));
  EXPECT_TRUE(model.Remove("Cheats", "Frame"));
  EXPECT_EQ(model.tabs().size(), 1u);
}

TEST(DebugOptionsModel, AnActionMayChangeTheModelWhileRunning) {
  platform::DebugOptionsModel model;
  // The action removes the entry that holds its own function. Invoke must keep that function alive
  // until it returns, and the tab disappears with its last option.
  model.AddAction("Options", "Once", [&] { model.Remove("Options", "Once"); });
  EXPECT_TRUE(model.Invoke("Options", "Once"));
  EXPECT_TRUE(model.tabs().empty());
}

TEST(DebugOptionsPanel, OpensOnTheAskedTabOrTheFirst) {
  platform::testing::RecordingDebugOptionsPanel panel;
  Sheet sheet;
  sheet.AddTo(panel.options());
  panel.Open("Cheats");
  EXPECT_TRUE(panel.IsOpen());
  panel.Open("Nope");
  panel.Open();
  panel.Close();
  panel.Close();
  // Nope is not a tab and the third call names none, so both open on the first tab, Options. The
  // second Close finds the panel closed already and is not counted.
  EXPECT_EQ(panel.openedOn, (std::vector<std::string>{"Cheats", "Options", "Options"}));
  EXPECT_EQ(panel.closeCalls, 1);
  EXPECT_FALSE(panel.IsOpen());
}

// Runs Dear ImGui without a window: frames are built and rendered to draw data only.
class ImGuiFrames {
 public:
  // Remembers the context that was current, which may be null, so that the destructor can put it
  // back.
  ImGuiFrames() : _previous(ImGui::GetCurrentContext()) {
    _context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800, 600);
    // Without a file name ImGui neither loads nor saves window positions, so one run cannot affect
    // the layout of the next.
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Builds the font atlas, which ImGui needs before NewFrame. A renderer backend normally asks
    // for it, but none is present here; the pixels themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~ImGuiFrames() {
    ImGui::DestroyContext(_context);
    ImGui::SetCurrentContext(_previous);
    // The overlay is global state, and opening a panel adds a window to it, so it is cleared along
    // with the context.
    engine::DebugOverlay::Reset();
  }
  // The default mouse position of -1, -1 lies outside the display, so nothing is hovered in a
  // plain frame.
  void Frame(platform::DesktopDebugOptionsPanel& panel, ImVec2 mouse = {-1, -1}, bool down = false) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60;
    io.MousePos = mouse;
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    panel.DrawImGui();
    ImGui::Render();
  }
  // A press and a release at the centre of a rectangle.
  void Click(platform::DesktopDebugOptionsPanel& panel, const engine::Rect& r) {
    const ImVec2 at(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // The first frame only hovers, the second presses and the third releases. An ImGui button
    // normally reacts to the release while the pointer is still on it, so a single frame would not
    // run the action.
    Frame(panel, at, false);
    Frame(panel, at, true);
    Frame(panel, at, false);
  }

 private:
  ImGuiContext* _previous;
  ImGuiContext* _context;
};

TEST(DesktopDebugOptionsPanel, DrawsTabsAndAClickRunsTheAction) {
  ImGuiFrames imgui;
  platform::DesktopDebugOptionsPanel panel;
  Sheet sheet;
  sheet.AddTo(panel.options());
  imgui.Frame(panel);
  EXPECT_FALSE(panel.lastDrawnRect("Options", "NextLevel"));  // closed: nothing drawn

  panel.Open("Options");
  // Two frames are drawn because ImGui may apply a tab selection or window layout one frame after
  // it was requested.
  imgui.Frame(panel);
  imgui.Frame(panel);
  EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
  const auto next = panel.lastDrawnRect("Options", "NextLevel");
  ASSERT_TRUE(next);
  EXPECT_TRUE(panel.lastDrawnRect("Options", "AddCoins"));
  EXPECT_FALSE(panel.lastDrawnRect("Cheats", "AddBucks"));  // another tab

  imgui.Click(panel, *next);
  EXPECT_EQ(sheet.actions, (std::vector<std::string>{"NextLevel"}));

  panel.Open("Cheats");
  imgui.Frame(panel);
  imgui.Frame(panel);
  EXPECT_EQ(panel.currentTab(), "Cheats");
  EXPECT_TRUE(panel.lastDrawnRect("Cheats", "AddBucks"));
}

class DebugPanelInEngine : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // Panel and overlay state are cleared while the engine still runs; the base fixture is torn
    // down last.
    platform::Services::Reset();
    engine::DebugOverlay::Reset();
    EngineTest::TearDown();
  }
  // Presses the pointer at an ImGui rectangle (origin top-left) and lets the overlay see it.
  void Click(const engine::Rect& r) {
    // ImGui measures y from the top, engine input from the bottom, so y is flipped. On a screen
    // 600 high, a rectangle at y 100 with height 20 has its centre at 110 and is pressed at 490.
    const engine::Vec2 at{r.x + r.width * 0.5f, static_cast<float>(engine::Screen::height()) - (r.y + r.height * 0.5f)};
    engine::Input::InjectPointerMove(at);
    // Each pointer change gets its own frames, so that the overlay sees hover, press and release
    // as separate steps.
    Tick(2);
    engine::Input::InjectPointerDown(at);
    Tick(2);
    engine::Input::InjectPointerUp(at);
    Tick(2);
  }
};

TEST_F(DebugPanelInEngine, OpensAsADeveloperOverlayWindowThatTakesClicks) {
  auto& panel = dynamic_cast<platform::DesktopDebugOptionsPanel&>(platform::Services::DebugPanel());
  Sheet sheet;
  sheet.AddTo(panel.options());
  // The count is compared relative to this value because the engine may have registered overlay
  // windows of its own.
  const size_t windowsBefore = engine::DebugOverlay::windowCount();
  panel.Open("Options");
  EXPECT_TRUE(engine::DebugOverlay::visible());
  EXPECT_EQ(engine::DebugOverlay::windowCount(), windowsBefore + 1);
  Tick(3);
  const auto next = panel.lastDrawnRect("Options", "PrevLevel");
  ASSERT_TRUE(next) << "the overlay did not draw the panel";
  Click(*next);
  EXPECT_EQ(sheet.actions, (std::vector<std::string>{"PrevLevel"}));

  panel.Close();
  EXPECT_EQ(engine::DebugOverlay::windowCount(), windowsBefore);
}

}  // namespace
