// The office tutorial's overlay ("UI/MetaTutorial"), put under the start-up canvas by the game
// manager: the lock screen with its one button, and the hint to walk out once the first place
// is bought. The overlay itself takes no taps.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/MetaTutorial.h"
#include "game/meta/MetaTutorialEnterPanel.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/PanelPieces.h"
#include "game/prefabs/UiBuilder.h"

namespace game::ui_look {

namespace {

void BuildMetaTutorial(engine::GameObject& root) {
  MakeRoot(root);
  auto* tutorial = root.AddComponent<MetaTutorial>();

  auto* lock = Stretched("LockScreen", root.transform());
  Backdrop(lock);
  auto* card = Element("Card", lock, CENTER, {0, 80}, {940, 980});
  AddImage(card, "sprite:panel", engine::Color::White(), /*sliced=*/true);
  auto* badge = Element("Badge", card, TOP, {0, -60}, {240, 150});
  AddImage(badge, "sprite:bucks", engine::Color::White())->raycastTarget = false;
  auto* title = Element("Title", card, TOP, {0, -250}, {880, 110});
  AddLabel(title, "YOUR OWN OFFICE!", 76, INK, /*plain=*/true);
  auto* text = Element("Text", card, TOP, {0, -400}, {820, 200});
  auto* body = AddLabel(text, "Buy desks and rooms with bucks.\nYour staff earn more for you,\neven while you play.",
                        44, engine::Color::FromHex(0x5B6781), /*plain=*/true);
  body->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Wrap);
  engine::ui::Button* enter = RoundedButton("EnterOfficeButton", card, BOTTOM, {0, 80}, {600, 210}, GREEN, "LET'S GO", 96);
  auto* panel = lock->gameObject()->AddComponent<MetaTutorialEnterPanel>();
  SetRef(*panel, "openMetaButton", enter->gameObject());
  lock->gameObject()->SetActive(false);

  auto* exit = Element("ExitHint", root.transform(), TOP, {0, -330}, {1000, 120});
  AddImage(exit, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  Label("Text", exit, "NOW WALK OUT THE EXIT", 60);
  ClearOfNotch(exit);
  exit->gameObject()->SetActive(false);

  SetRef(*tutorial, "lockScreen", lock->gameObject());
  SetRef(*tutorial, "exit", exit->gameObject());
}

}  // namespace

PLIMSETT_REGISTER_PREFAB("UI/MetaTutorial", BuildMetaTutorial)

}  // namespace game::ui_look
