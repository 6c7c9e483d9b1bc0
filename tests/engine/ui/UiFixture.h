#pragma once
// A headless engine with a screen of a chosen size, and functions that build UI trees and
// press, drag and release the pointer.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

class UiTest : public testing_support::EngineTest {
 public:
  // An image with a button and a click counter.
  struct ClickableButton {
    engine::ui::RectTransform* rect;
    engine::ui::Button* button;
    int* clicks;
  };

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetScreen(1080, 1920);
  }
  void TearDown() override {
    engine::Screen::ResetSafeArea();
    engine::Screen::SetResolution(540, 960);
    EngineTest::TearDown();
  }

  static void SetScreen(int w, int h) { engine::Screen::SetResolution(w, h); }

  // A root canvas (reference 1080x1920, matching the height).
  engine::ui::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* go = engine::GameObject::Create(name);
    go->ReplaceTransform<engine::ui::RectTransform>();
    auto* c = go->AddComponent<engine::ui::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }

  // An element under `parent`, anchored at its centre, `size` units big, at `position`.
  static engine::ui::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vec2 size,
                                             engine::Vec2 position = {0, 0}) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = go->ReplaceTransform<engine::ui::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }
  static engine::ui::RectTransform* MakeStretched(const std::string& name, engine::Transform* parent) {
    auto* rt = MakeRect(name, parent, {0, 0});
    rt->StretchToParent();
    return rt;
  }

  ClickableButton MakeButton(const std::string& name, engine::Transform* parent, engine::Vec2 size,
                             engine::Vec2 position = {0, 0}) {
    auto* rt = MakeRect(name, parent, size, position);
    rt->gameObject()->AddComponent<engine::ui::Image>();
    auto* b = rt->gameObject()->AddComponent<engine::ui::Button>();
    int* counter = &_clickCounters[_nextCounter++ % 16];
    *counter = 0;
    b->onClick.Subscribe([counter] { ++*counter; });
    return {rt, b, counter};
  }

  // Pointer input: each event is sampled on its own frame.
  void Down(engine::Vec2 p) {
    engine::Input::InjectPointerDown(p);
    Tick();
  }
  void MoveTo(engine::Vec2 p) {
    engine::Input::InjectPointerMove(p);
    Tick();
  }
  void Up(engine::Vec2 p) {
    engine::Input::InjectPointerUp(p);
    Tick();
  }
  void Tap(engine::Vec2 p) {
    Down(p);
    Up(p);
  }
  // Press at `from`, move to `to` in `steps` frames, release there.
  void DragPointer(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
    Down(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    Up(to);
  }

  static engine::Vec2 CenterOf(const engine::ui::RectTransform* rt) { return rt->worldCenter(); }

 private:
  int _clickCounters[16] = {};
  int _nextCounter = 0;
};

}  // namespace ui_test
