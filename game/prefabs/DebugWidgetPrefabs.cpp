// The floating debug widgets of development builds and their cheat sheet:
//   "Debug/BaseWidget"  build, memory, frame rate and log counts, with CHEATS and CLEAN buttons
//   "Debug/FpsWidget"   the frame rate alone
// Each is a canvas of its own over the game's screens (under the ad screen).

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/diagnostics/CheatButton.h"
#include "game/diagnostics/CleanMemoryButton.h"
#include "game/diagnostics/DebugGameEvents.h"
#include "game/diagnostics/FPSCounter.h"
#include "game/diagnostics/LogNotification.h"
#include "game/diagnostics/PanelWidget.h"
#include "game/diagnostics/ProjectVersion.h"
#include "game/diagnostics/UsedMemory.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/PanelPieces.h"
#include "game/prefabs/UiBuilder.h"
#include "game/store/StorePageSettings.h"

namespace game::ui_look {

namespace {

constexpr int WIDGET_SORTING_ORDER = 29000;  // over every game screen, under the ad screen (30000)
const engine::Color CARD = engine::Color::FromHex(0x0B1020, 0.82f);
const engine::Color READOUT = engine::Color::FromHex(0xC9D3E6);

// Anchored to the parent's top-left corner, so a larger x moves right and a more negative y moves
// down. The text starts empty: the caller either sets it or adds a component to the returned
// object that does.
engine::ui::Text* Readout(const std::string& name, engine::Transform* parent, engine::Vec2 position, engine::Vec2 size,
                          int fontSize, engine::Color color) {
  auto* rt = Element(name, parent, TOP_LEFT, position, size);
  engine::ui::Text* text = AddLabel(rt, "", fontSize, color, /*plain=*/true);
  text->SetAlignment(engine::ui::TextAnchor::UpperLeft);
  return text;
}

// The root canvas of a widget and the card that is dragged.
engine::ui::RectTransform* WidgetRoot(engine::GameObject& root, WidgetType type, engine::Vec2 size,
                                      engine::Vec2 defaultPosition) {
  MakeRoot(root);
  root.AddComponent<engine::ui::Canvas>()->sortingOrder = WIDGET_SORTING_ORDER;
  auto* panel = Element("WidgetCard", root.transform(), TOP_LEFT, defaultPosition, size);
  AddImage(panel, "sprite:panel", CARD, /*sliced=*/true);
  auto* widget = root.AddComponent<PanelWidget>();
  // SetFields takes a JSON object, as a data file would hold, so the enum goes in by name and the
  // vector as a two-number array. The default position is the same one that placed the card above;
  // pass both from one value so that they can't disagree.
  SetFields(*widget, {{"_widgetType", type == WidgetType::Base ? "Base" : "FpsOnly"},
                      {"_defaultPosition", {defaultPosition.x, defaultPosition.y}}});
  // PanelWidget sits on the root and reaches the card through this reference. The card is also
  // what the caller gets back, so whatever it builds under the card moves along when the card is
  // dragged.
  SetRef(*widget, "_panel", panel->gameObject());
  return panel;
}

// The box is 12 units taller than the font: size 40 gives a height of 52. The counter component
// lives on the text's own object, and its "counter" reference points back at that object.
void FpsReadout(engine::Transform* panel, engine::Vec2 position, int fontSize) {
  engine::ui::Text* fps = Readout("Fps", panel, position, {300, fontSize + 12.0f}, fontSize, GREEN);
  auto* counter = fps->gameObject()->AddComponent<FPSCounter>();
  SetRef(*counter, "counter", fps->gameObject());
}

// One button of the cheat grid. `operation` is copied into the button's CheatButton as plain text
// and may carry a value after a colon, as in "AddCurrency:1000".
struct CheatLook {
  const char* name;
  const char* label;
  const char* operation;
  engine::Color color;
};

// A rounded button whose action is named only by the `operation` string; no handler is attached
// here and no reference to DebugGameEvents is passed, so a mistyped operation still builds without
// complaint.
engine::ui::Button* Cheat(const char* name, engine::Transform* parent, const Anchor& anchor, engine::Vec2 position,
                          engine::Vec2 size, engine::Color color, const char* label, int labelSize, const char* operation) {
  engine::ui::Button* b = RoundedButton(name, parent, anchor, position, size, color, label, labelSize);
  SetFields(*b->gameObject()->AddComponent<CheatButton>(), {{"_operation", operation}});
  return b;
}

// Builds the sheet directly under the canvas root, not inside the draggable card, so it fills the
// screen and, as a later child, draws over the card. On the way it hands `cheats` three
// references: the currency field, the label of the ads button and the sheet itself.
void BuildCheatSheet(engine::GameObject& root, DebugGameEvents& cheats) {
  auto* sheet = Stretched("CheatSheet", root.transform());
  Backdrop(sheet);
  auto* card = Element("Card", sheet, CENTER, {0, 0}, {960, 1480});
  AddImage(card, "sprite:panel", engine::Color::White(), /*sliced=*/true);
  AddLabel(Element("Title", card, TOP, {0, -40}, {800, 100}), "CHEATS", 72, INK, /*plain=*/true);

  auto* field = Element("CurrencyField", card, TOP, {-150, -170}, {560, 110});
  AddImage(field, "sprite:button", engine::Color::FromHex(0xE8ECF4), /*sliced=*/true);
  auto* input = field->gameObject()->AddComponent<engine::ui::InputField>();
  input->contentType = engine::ui::ContentType::IntegerNumber;
  input->characterLimit = 10;
  auto* typed = Stretched("Text", field);
  typed->SetOffsetMin({30, 10});
  engine::ui::Text* typedText = AddLabel(typed, "", 48, INK, /*plain=*/true);
  typedText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  // Same inset as the typed text, so the hint stands where the first digit will appear.
  auto* hint = Stretched("Placeholder", field);
  hint->SetOffsetMin({30, 10});
  engine::ui::Text* hintText = AddLabel(hint, "coins...", 44, engine::Color::FromHex(0x1E2A44, 0.4f), /*plain=*/true);
  hintText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  input->textComponent = typedText;
  input->placeholder = hintText;
  SetRef(cheats, "currencyInputField", field->gameObject());
  // This operation names no amount, unlike the coins button in the table below. The input field
  // was given to the same DebugGameEvents just above.
  Cheat("AddCurrencyButton", card, TOP, {290, -170}, {260, 110}, GREEN, "ADD", 48, "AddCurrency");

  // Order decides place: entries fill the grid left to right, two to a row. The fourteen entries
  // make seven rows, the last at y = -320 - 162 * 6 = -1292. An eighth would sit at -1454 and run
  // off the 1480-high card, so enlarge the card before adding a row.
  static const CheatLook LOOKS[] = {
      {"CoinsButton", "+1000 COINS", "AddCurrency:1000", YELLOW},
      {"WinButton", "WIN", "Win", GREEN},
      {"LoseButton", "LOSE", "Lose", RED},
      {"NextLevelButton", "NEXT LEVEL", "NextLevel", BLUE},
      {"PrevLevelButton", "PREV LEVEL", "PrevLevel", BLUE},
      {"UiButton", "UI ON/OFF", "ShowHideUi", BLUE},
      {"StoreButton", "STORE", "OpenStore", ORANGE},
      {"UnlockAllButton", "UNLOCK ALL", "OpenAllStore", ORANGE},
      {"AdsButton", DebugGameEvents::ADS_NORMAL_TEXT, "SwitchAds", engine::Color::White()},
      {"LoadBannerButton", "LOAD BANNER", "LoadBanner", BLUE},
      {"RemoveBannerButton", "REMOVE BANNER", "RemoveBanner", BLUE},
      {"RateUsButton", "RATE US", "ShowRateUs", BLUE},
      {"DeleteSavesButton", "DELETE SAVES", "DeleteSaves", RED},
      {"CloseCheatsButton", "CLOSE", "HideSheet", INK},
  };
  for (size_t i = 0; i < std::size(LOOKS); ++i) {
    const CheatLook& look = LOOKS[i];
    const float x = i % 2 == 0 ? -222.0f : 222.0f;
    // The division must stay in integers, before the cast, so that both buttons of a pair share a
    // row. For i = 3, 3 / 2 is 1, which gives x = 222 and y = -482, level with i = 2.
    const float y = -320.0f - 162.0f * static_cast<float>(i / 2);
    // Compared as a std::string because == on two char pointers would compare addresses, not
    // letters.
    const bool adsSwitch = std::string(look.operation) == "SwitchAds";  // the longest label
    engine::ui::Button* b =
        Cheat(look.name, card, TOP, {x, y}, {424, 140}, look.color, look.label, adsSwitch ? 32 : 40, look.operation);
    // Depends on RoundedButton naming its text child "Label"; rename it there and this lookup has
    // to follow.
    if (adsSwitch) SetRef(cheats, "_adsText", b->transform()->Find("Label")->gameObject());
  }
  SetRef(cheats, "_sheet", sheet->gameObject());
  // Switched off last, once everything is built and wired, so the widget starts with the sheet
  // closed.
  sheet->gameObject()->SetActive(false);
}

void BuildBaseWidget(engine::GameObject& root) {
  auto* panel = WidgetRoot(root, WidgetType::Base, {420, 350}, {40, -620});
  engine::ui::Text* version = Readout("Version", panel, {24, -18}, {380, 80}, 30, READOUT);
  version->gameObject()->AddComponent<ProjectVersion>();
  engine::ui::Text* memory = Readout("Memory", panel, {24, -100}, {380, 44}, 32, READOUT);
  memory->SetText("- MB");
  memory->gameObject()->AddComponent<UsedMemory>();
  FpsReadout(panel, {24, -146}, 40);
  // Each count shares its line with a caption that starts 50 units further right (24 to 74, 210 to
  // 260). A count wider than that would run into its caption.
  engine::ui::Text* warnings = Readout("Warnings", panel, {24, -200}, {180, 44}, 32, YELLOW);
  engine::ui::Text* errors = Readout("Errors", panel, {210, -200}, {180, 44}, 32, RED);
  Readout("WarningsCaption", panel, {74, -200}, {140, 44}, 26, READOUT)->SetText("warn");
  Readout("ErrorsCaption", panel, {260, -200}, {140, 44}, 26, READOUT)->SetText("err");
  auto* log = panel->gameObject()->AddComponent<LogNotification>();
  SetRef(*log, "_warning", warnings->gameObject());
  SetRef(*log, "_error", errors->gameObject());

  Cheat("CheatsButton", panel, TOP_LEFT, {20, -258}, {200, 76}, ORANGE, "CHEATS", 30, "ShowSheet");
  auto* cleanButton = RoundedButton("CleanButton", panel, TOP_LEFT, {232, -258}, {168, 76}, BLUE, "CLEAN", 30);
  cleanButton->gameObject()->AddComponent<CleanMemoryButton>();

  // Placed on the root, outside the sheet, so that hiding the sheet doesn't deactivate the
  // component that holds the reference to it. It has to exist before BuildCheatSheet, which wires
  // its fields.
  auto* cheats = root.AddComponent<DebugGameEvents>();
  SetFields(*cheats, {{"_storePageSettings", StorePageSettings::ASSET_PATH}});
  BuildCheatSheet(root, *cheats);
}

// The same root and frame rate readout on a smaller card, with no cheats. Its default position
// equals the base widget's, so the two would overlap if shown together undragged.
void BuildFpsWidget(engine::GameObject& root) {
  auto* panel = WidgetRoot(root, WidgetType::FpsOnly, {240, 76}, {40, -620});
  FpsReadout(panel, {22, -14}, 40);
}

}  // namespace

// The builders are local to this file, so other code reaches them by these registered names.
PLIMSETT_REGISTER_PREFAB("Debug/BaseWidget", BuildBaseWidget)
PLIMSETT_REGISTER_PREFAB("Debug/FpsWidget", BuildFpsWidget)

}  // namespace game::ui_look
