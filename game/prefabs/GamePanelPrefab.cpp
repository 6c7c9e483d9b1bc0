/*
 * Builds the in-game screen: damage flash, coins, level timer, level label and progress, boss
 * display and restart button. The pieces are children of one panel root and draw in creation
 * order. The WeaponPanel and GamePanel components go on that root once the pieces exist.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/diagnostics/TimerLevelDebug.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/ui/GamePanel.h"
#include "game/ui/RestartLevel.h"
#include "game/ui/WeaponPanel.h"

namespace game::ui_look {

engine::GameObject* BuildGamePanel(engine::Transform* canvas) {
  auto* root = PanelRoot("GamePanel", canvas, PanelId::GamePanel);
  // The damage flash sits under everything else and never takes a tap.
  auto* damage = Stretched("DamageFlash", root);
  AddImage(damage, "sprite:glow", engine::Color::FromHex(0xFF2D3A, 0.55f))->raycastTarget = false;
  // Off until needed; GamePanel gets hold of it through the damageImage reference set below.
  damage->gameObject()->SetActive(false);

  CoinsPill(root);
  // Testers time each level (development builds only; the label hides itself otherwise).
  auto* timer = Element("LevelTimer", root, TOP_LEFT, {56, -196}, {260, 60});
  ClearOfNotch(timer);
  AddLabel(timer, "0:00:0", 40)->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  timer->gameObject()->AddComponent<TimerLevelDebug>();
  LevelLabel(root, 215, 84);
  ProgressStrip(root, 345);
  // Takes the same 345 as the progress strip, since the boss display is placed from the strip's
  // position. Change both together.
  AddBossHud(root, 345);
  engine::ui::Button* restart = IconButton("RestartButton", root, TOP_RIGHT, {-50, -60}, 120, "sprite:arrow_left", ORANGE);
  restart->gameObject()->AddComponent<RestartLevel>();
  ClearOfNotch(restart->gameObject()->GetComponent<engine::ui::RectTransform>());
  // A child of the button, so it follows when ClearOfNotch moves the button.
  auto* caption = Element("Caption", restart->transform(), BOTTOM, {0, -56}, {220, 50});
  AddLabel(caption, "RETRY", 34);
  root->gameObject()->AddComponent<WeaponPanel>();

  auto* panel = root->gameObject()->AddComponent<GamePanel>();
  SetRef(*panel, "damageImage", damage->gameObject());
  return root->gameObject();
}

}  // namespace game::ui_look
