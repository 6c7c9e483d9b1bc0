// A cell of the weapon store: the weapon's icon on a slot, with its looks for locked (coins or
// videos), selected, highlighted by the random unlock, and just unlocked.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardedAdsAbilityControl.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/StorePieces.h"
#include "game/prefabs/UiBuilder.h"
#include "game/store/InitSelectItem.h"
#include "game/store/NewSkinLights.h"
#include "game/store/StorePriceTag.h"
#include "game/store/VideoAdsComponentButton.h"
#include "game/store/WeaponStoreItem.h"
#include "game/ui/ScalePopIn.h"

namespace game::ui_look {

namespace {

using engine::Color;
using engine::ui::RectTransform;

RectTransform* Hidden(RectTransform* rect) {
  rect->gameObject()->SetActive(false);
  return rect;
}

RectTransform* Overlay(const std::string& name, RectTransform* cell) {
  auto* overlay = Hidden(Stretched(name, cell));
  AddImage(overlay, "sprite:roundrect", Color::FromHex(0x1E2A44, 0.62f), /*sliced=*/true)->raycastTarget = false;
  return overlay;
}

void BuildStoreCell(engine::GameObject& root) {
  auto* cell = MakeRoot(root);
  cell->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  cell->SetSizeDelta({STORE_CELL, STORE_CELL});
  auto* slot = AddImage(cell, "sprite:slot", Color::FromHex(0xE4ECF8), /*sliced=*/true);
  auto* button = root.AddComponent<engine::ui::Button>();
  button->targetGraphic = slot;

  // Just unlocked: rays turning and a glow pulsing behind the icon, which pops in.
  auto* unlock = Hidden(Element("Unlocked", cell, CENTER, {0, 0}, {0, 0}));
  auto* lines = Element("Lines", unlock, CENTER, {0, 0}, {STORE_CELL * 1.6f, STORE_CELL * 1.6f});
  AddImage(lines, "sprite:rays", Color::FromHex(0xFFE27A, 0.85f))->raycastTarget = false;
  auto* shine = Element("Shine", unlock, CENTER, {0, 0}, {STORE_CELL * 1.25f, STORE_CELL * 1.25f});
  AddImage(shine, "sprite:glow", Color::FromHex(0xFFF3B0))->raycastTarget = false;
  auto* lights = unlock->gameObject()->AddComponent<NewSkinLights>();
  SetRef(*lights, "shine", shine->gameObject());
  SetRef(*lights, "lines", lines->gameObject());

  auto* icon = Element("Icon", cell, CENTER, {0, 0}, {STORE_CELL * 0.84f, STORE_CELL * 0.84f});
  auto* iconImage = AddImage(icon, "", Color::White());
  iconImage->raycastTarget = false;
  iconImage->SetPreserveAspect(true);
  SetRef(*unlock->gameObject()->AddComponent<ScalePopIn>(), "target", icon->gameObject());

  auto* select = Hidden(Stretched("Selected", cell));
  AddImage(select, "sprite:frame", GREEN, /*sliced=*/true)->raycastTarget = false;
  auto* check = Element("Check", select, TOP_RIGHT, {18, 18}, {96, 96});
  AddImage(check, "sprite:check", Color::White())->raycastTarget = false;

  // Locked, for coins: a lock and what the next random unlock costs.
  auto* locked = Overlay("Locked", cell);
  auto* lock = Element("Lock", locked, CENTER, {0, 26}, {120, 120});
  AddImage(lock, "sprite:lock", Color::White())->raycastTarget = false;
  auto* tag = Element("Price", locked, BOTTOM, {0, 16}, {210, 66});
  AddImage(tag, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  auto* coin = Element("Coin", tag, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {33, 0}, {56, 56});
  AddImage(coin, "sprite:coin", Color::White())->raycastTarget = false;
  auto* price = Element("Value", tag, {{0, 0}, {1, 1}, {0.5f, 0.5f}}, {0, 0}, {0, 0});
  price->SetOffsetMin({64, 0});
  price->SetOffsetMax({-12, 0});
  AddLabel(price, "500", 42);
  auto* priceTag = tag->gameObject()->AddComponent<StorePriceTag>();
  SetFields(*priceTag, {{"_economicConfig", "settings/EconomicConfig.json"}});
  SetRef(*priceTag, "_text", price->gameObject());

  // Locked, for videos: the video badge and how many have been watched.
  auto* lockedVideo = Overlay("LockedVideo", cell);
  auto* video = Element("Video", lockedVideo, CENTER, {0, 26}, {132, 100});
  AddImage(video, "sprite:video", Color::White())->raycastTarget = false;
  auto* spinner = Element("Spinner", lockedVideo, CENTER, {0, 26}, {100, 100});
  AddImage(spinner, "sprite:spinner", Color::White())->raycastTarget = false;
  spinner->gameObject()->SetActive(false);
  auto* count = Element("Count", lockedVideo, BOTTOM, {0, 16}, {210, 66});
  AddImage(count, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  Label("Value", count, "0/1", 42);
  // A tap on the locked cell asks for the next video.
  lockedVideo->gameObject()->GetComponent<engine::ui::Image>()->raycastTarget = true;
  lockedVideo->gameObject()->AddComponent<engine::ui::Button>()->transition = engine::ui::Transition::None;
  // Usable only while a video is ready (the spinner shows until one is).
  auto* gating = lockedVideo->gameObject()->AddComponent<RewardedAdsAbilityControl>();
  SetRef(*gating, "_adsIcon", video->gameObject());
  SetRef(*gating, "_indicator", spinner->gameObject());
  auto* videoButton = lockedVideo->gameObject()->AddComponent<VideoAdsComponentButton>();
  SetRef(*videoButton, "_videoCount", count->transform()->Find("Value")->gameObject());

  // The random unlock's marker, hopping from cell to cell, over every other look.
  auto* highlight = Hidden(Element("Highlight", cell, CENTER, {0, 0}, {STORE_CELL + 36, STORE_CELL + 36}));
  auto* glow = Element("Glow", highlight, CENTER, {0, 0}, {STORE_CELL * 1.5f, STORE_CELL * 1.5f});
  AddImage(glow, "sprite:glow", Color::FromHex(0xFFD23F, 0.8f))->raycastTarget = false;
  AddImage(Stretched("Frame", highlight), "sprite:frame", YELLOW, /*sliced=*/true)->raycastTarget = false;

  auto* item = root.AddComponent<WeaponStoreItem>();
  SetFields(*item, {{"_config", "settings/WeaponsConfig.json"}});
  SetRef(*item, "_itemImage", icon->gameObject());
  SetRef(*item, "_itemSelect", select->gameObject());
  SetRef(*item, "_itemLocked", locked->gameObject());
  SetRef(*item, "_itemLockedVideo", lockedVideo->gameObject());
  SetRef(*item, "_highLighted", highlight->gameObject());
  SetRef(*item, "_unlockEffect", unlock->gameObject());
  SetRef(*videoButton, "_storeItemComponent", static_cast<engine::Component*>(item));
  root.AddComponent<InitSelectItem>();
}

}  // namespace

PLIMSETT_REGISTER_PREFAB(STORE_CELL_PREFAB, BuildStoreCell)

}  // namespace game::ui_look
