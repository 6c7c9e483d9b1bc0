/*
 * Builds the UI elements of the ad screens. Element creates a positioned object and Stretched one
 * that fills its parent; Picture and Label then add a graphic to the rectangle either of them
 * returned. WorldAvailable is the check to make before touching objects during shutdown.
 */
#include "platform/ads/AdScreenLook.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::ad_look {

using engine::ui::RectTransform;

bool WorldAvailable() {
  const engine::Engine* e = engine::Engine::TryGet();
  // An engine can exist without a usable world, so both are tested.
  return e && e->tryWorld();
}

RectTransform* Element(const std::string& name, engine::Transform* parent, const Anchor& anchor, engine::Vec2 position,
                       engine::Vec2 size) {
  auto* rt = engine::GameObject::Create(name, parent)->ReplaceTransform<RectTransform>();
  // Both anchors share one point, so the element keeps its own size when the parent is resized.
  rt->SetAnchors(anchor.point, anchor.point);
  rt->SetPivot(anchor.pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
  // The centre anchor and zero size are only a starting point that stretching replaces; callers
  // inset the result afterwards through its offsets.
  auto* rt = Element(name, parent, CENTER, {0, 0}, {0, 0});
  rt->StretchToParent();
  return rt;
}

engine::ui::Image* Picture(RectTransform* rect, const std::string& sprite, const engine::Color& color, bool sliced) {
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  if (!sprite.empty()) image->SetSprite(sprite);
  image->SetColor(color);
  if (sliced) image->SetType(engine::ui::ImageType::Sliced);
  // Off by default so decoration does not block presses; a caller that wants hits, such as a
  // backdrop or button, turns it on afterwards.
  image->raycastTarget = false;
  return image;
}

engine::ui::Text* Label(RectTransform* rect, const std::string& text, int size, const engine::Color& color, bool bold) {
  auto* label = rect->gameObject()->AddComponent<engine::ui::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetBold(bold);
  label->SetColor(color);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  // Placement names come from the game's data: rich-text tags in one are shown as typed.
  label->SetRichText(false);
  label->SetResizeTextForBestFit(true);
  // Text may shrink to half its size, so 42 goes down to 21; the lower bound keeps the minimum at
  // 1 or more.
  label->SetResizeTextRange(std::max(1, size / 2), size);
  label->raycastTarget = false;
  return label;
}

}  // namespace platform::ad_look
