#pragma once
// Draws the desktop ad service's screens into a UI draw list: the full-screen ad
// ("ADVERTISEMENT", the placement, a countdown, a progress bar and a close button) and the
// banner strip. The layout is shared with the close button's hit test.

#include <string>

#include "engine/core/Math.h"
#include "platform/ads/PublisherFacade.h"

namespace engine {
class UiDrawList;
}

namespace platform {

class AdOverlay;

struct AdOverlayLayout {
  engine::Rect screen;
  engine::Rect closeButton;
  engine::Rect progressTrack;
  float titleCell = 4;  // pixels per block-font cell
  float textCell = 2;
  float countdownCell = 8;

  // Pixels, origin bottom-left.
  static AdOverlayLayout Compute(int screenWidth, int screenHeight);
};

struct BannerLayout {
  engine::Rect area;
  // The standard banner is 320 x 50 density-independent pixels (160 per inch), never wider
  // than the screen.
  static BannerLayout Compute(BannerSize size, BannerPosition position, int screenWidth, int screenHeight,
                              float dpi);
};

class AdOverlayView {
 public:
  // Appends the full-screen ad; nothing while the overlay is hidden.
  static void DrawOverlay(engine::UiDrawList& list, const AdOverlay& overlay, const AdOverlayLayout& layout);
  static void DrawBanner(engine::UiDrawList& list, const std::string& placement, const BannerLayout& layout);
};

}  // namespace platform
