// The banner area at the bottom of the screen. Until the real banner has loaded it shows one
// of the game's own house banners, drawn like the rest of the UI: a coloured card with an
// icon, two lines and a call to action; a tap opens the banner's page (settings/HouseBanners).

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerController.h"
#include "game/ads/BannerLoader.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/UiBuilder.h"

namespace game::ui_look {

namespace {

constexpr float BANNER_HEIGHT = 150.0f;  // canvas units: a standard banner on a 9:16 screen

struct HouseBanner {
  const char* name;  // its address is listed under this name
  engine::Color card;
  const char* icon;
  engine::Vec2 iconSize;
  const char* headline;
  const char* line;
  const char* action;
};

engine::GameObject* BuildHouseBanner(engine::Transform* area, const HouseBanner& b) {
  auto* root = Element("House" + std::string(b.name), area, TOP, {0, 0}, {0, BANNER_HEIGHT});
  root->SetAnchors({0, 1}, {1, 1});
  root->SetSizeDelta({0, BANNER_HEIGHT});
  auto* card = Stretched("Card", root);
  card->SetOffsetMin({14, 10});
  card->SetOffsetMax({-14, -10});
  AddImage(card, "sprite:panel", b.card, /*sliced=*/true)->raycastTarget = false;
  auto* disc = Element("IconDisc", card, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {80, 0}, {112, 112});
  AddImage(disc, "sprite:circle", engine::Color(1, 1, 1, 0.28f))->raycastTarget = false;
  auto* icon = Element("Icon", disc, CENTER, {0, 0}, b.iconSize);
  AddImage(icon, b.icon, engine::Color::White())->raycastTarget = false;
  auto* headline = Element("Headline", card, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {160, 22}, {560, 60});
  AddLabel(headline, b.headline, 46)->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  auto* line = Element("Line", card, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {160, -30}, {560, 44});
  AddLabel(line, b.line, 32, engine::Color(1, 1, 1, 0.9f), /*plain=*/true)
      ->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  auto* action = Element("Action", card, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}}, {-24, 2}, {230, 96});
  AddImage(action, "sprite:button", engine::Color::White(), /*sliced=*/true)->raycastTarget = false;
  auto* actionLabel = Stretched("Label", action);
  actionLabel->SetOffsetMin({0, 8});
  AddLabel(actionLabel, b.action, 44, b.card, /*plain=*/true);
  auto* ad = Element("AdMark", card, TOP_RIGHT, {-6, -4}, {54, 30});
  AddImage(ad, "sprite:pill", engine::Color(0, 0, 0, 0.35f), /*sliced=*/true)->raycastTarget = false;
  Label("Text", ad, "AD", 20, engine::Color::White(), /*plain=*/true);
  return root->gameObject();
}

}  // namespace

engine::GameObject* BuildBannerArea(engine::Transform* canvas) {
  auto* slot = Element("BannerSlot", canvas, BOTTOM, {0, 0}, {1080, BANNER_HEIGHT});
  slot->SetAnchors({0, 0}, {1, 0});
  slot->SetSizeDelta({0, BANNER_HEIGHT});
  auto* white = Stretched("White", slot);
  AddImage(white, "", engine::Color::White())->raycastTarget = false;
  auto* area = Stretched("Area", slot);
  auto* hit = AddImage(area, "", engine::Color(0, 0, 0, 0));  // takes the taps over the whole banner
  auto* button = area->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = hit;

  const HouseBanner banners[] = {
      {"RateUs", BLUE, "sprite:star", {86, 86}, "LOVING PLIMSETT?", "Rate us five stars!", "RATE"},
      {"Weapons", ORANGE, "sprite:weapon_sword", {84, 84}, "NEW WEAPONS WEEKLY", "Follow the office news", "FOLLOW"},
      {"Office", GREEN, "sprite:bucks", {92, 60}, "BUILD YOUR OFFICE", "An idle office empire awaits", "PLAY"},
  };
  nlohmann::json infos = nlohmann::json::array();
  std::vector<engine::GameObject*> pictures;
  for (const HouseBanner& b : banners) {
    pictures.push_back(BuildHouseBanner(area, b));
    infos.push_back({{"Name", b.name}});
  }
  auto* controller = area->gameObject()->AddComponent<BannerController>();
  SetFields(*controller, {{"_banners", infos}, {"_links", "settings/HouseBanners.json"}});
  SetRef(*controller, "_button", area->gameObject());
  SetRef(*controller, "_rt", slot->gameObject());
  for (size_t i = 0; i < pictures.size(); ++i) controller->SetBannerPicture(i, pictures[i]);

  auto* loader = slot->gameObject()->AddComponent<BannerLoader>();
  SetRef(*loader, "_banner", area->gameObject());
  SetRef(*loader, "_bannerBackgroundWhite", white->gameObject());
  return slot->gameObject();
}

}  // namespace game::ui_look
