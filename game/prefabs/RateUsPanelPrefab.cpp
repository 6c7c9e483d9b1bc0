/*
 * Builds the rating panel: a backdrop, a card with five stars, and the rate and close buttons. The
 * RateUsPanel component is added last, once the objects it refers to exist. It gets its assets and
 * objects by field name, so those strings must match the names it exposes.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/ui/RateUsPanel.h"

namespace game::ui_look {

engine::GameObject* BuildRateUsPanel(engine::Transform* canvas) {
  auto* root = PanelRoot("RateUsPanel", canvas, PanelId::RateUs);
  Backdrop(root);
  auto* card = Element("Card", root, CENTER, {0, 60}, {940, 860});
  AddImage(card, "sprite:panel", engine::Color::White(), /*sliced=*/true);
  auto* title = Element("Title", card, TOP, {0, -70}, {860, 110});
  AddLabel(title, "ENJOYING PLIMSETT?", 70, INK, /*plain=*/true);
  auto* subtitle = Element("Subtitle", card, TOP, {0, -190}, {860, 80});
  AddLabel(subtitle, "Tap a star to rate the game", 46, engine::Color::FromHex(0x5B6781), /*plain=*/true);

  std::vector<engine::GameObject*> stars;
  for (int i = 0; i < 5; ++i) {
    // Star i sits (i - 2) * 165 from the middle: -330, -165, 0, 165 and 330, which leaves 15
    // between stars 150 wide.
    auto* star = Element("Star" + std::to_string(i + 1), card, CENTER, {(i - 2) * 165.0f, 20}, {150, 150});
    AddImage(star, "sprite:star_empty", engine::Color::White());
    star->gameObject()->AddComponent<engine::ui::Button>();
    stars.push_back(star->gameObject());
  }
  engine::ui::Button* rate = RoundedButton("RateButton", card, BOTTOM, {0, 70}, {560, 190}, BLUE, "RATE", 96);
  // The group lets the button and its caption fade as one; the same object is wired as _alphaBtn
  // below.
  rate->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  engine::ui::Button* close = IconButton("CloseRateUs", card, TOP_RIGHT, {30, 30}, 120, "sprite:close", RED);

  auto* panel = root->gameObject()->AddComponent<RateUsPanel>();
  SetFields(*panel, {{"links", "settings/Links.json"},
                     {"_whiteSprite", "sprite:star"},
                     {"greySprite", "sprite:star_empty"}});
  // Both lists hold the same objects, as each star carries an image and a button; an index means
  // the same star in both.
  SetRefList(*panel, "_imagesStar", stars);
  SetRefList(*panel, "starButtons", stars);
  SetRef(*panel, "_alphaBtn", rate->gameObject());
  SetRef(*panel, "confirmButton", rate->gameObject());
  SetRef(*panel, "closeButton", close->gameObject());
  return root->gameObject();
}

}  // namespace game::ui_look
