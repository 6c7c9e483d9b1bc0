// The gift panel, the win panel's alternative: the gift bar moving a quarter a level, the
// multiplier bar after every level, the coins, one reward button and one skip button that serve
// both the gift and the multiplier.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/prefabs/RewardPieces.h"
#include "game/ui/WinGiftPanel.h"

namespace game::ui_look {

namespace {
constexpr float BUTTON_Y = 430.0f;  // the main button, above the banner area
constexpr float SKIP_Y = 250.0f;
constexpr engine::Vec2 BUTTON_SIZE{760, 210};
}  // namespace

engine::GameObject* BuildWinGiftPanel(engine::Transform* canvas) {
  // Named like the other win panel: only one of them is left in a running game.
  auto* root = PanelRoot("WinPanel", canvas, PanelId::WinPanel);
  Backdrop(root);
  engine::GameObject* coins = CoinsPill(root);
  auto* completed = Element("CompletedTitle", root, CENTER, {0, 690}, {1040, 160});
  AddLabel(completed, "LEVEL COMPLETE!", 104, YELLOW);
  auto* giftTitle = Element("GiftTitle", root, CENTER, {0, 690}, {1040, 160});
  AddLabel(giftTitle, "NEW WEAPON!", 110, YELLOW);

  auto* panel = root->gameObject()->AddComponent<WinGiftPanel>();
  SetFields(*panel, {{"weaponsConfig", "settings/WeaponsConfig.json"},
                     {"economicConfig", "settings/EconomicConfig.json"},
                     {"storePageSettings", "settings/store/StorePageSettings.json"}});
  SetRef(*panel, "completedTitle", completed->gameObject());
  SetRef(*panel, "giftTitle", giftTitle->gameObject());

  const GiftBarParts bar = GiftBar(root);
  SetRef(*panel, "gift", bar.gift->gameObject());
  SetRef(*panel, "giftExtra", bar.extra->gameObject());
  SetRef(*panel, "progressBgImage", bar.bg->gameObject());
  SetRef(*panel, "progressFrontImage", bar.front->gameObject());
  SetRef(*panel, "giftProgressImage", bar.bg->gameObject());
  SetRef(*panel, "progressText", bar.percent->gameObject());
  MultiplierBar(root)->SetActive(false);

  // "+56" with a coin: what the level pays, multiplied as the arrow swings.
  auto* pill = Element("CoinsView", root, CENTER, {0, -330}, {400, 130});
  AddImage(pill, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  auto* icon = Element("Coin", pill, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {70, 0}, {104, 104});
  AddImage(icon, "sprite:coin", engine::Color::White())->raycastTarget = false;
  auto* value = Element("Value", pill, {{0, 0}, {1, 1}, {0.5f, 0.5f}}, {0, 0}, {0, 0});
  value->SetOffsetMin({130, 0});
  value->SetOffsetMax({-20, 0});
  AddLabel(value, "+0", 76, YELLOW);
  SetRef(*panel, "coinsView", pill->gameObject());
  SetRef(*panel, "coinsText", value->gameObject());
  SetRef(*panel, "coinsFX", CurrencyFlightTo("CoinsFx", pill->transform(), "sprite:coin", coins));

  // One reward and one skip button for both offers (the bot knows them by these names).
  auto* buttons = Stretched("RewardButtons", root);
  auto* reward = RewardedButton("RewardButtonBonus", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, ORANGE, "CLAIM", 70);
  auto* skip = TextButton("SkipBonusButton", buttons, BOTTOM, {0, SKIP_Y}, {520, 110}, "NO, THANKS", 56);
  auto* free = ClaimButton("FreeButton", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, GREEN, "CLAIM", 76);
  auto* next = ClaimButton("NextLevelButton", buttons, BOTTOM, {0, BUTTON_Y}, {660, 210}, GREEN, "NEXT", 110);
  SetRef(*panel, "rewardButtonView", buttons->gameObject());
  SetRef(*panel, "rewardButton", reward->gameObject());
  SetRef(*panel, "skipButton", skip->gameObject());
  SetRef(*panel, "freeButton", free->gameObject());
  SetRef(*panel, "nextLevelButton", next->gameObject());
  return root->gameObject();
}

}  // namespace game::ui_look
