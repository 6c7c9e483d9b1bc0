#include "game/prefabs/PanelPieces.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/prefabs/FieldWiring.h"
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
constexpr float PILL_HEIGHT = 112.0f;

engine::GameObject* CurrencyPill(const std::string& name, engine::Transform* parent, const Anchor& anchor, float x,
                                 const std::string& icon, engine::Vec2 iconSize) {
  auto* pill = Element(name, parent, anchor, {x, -TOP_MARGIN}, {PILL_WIDTH, PILL_HEIGHT});
  AddImage(pill, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  auto* iconRect = Element("Icon", pill, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {PILL_HEIGHT * 0.5f, 0}, iconSize);
  AddImage(iconRect, icon, engine::Color::White())->raycastTarget = false;
  auto* value = Element("Value", pill, {{0, 0}, {1, 1}, {0.5f, 0.5f}}, {0, 0}, {0, 0});
  value->SetOffsetMin({PILL_HEIGHT + 10, 0});
  value->SetOffsetMax({-24, 0});
  AddLabel(value, "0", 64)->SetAlignment(engine::ui::TextAnchor::MiddleRight);
  ClearOfNotch(pill);
  return pill->gameObject();
}
}  // namespace

engine::ui::RectTransform* PanelRoot(const std::string& name, engine::Transform* canvas, PanelId id) {
  auto* rt = Stretched(name, canvas);
  rt->gameObject()->SetActive(false);
  rt->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  SetFields(*rt->gameObject()->AddComponent<Panel>(), {{"_id", static_cast<int>(id)}});
  return rt;
}

void ClearOfNotch(engine::ui::RectTransform* rect) {
  auto* offset = rect->gameObject()->AddComponent<SafeAreaOffset>();
  SetRef(*offset, "rt", rect->gameObject());
  SetFields(*offset, {{"side", "Top"}});
}

engine::ui::RectTransform* Backdrop(engine::Transform* panel) {
  auto* rt = Stretched("Backdrop", panel);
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
  auto* strip = Element("Progress", parent, TOP, {0, -y}, {SPACING * (ITEMS - 1) + DOT, DOT});
  auto* bar = Element("Bar", strip, CENTER, {0, 0}, {SPACING * (ITEMS - 1), 30});
  AddImage(bar, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  for (int i = 0; i < ITEMS; ++i) {
    const bool boss = i == ITEMS - 1;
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
    if (!boss) SetRef(*progress, "levelText", number->gameObject());
  }
  strip->gameObject()->AddComponent<MenuProgressView>();
  ClearOfNotch(strip);
  return strip->gameObject();
}

}  // namespace game::ui_look
