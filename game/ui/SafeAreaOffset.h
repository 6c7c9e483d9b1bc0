#pragma once
// Moves an element clear of the unsafe strips of the screen (notch on top, gesture bar at
// the bottom). The strips' heights in canvas units are measured once per run, by whichever
// instance starts first, and shared (the banner reads the bottom one).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldVisitor.h"
#include "engine/tasks/Task.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

enum class ScreenSide : int { Top = 0, Bottom = 1 };

class SafeAreaOffset : public engine::Component {
  PLIMSETT_COMPONENT(SafeAreaOffset)

 public:
  static inline bool InitializedSize = false;
  static inline float TopUnsafeHeight = 0.0f;     // canvas units
  static inline float BottomUnsafeHeight = 0.0f;  // canvas units

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;

  // Forgets the measured strips (a new run on another screen).
  static void ResetSharedSizes();
  // Measures the strips now unless that was done; false when there is nothing to measure by.
  static bool EnsureSharedSizes() { return InitializedSize || MeasureSharedSizes(); }

 private:
  engine::Task Apply();
  static bool MeasureSharedSizes();

  engine::Ref<engine::ui::RectTransform> _rt;  // "rt"
  ScreenSide _side = ScreenSide::Top;
  float _compensate = 0.0f;  // canvas units kept of the offset
};

}  // namespace game

PLIMSETT_ENUM_NAMES(game::ScreenSide, {game::ScreenSide::Top, "Top"}, {game::ScreenSide::Bottom, "Bottom"})
