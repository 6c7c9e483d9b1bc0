/*
 * Assembles the lose screen: a backdrop, a skull, a title and a retry button whose action comes
 * from the RestartLevel component added to it. Children draw in the order they are created, so the
 * backdrop has to come first.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/ui/RestartLevel.h"

namespace game::ui_look {

engine::GameObject* BuildLosePanel(engine::Transform* canvas) {
  auto* root = PanelRoot("LosePanel", canvas, PanelId::LosePanel);
  Backdrop(root);
  auto* skull = Element("Skull", root, CENTER, {0, 380}, {300, 300});
  // Decoration only, so it lets taps through.
  AddImage(skull, "sprite:skull", engine::Color::White())->raycastTarget = false;
  auto* title = Element("Title", root, CENTER, {0, 120}, {1000, 160});
  AddLabel(title, "KNOCKED OUT!", 104, RED);
  engine::ui::Button* retry = RoundedButton("RestartButton", root, BOTTOM, {0, 360}, {700, 230}, ORANGE, "TRY AGAIN", 96);
  retry->gameObject()->AddComponent<RestartLevel>();
  return root->gameObject();
}

}  // namespace game::ui_look
