// The weapon store's panel: the pager with its pages of cells, arrows and page dots, the
// random "open" button with its price, the coins-for-a-video button, the close button.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/prefabs/RewardPieces.h"
#include "game/prefabs/StorePieces.h"
#include "game/store/AddCurrencyButton.h"
#include "game/store/CustomCloseStoreButton.h"
#include "game/store/CustomOpenStoreItemButton.h"
#include "game/store/DynamicPagesCounter.h"
#include "game/store/PagePointer.h"
#include "game/store/ShopStartPanel.h"
#include "game/store/StoreController.h"
#include "game/store/StoreScrollSnap.h"

namespace game::ui_look {

namespace {

using engine::Color;
using engine::ui::RectTransform;

constexpr const char* ECONOMY = "settings/EconomicConfig.json";
// Used by the pager, the dots and the rays behind them, so changing it moves all three together.
constexpr float VIEW_Y = 110.0f;  // units above the screen's centre

// A page: its cells in a centred 3 x 3 grid.
void BuildStorePage(engine::GameObject& root) {
  auto* page = MakeRoot(root);
  page->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The same size as a cell of the strip in Pager, so a page fills its place there exactly.
  page->SetSizeDelta({STORE_PAGE, STORE_PAGE});
  root.AddComponent<engine::ui::LayoutElement>();
  auto* grid = root.AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = {STORE_CELL, STORE_CELL};
  grid->spacing = {STORE_CELL_SPACING, STORE_CELL_SPACING};
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  // Only the number of columns is fixed; the number of rows follows from how many cells the page
  // is given.
  grid->constraintCount = STORE_COLUMNS;
  grid->childAlignment = engine::ui::TextAnchor::MiddleCenter;
}

// A page dot: grey, with a lit yellow look on top.
void BuildStorePageDot(engine::GameObject& root) {
  auto* dot = MakeRoot(root);
  dot->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  dot->SetSizeDelta({44, 44});
  AddImage(dot, "sprite:circle", Color::FromHex(0xC5CCD6, 0.8f))->raycastTarget = false;
  auto* on = Element("On", dot, CENTER, {0, 0}, {44, 44});
  AddImage(on, "sprite:progress_yellow", Color::White())->raycastTarget = false;
  // Dark until lit: PagePointer gets this object as its "_on" look.
  on->gameObject()->SetActive(false);
  SetRef(*root.AddComponent<PagePointer>(), "_on", on->gameObject());
}

// The strip of pages inside a one-page view that pages by drag and glide.
StoreScrollSnap* Pager(RectTransform* root, RectTransform*& content) {
  // Exactly one page in size; the mask below cuts off the neighbouring pages.
  auto* view = Element("StoreView", root, CENTER, {0, VIEW_Y}, {STORE_PAGE, STORE_PAGE});
  AddImage(view, "sprite:roundrect", Color::FromHex(0x2B3A5C, 0.55f), /*sliced=*/true);  // takes drags in the gaps
  view->gameObject()->AddComponent<engine::ui::RectMask2D>();
  view->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
  scroll->vertical = false;
  // Anchored to the view's left edge over its full height, with the pivot at the top left, so the
  // strip extends to the right from the first page. It is handed back through the reference
  // parameter, because the caller wires it to the StoreController.
  content = Element("Pages", view, {{0, 0}, {0, 1}, {0, 1}}, {0, 0}, {0, 0});
  auto* strip = content->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
  strip->cellSize = {STORE_PAGE, STORE_PAGE};
  // A single row puts the pages side by side, matching the scroll view, which has vertical
  // movement turned off.
  strip->constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
  strip->constraintCount = 1;
  SetRef(*scroll, "content", content->gameObject());

  // 80 units below the view's bottom edge: a page size of 900 would give 110 - 450 - 80 = -420.
  // PageDots repeats the formula to stay on the same line as the arrows, so change both.
  const float arrowsY = VIEW_Y - STORE_PAGE * 0.5f - 80.0f;
  auto* left = IconButton("PrevPageButton", root, CENTER, {-380, arrowsY}, 110, "sprite:arrow_left", BLUE);
  auto* right = IconButton("NextPageButton", root, CENTER, {380, arrowsY}, 110, "sprite:arrow_right", BLUE);
  auto* snap = view->gameObject()->AddComponent<StoreScrollSnap>();
  SetRef(*snap, "_leftNavigationButton", left->gameObject());
  SetRef(*snap, "_rightNavigationButton", right->gameObject());
  return snap;
}

void PageDots(RectTransform* root, StoreScrollSnap* snap, StoreController* store) {
  const float y = VIEW_Y - STORE_PAGE * 0.5f - 80.0f;
  auto* dots = Element("PageDots", root, CENTER, {0, y}, {300, 70});
  AddImage(dots, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  auto* row = Stretched("Dots", dots);
  auto* layout = row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout->spacing = 56;
  // Without forced expansion the dots stay together in the middle, 56 apart, and are not spread
  // over the row.
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  auto* counter = dots->gameObject()->AddComponent<DynamicPagesCounter>();
  // The 100 equals one dot of 44 (BuildStorePageDot) plus the spacing of 56, so keep the three
  // numbers in step.
  SetFields(*counter, {{"_onePageBackgroundPanelSize", 100.0f}, {"_pointerTemplate", STORE_PAGE_DOT_PREFAB}});
  SetRef(*counter, "_storeScrollSnap", snap);
  SetRef(*counter, "_storeController", store);
  SetRef(*counter, "_background", dots->gameObject());
  SetRef(*counter, "_parent", row->gameObject());
}

// "OPEN" with the coin price: buys a random locked weapon.
void OpenButton(RectTransform* root, StoreController* store) {
  // The button's face draws over the glow that shows while it can be used.
  RectTransform* rt = Element("OpenRandomButton", root, BOTTOM, {-180, 250}, {600, 200});
  // Fully transparent, yet it is the part that receives presses: the glow, face and coin all have
  // raycastTarget off.
  AddImage(rt, "", Color(1, 1, 1, 0));  // takes the press
  auto* glow = Element("Glow", rt, CENTER, {0, 6}, {800, 340});
  AddImage(glow, "sprite:glow", Color::FromHex(0xB8FFC8, 0.7f))->raycastTarget = false;
  auto* face = Stretched("Face", rt);
  auto* image = AddImage(face, "sprite:button", GREEN, /*sliced=*/true);
  image->raycastTarget = false;
  auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
  // The tint for pressed and disabled states goes to the visible face, since tinting the
  // transparent image would show nothing.
  button->targetGraphic = image;
  button->colors.disabledColor = Color(0.55f, 0.6f, 0.62f, 1.0f);  // a muted face while coins fall short
  auto* caption = Element("Caption", rt, {{0, 0}, {0.52f, 1}, {0.5f, 0.5f}}, {0, 6}, {0, 0});
  engine::ui::Text* captionText = AddLabel(caption, "OPEN", 84);
  // The button is split at 52% of its width. Of 600 units that is 312, so the coin is centred at
  // 342 and covers 302 to 382, and the price runs from 312 + 80 = 392 to 580, clear of the coin.
  auto* coin = Element("Coin", rt, {{0.52f, 0.5f}, {0.52f, 0.5f}, {0.5f, 0.5f}}, {30, 8}, {80, 80});
  auto* coinImage = AddImage(coin, "sprite:coin", Color::White());
  coinImage->raycastTarget = false;
  auto* price = Element("Price", rt, {{0.52f, 0}, {1, 1}, {0.5f, 0.5f}}, {0, 6}, {0, 0});
  // The offsets replace the position given above: 12 at the bottom and 0 at the top keep the text
  // 6 units above the middle, in line with the caption.
  price->SetOffsetMin({80, 12});
  price->SetOffsetMax({-20, 0});
  engine::ui::Text* priceText = AddLabel(price, "500", 72);
  priceText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  auto* open = rt->gameObject()->AddComponent<CustomOpenStoreItemButton>();
  SetFields(*open, {{"_economicConfig", ECONOMY}, {"_inactiveColor", "#9AA3B5"}});
  SetRef(*open, "_storeController", store);
  SetRef(*open, "_priceText", price->gameObject());
  SetRef(*open, "_captionText", caption->gameObject());
  SetRef(*open, "_starImage", coin->gameObject());
  SetRef(*open, "_buttonFx", glow->gameObject());
  (void)captionText;
}

// "+500" for a rewarded video: the coins fly into the counter.
void CoinsForVideoButton(RectTransform* root, engine::GameObject* coins) {
  engine::ui::Button* button = RewardedButton("GetCoinsButton", root, BOTTOM, {310, 250}, {340, 200}, BLUE, "+500", 56);
  // The flight is aimed at the coin counter made in BuildStorePanel, so CoinsPill has to be called
  // before this function.
  engine::GameObject* fx = CurrencyFlightTo("CoinsFlight", button->transform(), "sprite:coin", coins);
  auto* add = button->gameObject()->AddComponent<AddCurrencyButton>();
  SetFields(*add, {{"_economicConfig", ECONOMY}});
  // Needs RewardedButton to name its text child "Label", since the result of Find is used at once.
  SetRef(*add, "_amount", button->transform()->Find("Label")->gameObject());
  SetRef(*add, "_fxCoin", fx);
}

// Shown on the video pages instead of the open button.
engine::GameObject* VideoPagesHint(RectTransform* root) {
  // Same anchor, position and size as the button in OpenButton, so one can take the other's place;
  // move them together.
  auto* hint = Element("VideoPagesHint", root, BOTTOM, {-180, 250}, {600, 200});
  AddImage(hint, "sprite:panel", Color::FromHex(0xFFFFFF, 0.92f), /*sliced=*/true)->raycastTarget = false;
  auto* video = Element("Video", hint, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {90, 0}, {110, 84});
  AddImage(video, "sprite:video", Color::White())->raycastTarget = false;
  auto* text = Element("Text", hint, {{0, 0}, {1, 1}, {0.5f, 0.5f}}, {0, 0}, {0, 0});
  // Leaves room for the icon, which is centred at 90 and 110 wide and so ends at 145.
  text->SetOffsetMin({160, 0});
  text->SetOffsetMax({-20, 0});
  engine::ui::Text* label = AddLabel(text, "TAP A WEAPON\nAND WATCH VIDEOS", 46, INK, /*plain=*/true);
  label->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Wrap);
  // Starts hidden; the caller hands the returned object to the StoreController as an element of
  // the video pages.
  hint->gameObject()->SetActive(false);
  return hint->gameObject();
}

}  // namespace

engine::GameObject* BuildStorePanel(engine::Transform* canvas) {
  auto* root = PanelRoot("StorePanel", canvas, PanelId::Store);
  root->gameObject()->AddComponent<ShopStartPanel>();
  // Covers the whole panel and keeps its raycastTarget, unlike the rays above it, so presses
  // between the controls land here.
  AddImage(Stretched("Background", root), "", Color::FromHex(0x16203A, 0.94f));
  auto* rays = Element("Rays", root, CENTER, {0, VIEW_Y}, {1500, 1500});
  AddImage(rays, "sprite:rays", Color::FromHex(0x3BA7FF, 0.18f))->raycastTarget = false;
  engine::GameObject* coins = CoinsPill(root);
  auto* close = IconButton("CloseStoreButton", root, TOP_RIGHT, {-50, -60}, 120, "sprite:close", RED);
  ClearOfNotch(close->gameObject()->GetComponent<RectTransform>());
  close->gameObject()->AddComponent<CustomCloseStoreButton>();
  auto* title = Element("Title", root, TOP, {0, -230}, {900, 140});
  AddLabel(title, "WEAPONS", 110, YELLOW);
  ClearOfNotch(title);

  // Filled in by Pager. The order from here on matters: the controller needs the strip and the
  // pager, and the dots and the open button need the controller.
  RectTransform* content = nullptr;
  StoreScrollSnap* snap = Pager(root, content);
  auto* store = root->gameObject()->AddComponent<StoreController>();
  SetFields(*store, {{"_storePageSettings", "settings/store/StorePageSettings.json"},
                     {"_storeItemComponent", STORE_CELL_PREFAB}});
  SetRef(*store, "_content", content->gameObject());
  SetRef(*store, "_storeScrollSnap", snap);
  PageDots(root, snap, store);
  OpenButton(root, store);
  CoinsForVideoButton(root, coins);
  StorePageViewElements videoPages;
  // Ties the hint to pages of type "Special". The string has to match the page type used in the
  // store's page settings.
  videoPages._pageType = "Special";
  videoPages._elements.emplace_back(VideoPagesHint(root));
  store->SetPageViewElements({videoPages});
  return root->gameObject();
}

// Registration makes a prefab available under its name: PageDots passes STORE_PAGE_DOT_PREFAB to
// its counter as such a name, not as an object.
PLIMSETT_REGISTER_PREFAB(STORE_PAGE_PREFAB, BuildStorePage)
PLIMSETT_REGISTER_PREFAB(STORE_PAGE_DOT_PREFAB, BuildStorePageDot)

}  // namespace game::ui_look
