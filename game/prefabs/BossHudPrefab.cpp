// The boss fight's parts of the in-game panel: the boss's progress bar under the level strip
// and the hints that tell the player to tap or to swipe.

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/boss/BossPanel.h"
#include "game/boss/BossTutorial.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/ui/TutorialHand.h"

namespace game::ui_look {

namespace {

engine::GameObject* Hint(const char* name, engine::Transform* parent, const char* text) {
  auto* hint = Element(name, parent, CENTER, {0, 0}, {900, 300});
  auto* handSlot = Element("HandSlot", hint, TOP, {0, -90}, {0, 0});
  auto* hand = Element("Hand", handSlot, CENTER, {0, 0}, {130, 130});
  AddImage(hand, "sprite:hand", engine::Color::White())->raycastTarget = false;
  hand->gameObject()->AddComponent<TutorialHand>();
  auto* label = Element("Label", hint, BOTTOM, {0, 20}, {900, 100});
  AddLabel(label, text, 72);
  hint->gameObject()->SetActive(false);
  return hint->gameObject();
}

}  // namespace

void AddBossHud(engine::Transform* gamePanel, float stripY) {
  auto* bar = Element("BossPanel", gamePanel, TOP, {0, -(stripY + 130)}, {720, 74});
  AddImage(bar, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  auto* fill = Element("Fill", bar, CENTER, {20, 0}, {600, 44});
  auto* image = AddImage(fill, "sprite:pill", RED, /*sliced=*/false);
  image->raycastTarget = false;
  image->SetType(engine::ui::ImageType::Filled);
  image->SetFillMethod(engine::ui::FillMethod::Horizontal);
  image->SetFillOrigin(0);
  auto* skull = Element("Skull", bar, CENTER, {-330, 0}, {96, 96});
  AddImage(skull, "sprite:skull", engine::Color::White())->raycastTarget = false;
  auto* panel = bar->gameObject()->AddComponent<BossPanel>();
  panel->progressSlider = image;
  bar->gameObject()->SetActive(false);

  // Low on the screen, clear of the boss's face.
  auto* hints = Element("BossTutorial", gamePanel, BOTTOM, {0, 110}, {900, 300});
  auto* tutorial = hints->gameObject()->AddComponent<BossTutorial>();
  tutorial->tapTutorial = Hint("TapTutorial", hints, "TAP TO SMASH!");
  tutorial->moveTutorial = Hint("MoveTutorial", hints, "SWIPE TO HIT!");
}

}  // namespace game::ui_look
