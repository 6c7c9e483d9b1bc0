/*
 * Builds UI elements by stacking small helpers. Element creates a game object, swaps its plain
 * transform for a RectTransform and places it; the other helpers size that rectangle or add an
 * image, text or button to it. The button makers combine these steps and return the Button,
 * leaving click handling to the caller. No state is kept between calls.
 */
#include "game/prefabs/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::ui_look {

using engine::ui::RectTransform;

RectTransform* Element(const std::string& name, engine::Transform* parent, const Anchor& anchor, engine::Vec2 position,
                       engine::Vec2 size) {
  auto* go = engine::GameObject::Create(name, parent);
  // Layout calls need a RectTransform, so the swap comes before any of them.
  auto* rt = go->ReplaceTransform<RectTransform>();
  rt->SetAnchors(anchor.min, anchor.max);
  rt->SetPivot(anchor.pivot);
  rt->SetSizeDelta(size);
  // The offset runs from the anchor to the element's pivot. With BOTTOM and {0, 430}, the
  // element's lower edge sits 430 units above the parent's lower edge.
  rt->SetAnchoredPosition(position);
  return rt;
}

RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
  // The centre anchor and zero size only fill the arguments; StretchToParent sets the real layout.
  auto* rt = Element(name, parent, CENTER, {0, 0}, {0, 0});
  rt->StretchToParent();
  return rt;
}

RectTransform* MakeRoot(engine::GameObject& object) {
  auto* rt = object.ReplaceTransform<RectTransform>();
  rt->StretchToParent();
  return rt;
}

engine::ui::Image* AddImage(RectTransform* rect, const std::string& sprite, engine::Color color, bool sliced) {
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  if (!sprite.empty()) image->SetSprite(sprite);
  image->SetColor(color);
  // Slicing keeps the rounded corners at their own size when the rectangle is wider or taller than
  // the sprite.
  if (sliced) image->SetType(engine::ui::ImageType::Sliced);
  return image;
}

engine::ui::Text* AddLabel(RectTransform* rect, const std::string& text, int size, engine::Color color, bool plain) {
  auto* label = rect->gameObject()->AddComponent<engine::ui::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetBold(true);
  label->SetColor(color);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
  // Text must not take pointer hits, or it would cover the button graphic beneath it.
  label->raycastTarget = false;
  if (!plain) {
    auto* outline = rect->gameObject()->AddComponent<engine::ui::Outline>();
    outline->effectColor = OUTLINE;
    outline->effectDistance = {3.5f, -3.5f};
    auto* shadow = rect->gameObject()->AddComponent<engine::ui::Shadow>();
    shadow->effectColor = engine::Color(0, 0, 0, 0.35f);
    shadow->effectDistance = {0.0f, -8.0f};
  }
  return label;
}

engine::ui::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                        engine::Color color, bool plain) {
  return AddLabel(Stretched(name, parent), text, size, color, plain);
}

engine::ui::Button* RoundedButton(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                                  engine::Vec2 position, engine::Vec2 size, engine::Color color,
                                  const std::string& label, int labelSize) {
  RectTransform* rt = Element(name, parent, anchor, position, size);
  auto* image = AddImage(rt, "sprite:button", color, /*sliced=*/true);
  auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  // LabelOf and TextOf in the panel prefabs look for a child with exactly this name.
  RectTransform* text = Stretched("Label", rt);
  // Raising only the lower edge by 12 moves the centred text up by 6.
  text->SetOffsetMin({0, 12});  // the button's lip is at the bottom
  AddLabel(text, label, labelSize);
  return button;
}

engine::ui::Button* IconButton(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                               engine::Vec2 position, float size, const std::string& icon, engine::Color color) {
  RectTransform* rt = Element(name, parent, anchor, position, {size, size});
  auto* image = AddImage(rt, "sprite:circle", color);
  auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  // The icon takes 60% of the circle: a button of size 100 gets a 60 by 60 glyph.
  RectTransform* glyph = Element("Icon", rt, CENTER, {0, 0}, {size * 0.6f, size * 0.6f});
  AddImage(glyph, icon, engine::Color::White())->raycastTarget = false;
  return button;
}

}  // namespace game::ui_look
