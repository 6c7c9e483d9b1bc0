// The win panel: title, the gift bar (a weapon picture that fills up), the multiplier bar of
// boss levels, the pay-out and the reward buttons, wired to the reward sequence.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/prefabs/RewardPieces.h"
#include "game/ui/WinPanel.h"

namespace game::ui_look {

namespace {

using engine::ui::RectTransform;

constexpr float BUTTON_Y = 430.0f;  // the main reward button, above the banner area
// A skip button is 110 high, so it reaches up to 360 and leaves 70 units below the main button.
constexpr float SKIP_Y = 250.0f;
constexpr engine::Vec2 BUTTON_SIZE{760, 210};

// Needs a direct "Label" child with a Text on it; neither lookup is checked for null.
engine::ui::Text* TextOf(engine::ui::Button* button) {
  return button->transform()->Find("Label")->gameObject()->GetComponent<engine::ui::Text>();
}

// A picture of the gift weapon: its background, and its front filled from the bottom as the
// gift comes closer.
void BuildGift(RectTransform* root, WinPanel& panel) {
  // GiftBar creates the elements; this function adds the star and hands the parts to the panel.
  const GiftBarParts bar = GiftBar(root);
  auto* gift = bar.gift;
  auto* view = bar.view;
  auto* extra = bar.extra;
  auto* bg = bar.bg;
  auto* front = bar.front;
  auto* percent = bar.percent;

  auto* like = Element("Like", root, CENTER, {0, 420}, {320, 320});
  AddImage(like, "sprite:star", engine::Color::White())->raycastTarget = false;

  // The strings identify fields of the panel, so a field renamed in WinPanel must be renamed here
  // too. Each reference is passed as a game object, even where a single component is of interest.
  SetRef(panel, "gift", gift->gameObject());
  SetRef(panel, "giftView", view->gameObject());
  SetRef(panel, "giftExtra", extra->gameObject());
  SetRef(panel, "progressBgImage", bg->gameObject());
  SetRef(panel, "progressFrontImage", front->gameObject());
  SetRef(panel, "progressText", percent->gameObject());
  SetRef(panel, "likeImage", like->gameObject());
}

// "+56" with a coin: what the level pays.
void BuildWeaponCoins(RectTransform* root, WinPanel& panel) {
  auto* pill = Element("WeaponCoins", root, CENTER, {0, -330}, {400, 130});
  AddImage(pill, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  // The coin is centred 70 units from the pill's left edge and 104 wide, so it ends at 122, just
  // before the text inset of 130.
  auto* icon = Element("FxStart", pill, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {70, 0}, {104, 104});
  AddImage(icon, "sprite:coin", engine::Color::White())->raycastTarget = false;
  auto* value = Element("Value", pill, {{0, 0}, {1, 1}, {0.5f, 0.5f}}, {0, 0}, {0, 0});
  // The insets leave 400 - 130 - 20 = 250 units for the amount. The label does not wrap, so a
  // longer number runs past them.
  value->SetOffsetMin({130, 0});
  value->SetOffsetMax({-20, 0});
  AddLabel(value, "+0", 76, YELLOW);
  SetRef(panel, "weaponCoins", pill->gameObject());
  SetRef(panel, "weaponCoinsText", value->gameObject());
}

}  // namespace

// Builds the whole win panel under the canvas and returns its root. The currency pills come first
// because the coin and buck flights, and the boss panel, take them as arguments.
engine::GameObject* BuildWinPanel(engine::Transform* canvas) {
  auto* root = PanelRoot("WinPanel", canvas, PanelId::WinPanel);
  Backdrop(root);
  engine::GameObject* coins = CoinsPill(root);
  engine::GameObject* bucks = BucksPill(root);
  auto* title = Element("Title", root, CENTER, {0, 690}, {1040, 160});
  AddLabel(title, WinPanel::LEVEL_COMPLETED, 104, YELLOW);

  // The component must exist before BuildGift and BuildWeaponCoins, which write references into
  // it.
  auto* panel = root->gameObject()->AddComponent<WinPanel>();
  SetFields(*panel, {{"weaponsConfig", "settings/WeaponsConfig.json"},
                     {"economicConfig", "settings/EconomicConfig.json"},
                     {"storePageSettings", "settings/store/StorePageSettings.json"}});
  SetRef(*panel, "titleText", title->gameObject());
  BuildGift(root, *panel);
  // This bar starts hidden and is separate from the one AddBossRewardPanel builds for itself.
  MultiplierBar(root)->SetActive(false);
  BuildWeaponCoins(root, *panel);

  // The reward buttons share two places: the main one above, the skip one below it.
  auto* buttons = Stretched("RewardButtons", root);
  // Buttons at BUTTON_Y lie on top of each other, as do those at SKIP_Y. At most one of each group
  // can show without overlap, so a new offer needs its rivals switched off.
  auto* giftButton = RewardedButton("RewardButtonGift", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, ORANGE,
                                    "GET WEAPON", 66);
  auto* skipGift = TextButton("SkipGiftButton", buttons, BOTTOM, {0, SKIP_Y}, {520, 110}, "NO, THANKS", 56);
  auto* bonus = RewardedButton("RewardButtonBonus", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, ORANGE, "CLAIM", 70);
  // This skip button starts with "GET" rather than a refusal, and its label is handed to the panel
  // below so that the text can be changed.
  auto* skipBonus = TextButton("SkipBonusButton", buttons, BOTTOM, {0, SKIP_Y}, {520, 110}, "GET", 56);
  auto* free = ClaimButton("FreeButton", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, GREEN, "CLAIM", 76);
  auto* boss = RewardedButton("RewardButtonBoss", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, ORANGE, "CLAIM", 70);
  auto* skipBoss = TextButton("SkipBossButton", buttons, BOTTOM, {0, SKIP_Y}, {520, 110}, "GET", 56);
  auto* freeBoss = ClaimButton("FreeBossButton", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, GREEN, "CLAIM", 76);
  // Narrower than the other main buttons, 660 against 760, but with the same height and lower
  // edge.
  auto* next = ClaimButton("NextLevelButton", buttons, BOTTOM, {0, BUTTON_Y}, {660, 210}, GREEN, "NEXT", 110);

  // The shared parent is passed as well as the buttons, so the whole group can be switched at
  // once.
  SetRef(*panel, "rewardButtonView", buttons->gameObject());
  SetRef(*panel, "rewardButtonGift", giftButton->gameObject());
  SetRef(*panel, "skipGiftButton", skipGift->gameObject());
  SetRef(*panel, "rewardButtonBonus", bonus->gameObject());
  SetRef(*panel, "skipBonusButton", skipBonus->gameObject());
  SetRef(*panel, "freeButton", free->gameObject());
  SetRef(*panel, "rewardButtonBoss", boss->gameObject());
  SetRef(*panel, "skipBossButton", skipBoss->gameObject());
  SetRef(*panel, "freeBossButton", freeBoss->gameObject());
  SetRef(*panel, "nextLevelButton", next->gameObject());
  // The labels of the bonus and boss offers get references of their own, for both the claim and
  // skip sides. The gift, gift skip and next buttons get none here.
  SetRef(*panel, "buttonRewardText", TextOf(bonus)->gameObject());
  SetRef(*panel, "freeButtonRewardText", TextOf(free)->gameObject());
  SetRef(*panel, "skipBonusButtonText", TextOf(skipBonus)->gameObject());
  SetRef(*panel, "bossRewardText", TextOf(boss)->gameObject());
  SetRef(*panel, "skipBossRewardText", TextOf(skipBoss)->gameObject());
  SetRef(*panel, "freeBossRewardText", TextOf(freeBoss)->gameObject());
  // Each flight is tied to the pill of its own currency: coins to the coins pill, bucks to the
  // bucks pill.
  SetRef(*panel, "coinsFx", CurrencyFlightTo("CoinsFx", root, "sprite:coin", coins));
  SetRef(*panel, "bucksFx", CurrencyFlightTo("BucksFx", root, "sprite:bucks", bucks));
  // The boss panel comes back hidden. As a child of this root it also disappears whenever the win
  // panel is hidden, and it shares the coins pill as its flight target.
  SetRef(*panel, "bossRewardPanel", AddBossRewardPanel(root, coins));
  return root->gameObject();
}

}  // namespace game::ui_look
