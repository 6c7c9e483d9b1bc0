// The office's screen (panel Meta) on the start-up canvas: a floating joystick over the lower
// part of the screen, the close button and the bucks counter at the top, the movement hint,
// the action ring in the middle (where the avatar stands on screen) and the button that buys
// an unaffordable place for a video.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/MetaMarkers.h"
#include "game/meta/MetaPanel.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/ui/TutorialHand.h"

namespace game::ui_look {

namespace {

constexpr float TOP_BAR = 300.0f;  // units at the top that the joystick leaves to the buttons

engine::GameObject* JoystickArea(engine::Transform* root) {
  auto* area = Stretched("Joystick", root);
  area->SetOffsetMax({0, -TOP_BAR});
  // Invisible, but it takes the presses that start a walk.
  AddImage(area, "", engine::Color(0, 0, 0, 0));
  auto* ring = Element("Ring", area, {{0, 0}, {0, 0}, {0.5f, 0.5f}}, {540, 420}, {330, 330});
  AddImage(ring, "sprite:circle", engine::Color::FromHex(0x1E2A44, 0.35f))->raycastTarget = false;
  auto* knob = Element("Knob", ring, CENTER, {0, 0}, {150, 150});
  AddImage(knob, "sprite:circle", engine::Color::FromHex(0xFFFFFF, 0.9f))->raycastTarget = false;
  auto* stick = area->gameObject()->AddComponent<engine::ui::Joystick>();
  SetRef(*stick, "background", ring->gameObject());
  SetRef(*stick, "handle", knob->gameObject());
  SetFields(*stick, {{"floating", true}, {"hideWhenReleased", true}, {"handleRange", 1.0f}});
  return area->gameObject();
}

engine::GameObject* MoveHint(engine::Transform* root) {
  auto* hint = Element("TutorialMove", root, BOTTOM, {0, 330}, {700, 380});
  hint->gameObject()->AddComponent<MetaTutorialMoveUi>();
  auto* slot = Element("HandSlot", hint, TOP, {0, -110}, {0, 0});
  auto* hand = Element("Hand", slot, CENTER, {0, 0}, {150, 150});
  AddImage(hand, "sprite:hand", engine::Color::White())->raycastTarget = false;
  hand->gameObject()->AddComponent<TutorialHand>();
  auto* label = Element("Hint", hint, BOTTOM, {0, 10}, {900, 90});
  AddLabel(label, "DRAG TO WALK", 66);
  return hint->gameObject();
}

}  // namespace

engine::GameObject* BuildMetaPanel(engine::Transform* canvas) {
  auto* root = PanelRoot("MetaPanel", canvas, PanelId::Meta);
  JoystickArea(root);

  // Between the close button and the bucks counter.
  auto* title = Element("Title", root, TOP, {-40, -126}, {420, 100});
  AddLabel(title, "MY OFFICE", 60);
  ClearOfNotch(title);
  BucksPill(root);
  engine::ui::Button* close = IconButton("CloseMetaButton", root, TOP_LEFT, {50, -60}, 130, "sprite:close", RED);
  ClearOfNotch(close->gameObject()->GetComponent<engine::ui::RectTransform>());
  engine::GameObject* hint = MoveHint(root);

  // The ring sits just above the avatar, which the camera keeps a little below the centre.
  auto* timer = Element("ActionTimer", root, CENTER, {0, 230}, {220, 220});
  AddImage(timer, "sprite:circle", engine::Color::FromHex(0x1E2A44, 0.6f))->raycastTarget = false;
  auto* fill = Element("Fill", timer, CENTER, {0, 0}, {200, 200});
  auto* fillImage = AddImage(fill, "sprite:circle", GREEN);
  fillImage->raycastTarget = false;
  fillImage->SetType(engine::ui::ImageType::Filled);
  fillImage->SetFillMethod(engine::ui::FillMethod::Radial360);
  fillImage->SetFillOrigin(2);  // from the top
  fillImage->SetFillAmount(0.0f);
  auto* inner = Element("Inner", timer, CENTER, {0, 0}, {140, 140});
  AddImage(inner, "sprite:circle", engine::Color::FromHex(0x1E2A44))->raycastTarget = false;
  auto* icon = Element("Icon", inner, CENTER, {0, 0}, {100, 64});
  AddImage(icon, "sprite:bucks", engine::Color::White())->raycastTarget = false;

  // Waits for a ready video like every rewarded button of the game.
  engine::ui::Button* video = RewardedButton("BuyForVideoButton", root, BOTTOM, {0, 300}, {640, 210}, ORANGE, "GET FREE", 72);

  auto* panel = root->gameObject()->AddComponent<MetaPanel>();
  SetRef(*panel, "closeMetaButton", close->gameObject());
  SetRef(*panel, "openForRewardVideoButton", video->gameObject());
  SetRef(*panel, "fillImage", fill->gameObject());
  SetRef(*panel, "actionTimer", timer->gameObject());
  SetRef(*panel, "tutorialMove", hint);
  return root->gameObject();
}

}  // namespace game::ui_look
