#pragma once
// The screen in pixels; the window sets it, tests set it directly.

#include "engine/core/Math.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // The part of the screen free of notches and rounded corners, in pixels from the bottom-left.
  static Rect safeArea();
  static void SetResolution(int width, int height, float dpi = 160.0f);
  // Sets a safe area; resetting (no argument) makes it the full screen again.
  static void SetSafeArea(const Rect& area);
  static void ResetSafeArea();
};

}  // namespace engine
