#pragma once
// Root of a user interface drawn over the 3D view. A root canvas sizes its RectTransform to
// the screen: with ScaleWithScreenSize the canvas keeps the reference resolution's units and
// scales them to the window, matching the width (0), the height (1) or a blend (geometric
// mean in between). Canvases draw in sortingOrder, lowest first; a canvas nested under
// another draws as part of it.

#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay };
enum class ScaleMode { ScaleWithScreenSize, ConstantPixelSize };

class Canvas : public UiBehaviour {
  PLIMSETT_COMPONENT(Canvas)

 public:
  static constexpr float REFERENCE_WIDTH = 1080.0f;
  static constexpr float REFERENCE_HEIGHT = 1920.0f;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
  float matchWidthOrHeight = 1.0f;  // [0, 1]: 0 matches the width, 1 the height
  float scaleFactor = 1.0f;         // screen pixels per unit with ConstantPixelSize

  // True when no enabled canvas is above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Screen pixels per canvas unit for the current screen.
  float currentScaleFactor() const;
  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);
  // Sizes, places and scales a root canvas's element over the whole screen.
  void FitToScreen();

  // Enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& enabledCanvases();

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnUiEnable() override;
  void OnUiDisable() override;
};

}  // namespace engine::ui

PLIMSETT_ENUM_NAMES(engine::ui::RenderMode, {engine::ui::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"})
PLIMSETT_ENUM_NAMES(engine::ui::ScaleMode, {engine::ui::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
                    {engine::ui::ScaleMode::ConstantPixelSize, "ConstantPixelSize"})
