/*
 * Builds reusable interface pieces: panel roots, currency counters, the level label, the progress
 * strip and several kinds of button. Each function creates rectangles under a given parent, adds
 * images and labels where needed, then attaches components and links their fields to the children.
 * Those links use field and child names written as strings, so a rename elsewhere has to be
 * repeated here. Buttons are layered: RewardedButton extends ClaimButton, which extends
 * RoundedButton.
 */
#include "game/prefabs/PanelPieces.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "game/ads/RewardedAdsAbilityControl.h"
#include "game/prefabs/FieldWiring.h"
#include "game/ui/GlossFx.h"
#include "game/ui/BucksCounter.h"
#include "game/ui/CoinsCounter.h"
#include "game/ui/LevelCounter.h"
#include "game/ui/MenuProgressView.h"
#include "game/ui/Panel.h"
#include "game/ui/ProgressItem.h"
#include "game/ui/SafeAreaOffset.h"

namespace game::ui_look {

namespace {
constexpr float TOP_MARGIN = 70.0f;   // units between the screen's top and the counters
constexpr float PILL_WIDTH = 330.0f;
// Also the width kept for the icon: its centre sits at 56 units and the text starts at 122.
constexpr float PILL_HEIGHT = 112.0f;

// CoinsPill and BucksPill look up the children made here by the names Icon and Value. x counts
// from the anchor, so a pill at the right edge needs a negative one to move inwards.
engine::GameObject* CurrencyPill(const std::string& name, engine::Transform* parent, const Anchor& anchor, float x,
                                 const std::string& icon, engine::Vec2 iconSize) {
  auto* pill = Element(name, parent, anchor, {x, -TOP_MARGIN}, {PILL_WIDTH, PILL_HEIGHT});
  AddImage(pill, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  auto* iconRect = Element("Icon", pill, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {PILL_HEIGHT * 0.5f, 0}, iconSize);
  AddImage(iconRect, icon, engine::Color::White())->raycastTarget = false;
  auto* value = Element("Value", pill, {{0, 0}, {1, 1}, {0.5f, 0.5f}}, {0, 0}, {0, 0});
  // The anchors stretch the text over the pill and the offsets inset it by 122 units on the left
  // and 24 on the right, leaving 184 of the 330 for the digits.
  value->SetOffsetMin({PILL_HEIGHT + 10, 0});
  value->SetOffsetMax({-24, 0});
  AddLabel(value, "0", 64)->SetAlignment(engine::ui::TextAnchor::MiddleRight);
  ClearOfNotch(pill);
  return pill->gameObject();
}
}  // namespace

engine::ui::RectTransform* PanelRoot(const std::string& name, engine::Transform* canvas, PanelId id) {
  auto* rt = Stretched(name, canvas);
  // Switched off before Panel is added, so that its _id is already set when the panel is first
  // enabled. The caller gets it hidden.
  rt->gameObject()->SetActive(false);
  rt->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  SetFields(*rt->gameObject()->AddComponent<Panel>(), {{"_id", static_cast<int>(id)}});
  return rt;
}

// Apply it to a piece's outermost rectangle; the children move along with it.
void ClearOfNotch(engine::ui::RectTransform* rect) {
  auto* offset = rect->gameObject()->AddComponent<SafeAreaOffset>();
  SetRef(*offset, "rt", rect->gameObject());
  SetFields(*offset, {{"side", "Top"}});
}

engine::ui::RectTransform* Backdrop(engine::Transform* panel) {
  auto* rt = Stretched("Backdrop", panel);
  // Unlike the decorative images here, this one does not have its raycastTarget turned off.
  AddImage(rt, "", DIM);
  return rt;
}

engine::GameObject* CoinsPill(engine::Transform* parent) {
  engine::GameObject* pill = CurrencyPill("Coins", parent, TOP_LEFT, 40, "sprite:coin", {104, 104});
  auto* counter = pill->AddComponent<CoinsCounter>();
  SetRef(*counter, "text", pill->transform()->Find("Value")->gameObject());
  SetRef(*counter, "_coinPosition", pill->transform()->Find("Icon")->gameObject());
  return pill;
}

engine::GameObject* BucksPill(engine::Transform* parent) {
  engine::GameObject* pill = CurrencyPill("Bucks", parent, TOP_RIGHT, -40, "sprite:bucks", {128, 82});
  auto* counter = pill->AddComponent<BucksCounter>();
  SetRef(*counter, "text", pill->transform()->Find("Value")->gameObject());
  SetRef(*counter, "_coinPosition", pill->transform()->Find("Icon")->gameObject());
  return pill;
}

engine::GameObject* LevelLabel(engine::Transform* parent, float y, int size) {
  // y is a positive distance down from the top. The box height follows the font: size 60 gives 84
  // units.
  auto* rt = Element("Level", parent, TOP, {0, -y}, {900, size * 1.4f});
  AddLabel(rt, "LEVEL 1", size);
  ClearOfNotch(rt);
  auto* counter = rt->gameObject()->AddComponent<LevelCounter>();
  SetRef(*counter, "_levelText", rt->gameObject());
  return rt->gameObject();
}

engine::GameObject* ProgressStrip(engine::Transform* parent, float y) {
  constexpr int ITEMS = 5;
  constexpr float SPACING = 172.0f;
  constexpr float DOT = 118.0f;
  // Wide enough for the first and last dots in full: 172 * 4 + 118 = 806 units. The bar behind
  // them runs only from centre to centre, 688.
  auto* strip = Element("Progress", parent, TOP, {0, -y}, {SPACING * (ITEMS - 1) + DOT, DOT});
  auto* bar = Element("Bar", strip, CENTER, {0, 0}, {SPACING * (ITEMS - 1), 30});
  AddImage(bar, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  for (int i = 0; i < ITEMS; ++i) {
    const bool boss = i == ITEMS - 1;
    // Centres are spread evenly about the strip's middle: -344, -172, 0, 172, 344. The last item
    // is the boss, 147.5 units across instead of 118, so it reaches 14.75 beyond the strip above
    // and below.
    auto* item = Element("Item" + std::to_string(i + 1), strip, CENTER,
                         {(i - (ITEMS - 1) * 0.5f) * SPACING, 0}, engine::Vec2(DOT, DOT) * (boss ? 1.25f : 1.0f));
    AddImage(item, "sprite:progress_grey", engine::Color::White())->raycastTarget = false;
    auto* number = Stretched("Number", item);
    if (boss) {
      auto* skull = Element("Boss", item, CENTER, {0, 2}, {DOT * 0.7f, DOT * 0.7f});
      AddImage(skull, "sprite:skull", engine::Color::White())->raycastTarget = false;
    } else {
      AddLabel(number, std::to_string(i + 1), 52);
    }
    auto* progress = item->gameObject()->AddComponent<ProgressItem>();
    SetFields(*progress, {{"greySprite", "sprite:progress_grey"},
                          {"greenSprite", "sprite:progress_green"},
                          {"yellowSprite", "sprite:progress_yellow"},
                          {"isBoss", boss}});
    SetRef(*progress, "image", item->gameObject());
    // The boss shows a skull and gets no label, so its levelText stays unset.
    if (!boss) SetRef(*progress, "levelText", number->gameObject());
  }
  strip->gameObject()->AddComponent<MenuProgressView>();
  ClearOfNotch(strip);
  return strip->gameObject();
}

namespace {
// A soft light sweep across the top of a button while it can be used.
void Shine(engine::ui::Button* button) {
  auto* shine = Element("Shine", button->transform(), TOP, {0, -14}, {0, 0});
  // Replaces the TOP anchors given above. With a zero size delta the sweep is exactly the anchored
  // part of the button: on one of 500 by 200 it measures 420 by 74 and follows any resize.
  shine->SetAnchors({0.08f, 0.55f}, {0.92f, 0.92f});
  shine->SetSizeDelta({0, 0});
  AddImage(shine, "sprite:pill", engine::Color(1, 1, 1, 0.22f), /*sliced=*/true)->raycastTarget = false;
  shine->gameObject()->AddComponent<GlossFx>();
}
}  // namespace

engine::ui::Button* ClaimButton(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                                engine::Vec2 position, engine::Vec2 size, engine::Color color,
                                const std::string& label, int labelSize) {
  engine::ui::Button* button = RoundedButton(name, parent, anchor, position, size, color, label, labelSize);
  button->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  // RewardedButton finds this child by its name, Shine, and hands it to the gating.
  Shine(button);
  return button;
}

engine::ui::Button* RewardedButton(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                                   engine::Vec2 position, engine::Vec2 size, engine::Color color,
                                   const std::string& label, int labelSize) {
  engine::ui::Button* button = ClaimButton(name, parent, anchor, position, size, color, label, labelSize);
  // The badge scales with the button: at a height of 160 it is 80 units square, centred 74 from
  // the left edge.
  const float badge = size.y * 0.5f;
  // The caption leaves room for the badge on the left.
  auto* caption = engine::ui::RectTransform::Of(button->transform()->Find("Label"));
  // Moves only the left and bottom edges; the right and top stay as RoundedButton left them.
  caption->SetOffsetMin({badge + 30.0f, 12.0f});
  auto* slot = Element("Badge", button->transform(), {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {badge * 0.5f + 34.0f, 6.0f},
                       {badge, badge});
  // Icon and spinner share the slot's centre, so showing both would overlap them. The spinner
  // starts hidden, and both go to the gating below.
  auto* icon = Element("VideoIcon", slot, CENTER, {0, 0}, {badge, badge});
  AddImage(icon, "sprite:video", engine::Color::White())->raycastTarget = false;
  auto* spinner = Element("Spinner", slot, CENTER, {0, 0}, {badge * 0.9f, badge * 0.9f});
  AddImage(spinner, "sprite:spinner", engine::Color::White())->raycastTarget = false;
  spinner->gameObject()->SetActive(false);
  // Wired before it first runs: the gating applies the availability when it is enabled.
  engine::GameObject* object = button->gameObject();
  // Remembered so that the button goes back to the state it had, rather than always being switched
  // on.
  const bool active = object->activeSelf();
  object->SetActive(false);
  auto* gating = object->AddComponent<RewardedAdsAbilityControl>();
  SetRef(*gating, "_adsIcon", icon->gameObject());
  SetRef(*gating, "_indicator", spinner->gameObject());
  SetRef(*gating, "_glossFX", button->transform()->Find("Shine")->gameObject());
  object->SetActive(active);
  return button;
}

engine::ui::Button* TextButton(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                               engine::Vec2 position, engine::Vec2 size, const std::string& label, int labelSize) {
  auto* rt = Element(name, parent, anchor, position, size);
  // The image covers the whole rectangle, so a press counts anywhere in it and not just on the
  // letters. size is therefore the touch area.
  auto* hit = AddImage(rt, "", engine::Color(0, 0, 0, 0));  // takes the press, draws nothing
  auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = hit;
  rt->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  Label("Label", rt, label, labelSize, engine::Color(1, 1, 1, 0.85f));
  return button;
}

}  // namespace game::ui_look
