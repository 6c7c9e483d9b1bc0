/*
 * Moves an element inward from the top or bottom edge of the screen. Start() launches Apply(),
 * which measures both strips against the UI's canvas unless that was done, then shifts the element
 * by the strip on its side. The heights are static and shared by all instances until
 * SafeAreaSizesLifetime, when constructed, resets them.
 */
#include "game/ui/SafeAreaOffset.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UI.h"

namespace game {

void SafeAreaOffset::VisitFields(engine::FieldVisitor& v) {
  v("rt", _rt);
  v("side", _side);
  v("compensate", _compensate);
}

void SafeAreaOffset::ResetSharedSizes() {
  InitializedSize = false;
  TopUnsafeHeight = 0.0f;
  BottomUnsafeHeight = 0.0f;
}

bool SafeAreaOffset::MeasureSharedSizes() {
  UI* ui = UI::Instance();
  auto* rect = ui ? dynamic_cast<engine::ui::RectTransform*>(ui->transform()) : nullptr;
  const float screenHeight = static_cast<float>(engine::Screen::height());
  if (!rect || screenHeight <= 0.0f) return false;
  const engine::Rect safe = engine::Screen::safeArea();
  // Converts pixels to canvas units. A canvas 1000 high on a 2000-pixel screen gives 0.5; a safe
  // area at y = 60 with height 1840 then leaves 50 on top and 30 below.
  const float s = rect->rect().height / screenHeight;
  TopUnsafeHeight = s * (screenHeight - safe.height - safe.y);
  BottomUnsafeHeight = s * safe.y;
  InitializedSize = true;
  return true;
}

void SafeAreaOffset::Start() { engine::StartSequence(*this, Apply()); }

engine::Task SafeAreaOffset::Apply() {
  if (!InitializedSize) {
    // Another instance may measure during this frame, so the flag is tested again afterwards.
    co_await engine::NextFrame();
    // With no panel manager there is nothing to measure the canvas by: leave the element.
    if (!InitializedSize && !MeasureSharedSizes()) {
      engine::Log::Warning("SafeAreaOffset on '{}': no panel manager to measure the safe area", gameObject()->path());
      co_return;
    }
  }
  if (!_rt) co_return;
  float offset = 0.0f;
  if (_side == ScreenSide::Bottom) {
    offset = BottomUnsafeHeight > _compensate ? BottomUnsafeHeight - _compensate : BottomUnsafeHeight;
  } else {
    offset = -(TopUnsafeHeight > _compensate ? TopUnsafeHeight - _compensate : TopUnsafeHeight);
  }
  // Added to the present position, so a second run on the same element would shift it twice.
  _rt->SetAnchoredPosition(_rt->anchoredPosition() + engine::Vec2(0.0f, offset));
}

namespace {
// The strips belong to one run's screen.
class SafeAreaSizesLifetime final : public engine::EngineSystem {
 public:
  SafeAreaSizesLifetime() { SafeAreaOffset::ResetSharedSizes(); }
  const char* SystemName() const override { return "SafeAreaSizes"; }
};
}  // namespace

PLIMSETT_REGISTER_SYSTEM(SafeAreaSizesLifetime, 610)
PLIMSETT_REGISTER_COMPONENT(SafeAreaOffset)

}  // namespace game
