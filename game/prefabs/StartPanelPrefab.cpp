#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/ui/MoveTutorial.h"
#include "game/ui/StartPanel.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/VibroButton.h"

namespace game::ui_look {

engine::GameObject* BuildStartPanel(engine::Transform* canvas) {
  auto* root = PanelRoot("StartPanel", canvas, PanelId::StartPanel);
  CoinsPill(root);
  BucksPill(root);
  LevelLabel(root, 250, 104);
  ProgressStrip(root, 430);

  // The movement hint: a hand that keeps pressing, over a line of text.
  auto* tutorial = Element("MoveTutorial", root, BOTTOM, {0, 700}, {600, 380});
  tutorial->gameObject()->AddComponent<MoveTutorial>();
  auto* handSlot = Element("HandSlot", tutorial, TOP, {0, -120}, {0, 0});
  auto* hand = Element("Hand", handSlot, CENTER, {0, 0}, {150, 150});
  AddImage(hand, "sprite:hand", engine::Color::White())->raycastTarget = false;
  hand->gameObject()->AddComponent<TutorialHand>();
  auto* hint = Element("Hint", tutorial, BOTTOM, {0, 20}, {900, 90});
  AddLabel(hint, "SWIPE TO SMASH!", 66);

  engine::ui::Button* play =
      RoundedButton("StartButton", root, BOTTOM, {0, 300}, {660, 230}, GREEN, "PLAY", 120);
  engine::ui::Button* office =
      RoundedButton("OpenMetaButton", root, BOTTOM_RIGHT, {-40, 60}, {340, 150}, BLUE, "OFFICE", 64);
  office->gameObject()->SetActive(false);

  auto* vibro = IconButton("VibrationButton", root, TOP_RIGHT, {-60, -220}, 120, "sprite:check", ORANGE);
  ClearOfNotch(vibro->gameObject()->GetComponent<engine::ui::RectTransform>());
  auto* vibroButton = vibro->gameObject()->AddComponent<VibroButton>();
  SetFields(*vibroButton, {{"_on", "sprite:check"}, {"_off", "sprite:cross"}});
  SetRef(*vibroButton, "_image", vibro->transform()->Find("Icon")->gameObject());
  auto* vibroLabel = Element("Caption", vibro->transform(), BOTTOM, {0, -56}, {220, 50});
  AddLabel(vibroLabel, "VIBRO", 34);

  auto* panel = root->gameObject()->AddComponent<StartPanel>();
  SetRef(*panel, "startButton", play->gameObject());
  SetRef(*panel, "openMetaButton", office->gameObject());
  return root->gameObject();
}

}  // namespace game::ui_look
