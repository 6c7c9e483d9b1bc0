/*
 * Assembles the start screen as a tree of UI objects under the given canvas: currency and level
 * displays, the movement hint, the play, office and store buttons, and a settings menu. Behaviour
 * comes from components added to those objects, which get their sprites, settings paths and
 * references by field name through SetFields and SetRef. An object therefore has to exist before a
 * component can be pointed at it, which is why the wiring follows the creation of its targets.
 * Development builds get a taller menu with an extra row of debug toggles.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/store/BadgeNotification.h"
#include "game/store/OpenStoreButton.h"
#include "game/ui/MoveTutorial.h"
#include "game/ui/StartPanel.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/OpenPrivacyPolicyButton.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/SoundButton.h"
#include "game/ui/VibroButton.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/ui/Toggle.h"
#include "game/diagnostics/EnableDebugPanelWidget.h"
#include "game/diagnostics/SelectWidgetByToggleGroup.h"

namespace game::ui_look {

namespace {

// "DEBUG  [INFO] [FPS]": each toggle shows or hides one kind of debug widget.
void DebugWidgetToggles(engine::Transform* menu) {
  auto* row = Element("DebugTools", menu, TOP, {0, -270}, {460, 110});
  AddLabel(Element("Caption", row, CENTER, {-165, 0}, {140, 60}), "DEBUG", 30, INK, /*plain=*/true);
  std::vector<engine::GameObject*> toggles;
  // Makes one toggle: a grey background that takes the press, with a green "On" layer above it as
  // the toggle's graphic. The type and prefab strings go to the widget switch on the same object.
  auto add = [&](const char* name, float x, const char* label, const char* type, const char* prefab) {
    auto* rt = Element(name, row, CENTER, {x, 0}, {150, 90});
    auto* background = AddImage(rt, "sprite:button", engine::Color::FromHex(0xC3CBD6), /*sliced=*/true);
    auto* on = Stretched("On", rt);
    AddImage(on, "sprite:button", GREEN, /*sliced=*/true)->raycastTarget = false;
    auto* caption = Stretched("Label", rt);
    caption->SetOffsetMin({0, 8});
    AddLabel(caption, label, 30);
    auto* toggle = rt->gameObject()->AddComponent<engine::ui::Toggle>();
    toggle->targetGraphic = background;
    SetRef(*toggle, "graphic", on->gameObject());
    // Sets the starting state to off without raising a change event.
    toggle->SetIsOnWithoutNotify(false);
    SetFields(*rt->gameObject()->AddComponent<EnableDebugPanelWidget>(), {{"_widgetType", type}, {"_panel", prefab}});
    toggles.push_back(rt->gameObject());
  };
  add("InfoToggle", -8, "INFO", "Base", "Debug/BaseWidget");
  add("FpsToggle", 150, "FPS", "FpsOnly", "Debug/FpsWidget");
  // Comes after both add calls, because the list is filled by them.
  SetRefList(*row->gameObject()->AddComponent<SelectWidgetByToggleGroup>(), "_toggles", toggles);
}

}  // namespace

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
  // Starts hidden. Nothing else here shows it; StartPanel receives a reference to it below.
  office->gameObject()->SetActive(false);

  // The weapon store, with a badge while the next weapon is affordable.
  engine::ui::Button* store = RoundedButton("StoreButton", root, {{0, 0}, {0, 0}, {0, 0}}, {40, 860}, {210, 210}, ORANGE, "", 10);
  auto* storeIcon = Element("Icon", store->transform(), CENTER, {0, 22}, {150, 150});
  AddImage(storeIcon, "sprite:weapon_sword", engine::Color::White())->raycastTarget = false;
  auto* storeLabel = Element("Caption", store->transform(), BOTTOM, {0, 18}, {210, 60});
  AddLabel(storeLabel, "STORE", 46);
  store->gameObject()->AddComponent<OpenStoreButton>();
  auto* badge = Element("Badge", store->transform(), TOP_RIGHT, {26, 26}, {84, 84});
  AddImage(badge, "sprite:circle", RED)->raycastTarget = false;
  Label("Mark", badge, "!", 60);
  badge->gameObject()->SetActive(false);
  // Sits on the store button and not on the badge, so it belongs to an active object while the
  // badge is hidden.
  auto* notification = store->gameObject()->AddComponent<BadgeNotification>();
  SetFields(*notification, {{"_storePageSettings", "settings/store/StorePageSettings.json"},
                            {"_economicConfig", "settings/EconomicConfig.json"}});
  SetRef(*notification, "_badge", badge->gameObject());

  // Settings: the gear opens a small menu with the vibration and sound switches and the
  // privacy policy.
  auto* gear = IconButton("SettingsButton", root, TOP_RIGHT, {-60, -215}, 120, "sprite:gear", INK);
  ClearOfNotch(gear->gameObject()->GetComponent<engine::ui::RectTransform>());
  auto* menuRoot = Element("SettingsMenu", root, TOP_RIGHT, {-40, -350}, {0, 0});
  ClearOfNotch(menuRoot);
  // Development builds add a row that switches the debug widgets on and off.
  const bool development = engine::Application::isDevelopmentBuild();
  // The extra 160 units make room for the 110-unit row from DebugWidgetToggles between the
  // switches and the privacy button.
  auto* menu = Element("Menu", menuRoot, TOP_RIGHT, {0, 0}, {500, development ? 560.0f : 400.0f});
  // Scaling happens about the pivot, so the menu grows out of its top right corner.
  menu->SetPivot({1.0f, 1.0f});
  menu->SetLocalScale({0, 0, 1});  // closed until the gear is pressed
  AddImage(menu, "sprite:panel", engine::Color::White(), /*sliced=*/true);
  auto* animator = menuRoot->gameObject()->AddComponent<engine::Animator>();
  SetFields(*animator, {{"controller", "animation/controllers/SettingsMenu.json"}});
  // The reference goes to menuRoot because the Animator is there. The menu, which starts at zero
  // scale, is its child.
  SetRef(*gear->gameObject()->AddComponent<SettingsButton>(), "_animationController", menuRoot->gameObject());

  // Returns the button so that the caller can add the matching component and wire it.
  auto addSwitch = [&](const char* name, float x, const char* caption) {
    auto* button = IconButton(name, menu, TOP, {x, -40}, 130, "sprite:check", ORANGE);
    auto* label = Element("Caption", button->transform(), BOTTOM, {0, -50}, {240, 50});
    AddLabel(label, caption, 36, INK, /*plain=*/true);
    return button;
  };
  auto* vibro = addSwitch("VibrationButton", -110, "VIBRATION");
  auto* vibroButton = vibro->gameObject()->AddComponent<VibroButton>();
  SetFields(*vibroButton, {{"_on", "sprite:check"}, {"_off", "sprite:cross"}});
  // Relies on IconButton naming its image child "Icon": the result of Find is used at once, so
  // that name has to stay the same.
  SetRef(*vibroButton, "_image", vibro->transform()->Find("Icon")->gameObject());
  auto* sound = addSwitch("SoundButton", 110, "SOUND");
  auto* soundButton = sound->gameObject()->AddComponent<SoundButton>();
  SetFields(*soundButton, {{"_on", "sprite:check"}, {"_off", "sprite:cross"}});
  SetRef(*soundButton, "_image", sound->transform()->Find("Icon")->gameObject());
  if (development) DebugWidgetToggles(menu);
  engine::ui::Button* privacy = RoundedButton("PrivacyButton", menu, BOTTOM, {0, 36}, {270, 110}, BLUE, "PRIVACY", 40);
  SetFields(*privacy->gameObject()->AddComponent<OpenPrivacyPolicyButton>(), {{"links", "settings/Links.json"}});

  // Added last, when both buttons it refers to exist.
  auto* panel = root->gameObject()->AddComponent<StartPanel>();
  SetRef(*panel, "startButton", play->gameObject());
  SetRef(*panel, "openMetaButton", office->gameObject());
  return root->gameObject();
}

}  // namespace game::ui_look
