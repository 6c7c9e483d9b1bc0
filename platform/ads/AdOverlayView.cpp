/*
 * Lays out and draws the ad screens as plain coloured quads, with no state of its own. The Compute
 * functions turn a screen size into pixel rectangles and font cell sizes, and the draw functions
 * take that layout together with the ad's current state or placement name. Calling Compute again
 * after a resize is up to the caller, since the draw functions trust the layout they are given.
 * Rectangles and the cross go through AddRect and AddLine, text through BlockFont.
 */
#include "platform/ads/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/UiDrawList.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/BlockFont.h"

namespace platform {

namespace {
constexpr engine::Color BACKDROP{0.06f, 0.06f, 0.09f, 1.0f};
constexpr engine::Color TITLE{1.0f, 0.84f, 0.25f, 1.0f};
constexpr engine::Color TEXT{0.85f, 0.85f, 0.9f, 1.0f};
constexpr engine::Color TRACK{0.22f, 0.22f, 0.28f, 1.0f};
constexpr engine::Color FILL{0.3f, 0.75f, 0.4f, 1.0f};
constexpr engine::Color CLOSE_WAITING{0.35f, 0.35f, 0.4f, 1.0f};  // closing now forfeits the reward
constexpr engine::Color CLOSE_READY{0.9f, 0.25f, 0.25f, 1.0f};
constexpr engine::Color BANNER_BACK{0.95f, 0.95f, 0.97f, 1.0f};
constexpr engine::Color BANNER_TEXT{0.2f, 0.2f, 0.25f, 1.0f};

// Paired by index with corners listed bottom-left, bottom-right, top-right, top-left; v runs
// downwards while pixel y runs upwards, so the bottom corners get v = 1.
const engine::Vec2 UVS[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

void AddRect(engine::UiDrawList& list, const engine::Rect& r, const engine::Color& color) {
  const engine::Vec2 corners[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  list.AddQuad(nullptr, corners, UVS, color);
}

// A bar of `thickness` pixels from a to b.
void AddLine(engine::UiDrawList& list, engine::Vec2 a, engine::Vec2 b, float thickness, const engine::Color& color) {
  engine::Vec2 d = b - a;
  // The lower bound keeps the division below defined when a and b coincide; the normal is then
  // zero and the bar has no area.
  const float len = std::max(1e-4f, std::sqrt(d.x * d.x + d.y * d.y));
  const engine::Vec2 n{-d.y / len * thickness * 0.5f, d.x / len * thickness * 0.5f};
  // n points to the left of the direction from a to b, so this order winds the same way as
  // AddRect. For a bar running right, a - n is the bottom-left corner.
  const engine::Vec2 corners[4] = {a - n, b - n, b + n, a + n};
  list.AddQuad(nullptr, corners, UVS, color);
}
}  // namespace

// Sizes below 1 are raised to 1. On 1080 x 1920 the button is 97.2 pixels with a margin of 38.88,
// and the title cell is floor(min(11.22, 23.04)) = 11, which gives 5 for text and 22 for the
// countdown. Cells are whole pixels.
AdOverlayLayout AdOverlayLayout::Compute(int screenWidth, int screenHeight) {
  const float w = static_cast<float>(std::max(1, screenWidth));
  const float h = static_cast<float>(std::max(1, screenHeight));
  const float shortSide = std::min(w, h);
  AdOverlayLayout l;
  l.screen = {0, 0, w, h};
  const float button = std::max(32.0f, shortSide * 0.09f);
  const float margin = button * 0.4f;
  l.closeButton = {w - margin - button, h - margin - button, button, button};
  l.progressTrack = {w * 0.1f, h * 0.18f, w * 0.8f, std::max(6.0f, h * 0.012f)};
  // "ADVERTISEMENT" (13 glyphs, 77 cells) takes at most 80 % of the width.
  l.titleCell = std::max(1.0f, std::floor(std::min(w * 0.8f / 77.0f, h * 0.012f)));
  l.textCell = std::max(1.0f, std::floor(l.titleCell * 0.5f));
  l.countdownCell = std::max(2.0f, std::floor(l.titleCell * 2.0f));
  return l;
}

BannerLayout BannerLayout::Compute(BannerSize /*size*/, BannerPosition position, int screenWidth, int screenHeight,
                                   float dpi) {
  // A dpi of zero or less counts as 160, so the scale is 1. At 480 dpi the scale is 3: a 960 x 150
  // banner, starting at x = 60 on a screen 1080 wide.
  const float scale = (dpi > 0 ? dpi : 160.0f) / 160.0f;
  const float w = std::min(320.0f * scale, static_cast<float>(std::max(1, screenWidth)));
  const float h = 50.0f * scale;
  const float x = (static_cast<float>(screenWidth) - w) * 0.5f;
  // y grows upwards, so the bottom banner sits at 0 and the other position is measured down from
  // the top edge.
  const float y = position == BannerPosition::Bottom ? 0.0f : static_cast<float>(screenHeight) - h;
  return BannerLayout{{x, y, w, h}};
}

void AdOverlayView::DrawOverlay(engine::UiDrawList& list, const AdOverlay& overlay, const AdOverlayLayout& l) {
  if (!overlay.isVisible()) return;
  const float w = l.screen.width;
  const float h = l.screen.height;
  AddRect(list, l.screen, BACKDROP);
  BlockFont::DrawCentered(list, "Advertisement", {w * 0.5f, h * 0.72f}, l.titleCell, TITLE);
  BlockFont::DrawCentered(list, overlay.kind() == AdKind::Rewarded ? "rewarded video" : "interstitial",
                          {w * 0.5f, h * 0.65f}, l.textCell, TEXT);
  BlockFont::DrawCentered(list, overlay.placement().empty() ? std::string("-") : overlay.placement(),
                          {w * 0.5f, h * 0.61f}, l.textCell, TEXT);

  // Chooses both the centre text and the close button's colour; a visible ad that is not finished
  // is still playing.
  const bool finished = overlay.state() == AdOverlay::State::Finished;
  if (finished) {
    BlockFont::DrawCentered(list, overlay.kind() == AdKind::Rewarded ? "reward earned" : "done",
                            {w * 0.5f, h * 0.45f}, l.textCell * 2, FILL);
  } else {
    BlockFont::DrawCentered(list, std::to_string(overlay.countdownSeconds()), {w * 0.5f, h * 0.45f},
                            l.countdownCell, TEXT);
  }

  AddRect(list, l.progressTrack, TRACK);
  engine::Rect fill = l.progressTrack;
  // progress() lies in [0, 1], so the fill grows from the left and stays inside the track; at 0 no
  // quad is added.
  fill.width *= static_cast<float>(overlay.progress());
  if (fill.width > 0) AddRect(list, fill, FILL);

  const engine::Rect& b = l.closeButton;
  // An interstitial has no reward to lose, so its button has the ready colour from the start; a
  // rewarded ad's changes only once finished.
  AddRect(list, b, finished || overlay.kind() == AdKind::Interstitial ? CLOSE_READY : CLOSE_WAITING);
  // The cross is two diagonals set in from the button's edges. A 32 pixel button gives an inset of
  // 8.96 and bars 3.2 pixels thick.
  const float inset = b.width * 0.28f;
  const float thickness = std::max(2.0f, b.width * 0.1f);
  AddLine(list, {b.x + inset, b.y + inset}, {b.x + b.width - inset, b.y + b.height - inset}, thickness,
          engine::Color::White());
  AddLine(list, {b.x + inset, b.y + b.height - inset}, {b.x + b.width - inset, b.y + inset}, thickness,
          engine::Color::White());
}

void AdOverlayView::DrawBanner(engine::UiDrawList& list, const std::string& placement, const BannerLayout& l) {
  AddRect(list, l.area, BANNER_BACK);
  // Glyphs are 7 cells tall, so a fourteenth of the height makes the text about half as tall as
  // the strip: height 50 gives cell 3 and text 21 pixels high.
  const float cell = std::max(1.0f, std::floor(l.area.height / 14.0f));
  BlockFont::DrawCentered(list, "Ad: " + placement, l.area.center(), cell, BANNER_TEXT);
}

}  // namespace platform
