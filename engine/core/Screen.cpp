/*
 * Keeps size, density and an optional safe area in one shared state. Without a custom area the
 * safe area is computed from the current size on each call, so it follows SetResolution; a custom
 * one stays as set until it is reset.
 */
#include "engine/core/Screen.h"

namespace engine {

namespace {
struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 160.0f;
  bool customSafeArea = false;
  Rect safeArea{};
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }

Rect Screen::safeArea() {
  if (S().customSafeArea) return S().safeArea;
  return Rect{0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}

void Screen::SetResolution(int width, int height, float dpi) {
  // At least one pixel, so neither dimension reads as zero or negative.
  S().width = width > 0 ? width : 1;
  S().height = height > 0 ? height : 1;
  S().dpi = dpi;
}

void Screen::SetSafeArea(const Rect& area) {
  S().customSafeArea = true;
  S().safeArea = area;
}

void Screen::ResetSafeArea() { S().customSafeArea = false; }

}  // namespace engine
