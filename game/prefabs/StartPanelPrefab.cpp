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
#include "game/ui/OpenPrivacyPolicyButton.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/VibroButton.h"
#include "engine/animation/Animator.h"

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
      RoundedButton("OpenMetaButton", root, BOTTOM_RIGHT, {-40, 190}, {340, 150}, BLUE, "OFFICE", 64);  // above the banner
  office->gameObject()->SetActive(false);

  // Settings: the gear opens a small menu with the vibration switch and the privacy policy.
  auto* gear = IconButton("SettingsButton", root, TOP_RIGHT, {-60, -215}, 120, "sprite:gear", INK);
  ClearOfNotch(gear->gameObject()->GetComponent<engine::ui::RectTransform>());
  auto* menuRoot = Element("SettingsMenu", root, TOP_RIGHT, {-40, -350}, {0, 0});
  ClearOfNotch(menuRoot);
  auto* menu = Element("Menu", menuRoot, TOP_RIGHT, {0, 0}, {330, 400});
  menu->SetPivot({1.0f, 1.0f});
  menu->SetLocalScale({0, 0, 1});  // closed until the gear is pressed
  AddImage(menu, "sprite:panel", engine::Color::White(), /*sliced=*/true);
  auto* animator = menuRoot->gameObject()->AddComponent<engine::Animator>();
  SetFields(*animator, {{"controller", "animation/controllers/SettingsMenu.json"}});
  SetRef(*gear->gameObject()->AddComponent<SettingsButton>(), "_animationController", menuRoot->gameObject());

  auto* vibro = IconButton("VibrationButton", menu, TOP, {0, -40}, 130, "sprite:check", ORANGE);
  auto* vibroButton = vibro->gameObject()->AddComponent<VibroButton>();
  SetFields(*vibroButton, {{"_on", "sprite:check"}, {"_off", "sprite:cross"}});
  SetRef(*vibroButton, "_image", vibro->transform()->Find("Icon")->gameObject());
  auto* vibroLabel = Element("Caption", vibro->transform(), BOTTOM, {0, -50}, {260, 50});
  AddLabel(vibroLabel, "VIBRATION", 36, INK, /*plain=*/true);
  engine::ui::Button* privacy = RoundedButton("PrivacyButton", menu, BOTTOM, {0, 36}, {270, 110}, BLUE, "PRIVACY", 40);
  SetFields(*privacy->gameObject()->AddComponent<OpenPrivacyPolicyButton>(), {{"links", "settings/Links.json"}});

  auto* panel = root->gameObject()->AddComponent<StartPanel>();
  SetRef(*panel, "startButton", play->gameObject());
  SetRef(*panel, "openMetaButton", office->gameObject());
  return root->gameObject();
}

}  // namespace game::ui_look
