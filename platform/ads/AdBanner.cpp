/*
 * Builds a canvas of its own with a badge, two lines of text and an action label, and keeps it
 * matched to the screen. The constructor creates the objects once in fixed canvas units and calls
 * Refresh, which sets the scale and the strip width; Refresh has to be called again after the
 * screen changes. The objects can go before this class does, so Refresh and the destructor check
 * that they still exist.
 */
#include "platform/ads/AdBanner.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdScreenLook.h"

namespace platform {

using namespace ad_look;
using engine::ui::RectTransform;

AdBanner::AdBanner(BannerSize /*size: only the standard one exists*/, BannerPosition position,
                   const std::string& placement, int sortingOrder)
    : _position(position), _placement(placement) {
  Build(sortingOrder);
  Refresh();
}

AdBanner::~AdBanner() {
  // At shutdown the world takes the objects down itself.
  if (!WorldAvailable()) return;
  if (engine::GameObject* root = _root.get(); root && !root->isDestroyRequested()) {
    // Destroy waits until the end of the frame, so hiding is what clears the screen now.
    root->SetActive(false);
    engine::Destroy(root);
  }
}

bool AdBanner::isAlive() const {
  const engine::GameObject* root = _root.get();
  return root && !root->isDestroyRequested();
}

void AdBanner::Build(int sortingOrder) {
  auto* root = engine::GameObject::Create(ROOT_NAME);
  engine::DontDestroyOnLoad(root);
  _root.Reset(root);
  root->ReplaceTransform<RectTransform>();
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  // Canvas units are density-independent pixels (Refresh keeps the density current).
  canvas->uiScaleMode = engine::ui::ScaleMode::ConstantPixelSize;
  _canvas.Reset(canvas);

  RectTransform* safe = Stretched("SafeArea", root->transform());
  safe->gameObject()->AddComponent<engine::ui::SafeArea>();
  const bool bottom = _position == BannerPosition::Bottom;
  const Anchor edge = bottom ? BOTTOM : TOP;
  RectTransform* strip = Element("Strip", safe, edge, {0, 0}, {STANDARD_WIDTH, STANDARD_HEIGHT});
  Picture(strip, "", BANNER)->raycastTarget = true;
  _strip.Reset(strip);
  // A hairline on the side facing the game.
  RectTransform* line = Element("Edge", strip, bottom ? TOP : BOTTOM, {0, 0}, {0, 1});
  // Anchored to both ends with no extra width, the line follows the strip when Refresh narrows it.
  line->SetAnchors({0, bottom ? 1.0f : 0.0f}, {1, bottom ? 1.0f : 0.0f});
  line->SetSizeDelta({0, 1});
  Picture(line, "", BANNER_EDGE);

  RectTransform* badge = Element("Badge", strip, LEFT, {10, 0}, {30, 18});
  // Corners drawn smaller so the ends stay round at this height.
  Picture(badge, "sprite:pill", BADGE, /*sliced=*/true)->SetPixelsPerUnitMultiplier(3.5f);
  Label(Stretched("Text", badge), "AD", 11, INK);
  RectTransform* action = Element("Open", strip, RIGHT, {-10, 0}, {64, 28});
  Picture(action, "sprite:pill", ACCENT, /*sliced=*/true)->SetPixelsPerUnitMultiplier(2.2f);
  Label(Stretched("Text", action), "OPEN", 12, engine::Color::White());
  RectTransform* text = Stretched("Text", strip);
  // The insets clear the badge (10 + 30) and the action (10 + 64) with 10 units to spare each; a
  // 320-unit strip leaves 320 - 50 - 84 = 186 for text.
  text->SetOffsetMin({50, 6});
  text->SetOffsetMax({-84, -6});
  RectTransform* title = Element("Title", text, TOP, {0, 0}, {0, 20});
  title->SetAnchors({0, 1}, {1, 1});
  title->SetSizeDelta({0, 20});
  Label(title, "Test banner", 15, INK)->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  RectTransform* name = Element("Placement", text, BOTTOM, {0, 0}, {0, 16});
  name->SetAnchors({0, 0}, {1, 0});
  name->SetSizeDelta({0, 16});
  Label(name, _placement.empty() ? std::string("no placement") : _placement, 12, MUTED, /*bold=*/false)
      ->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
}

void AdBanner::Refresh() {
  if (!isAlive()) return;
  // At 480 dpi the density is 3, so 320 x 50 units cover 960 x 150 pixels. The floor of 1 keeps a
  // reported 0 from making the division below one by zero.
  const float density = std::max(engine::Screen::dpi(), 1.0f) / 160.0f;
  if (engine::ui::Canvas* canvas = _canvas.get(); canvas && canvas->scaleFactor != density)
    canvas->scaleFactor = density;
  if (RectTransform* strip = _strip.get()) {
    // A safe area 720 pixels wide at density 3 gives 240 units, which is then used instead of 320.
    const engine::Vec2 size(std::min(STANDARD_WIDTH, engine::Screen::safeArea().width / density), STANDARD_HEIGHT);
    if (strip->sizeDelta() != size) strip->SetSizeDelta(size);
  }
}

}  // namespace platform
