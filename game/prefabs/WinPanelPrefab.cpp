// The win panel: title, the gift bar (a weapon picture that fills up), the multiplier bar of
// boss levels, the pay-out and the reward buttons, wired to the reward sequence.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/ui/CurrencyFlight.h"
#include "game/ui/FinishBonusView.h"
#include "game/ui/WinPanel.h"

namespace game::ui_look {

namespace {

using engine::ui::RectTransform;

constexpr float BUTTON_Y = 430.0f;  // the main reward button, above the banner area
constexpr float SKIP_Y = 250.0f;
constexpr engine::Vec2 BUTTON_SIZE{760, 210};
constexpr float RADIANS = 3.14159265f / 180.0f;

// The arrow swings about a point below the labels; the labels sit on an arc around it, each
// in the middle of its zone (x2 at +-25, x3 at +-12.5, x5 at 0 degrees).
// The pivot hides behind the claim button; the arrow rises from under it.
constexpr float GAUGE_RADIUS = 560.0f;
constexpr float GAUGE_PIVOT_Y = -460.0f;

engine::ui::Text* TextOf(engine::ui::Button* button) {
  return button->transform()->Find("Label")->gameObject()->GetComponent<engine::ui::Text>();
}

engine::GameObject* BuildMultiplierBar(engine::Transform* parent) {
  auto* root = Element("FinishBonusView", parent, CENTER, {0, -40}, {960, 380});
  root->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  struct Zone {
    float degrees;
    const char* text;
    engine::Color color;
  };
  const Zone zones[] = {{25.0f, "x2", BLUE}, {12.5f, "x3", GREEN}, {0.0f, "x5", ORANGE},
                        {-12.5f, "x3", GREEN}, {-25.0f, "x2", BLUE}};
  std::vector<engine::GameObject*> labels;
  for (int i = 0; i < 5; ++i) {
    const Zone& z = zones[i];
    const engine::Vec2 at(-std::sin(z.degrees * RADIANS) * GAUGE_RADIUS,
                          GAUGE_PIVOT_Y + std::cos(z.degrees * RADIANS) * GAUGE_RADIUS);
    auto* chip = Element("Zone" + std::to_string(i + 1), root, CENTER, at, {124, 112});
    chip->SetLocalEulerAngles({0, 0, z.degrees});
    AddImage(chip, "sprite:pill", z.color, /*sliced=*/true)->raycastTarget = false;
    engine::ui::Text* text = Label("Multiplier", chip, z.text, FinishBonusView::LABEL_SIZE);
    labels.push_back(text->gameObject());
  }
  auto* hub = Element("Hub", root, CENTER, {0, GAUGE_PIVOT_Y}, {90, 90});
  AddImage(hub, "sprite:circle", INK)->raycastTarget = false;
  auto* arrow = Element("Arrow", root, CENTER, {0, GAUGE_PIVOT_Y}, {64, GAUGE_RADIUS - 80.0f});
  arrow->SetPivot({0.5f, 0.0f});
  AddImage(arrow, "sprite:arrow_up", engine::Color::White())->raycastTarget = false;

  auto* view = root->gameObject()->AddComponent<FinishBonusView>();
  SetFields(*view, {{"moveSpeed", 1.0}, {"color", "#FFD23F"}});
  SetRef(*view, "arrow", arrow->gameObject());
  SetRefList(*view, "parts", labels);
  return root->gameObject();
}

// A picture of the gift weapon: its background, and its front filled from the bottom as the
// gift comes closer.
void BuildGift(RectTransform* root, WinPanel& panel) {
  auto* gift = Element("Gift", root, CENTER, {0, 300}, {520, 620});
  auto* view = Element("GiftView", gift, CENTER, {0, 140}, {300, 300});
  auto* glow = Element("Glow", view, CENTER, {0, 0}, {640, 640});
  AddImage(glow, "sprite:glow", engine::Color::FromHex(0xFFE27A, 0.55f))->raycastTarget = false;
  auto* extra = Element("GiftExtra", view, CENTER, {0, 0}, {760, 760});
  AddImage(extra, "sprite:rays", engine::Color::FromHex(0xFFE27A, 0.85f))->raycastTarget = false;
  auto* bg = Element("GiftBg", view, CENTER, {0, 0}, {270, 270});
  AddImage(bg, "", engine::Color::White())->raycastTarget = false;
  auto* front = Element("GiftFront", view, CENTER, {0, 0}, {270, 270});
  auto* frontImage = AddImage(front, "", engine::Color::White());
  frontImage->raycastTarget = false;
  frontImage->SetType(engine::ui::ImageType::Filled);
  frontImage->SetFillMethod(engine::ui::FillMethod::Vertical);
  frontImage->SetFillAmount(0.0f);
  auto* percent = Element("Progress", gift, CENTER, {0, -110}, {400, 100});
  AddLabel(percent, "0%", 80, YELLOW);

  auto* like = Element("Like", root, CENTER, {0, 420}, {320, 320});
  AddImage(like, "sprite:star", engine::Color::White())->raycastTarget = false;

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
  auto* icon = Element("FxStart", pill, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {70, 0}, {104, 104});
  AddImage(icon, "sprite:coin", engine::Color::White())->raycastTarget = false;
  auto* value = Element("Value", pill, {{0, 0}, {1, 1}, {0.5f, 0.5f}}, {0, 0}, {0, 0});
  value->SetOffsetMin({130, 0});
  value->SetOffsetMax({-20, 0});
  AddLabel(value, "+0", 76, YELLOW);
  SetRef(panel, "weaponCoins", pill->gameObject());
  SetRef(panel, "weaponCoinsText", value->gameObject());
}

engine::GameObject* Flight(const std::string& name, RectTransform* root, const std::string& sprite,
                           engine::GameObject* counter) {
  auto* fx = Element(name, root, CENTER, {0, 0}, {10, 10});
  auto* flight = fx->gameObject()->AddComponent<CurrencyFlight>();
  SetFields(*flight, {{"sprite", sprite}});
  SetRef(*flight, "target", counter->transform()->Find("Icon")->gameObject());
  fx->gameObject()->SetActive(false);
  return fx->gameObject();
}

}  // namespace

engine::GameObject* BuildWinPanel(engine::Transform* canvas) {
  auto* root = PanelRoot("WinPanel", canvas, PanelId::WinPanel);
  Backdrop(root);
  engine::GameObject* coins = CoinsPill(root);
  engine::GameObject* bucks = BucksPill(root);
  auto* title = Element("Title", root, CENTER, {0, 690}, {1040, 160});
  AddLabel(title, WinPanel::LEVEL_COMPLETED, 104, YELLOW);

  auto* panel = root->gameObject()->AddComponent<WinPanel>();
  SetFields(*panel, {{"weaponsConfig", "settings/WeaponsConfig.json"},
                     {"economicConfig", "settings/EconomicConfig.json"},
                     {"storePageSettings", "settings/store/StorePageSettings.json"}});
  SetRef(*panel, "titleText", title->gameObject());
  BuildGift(root, *panel);
  BuildMultiplierBar(root)->SetActive(false);
  BuildWeaponCoins(root, *panel);

  // The reward buttons share two places: the main one above, the skip one below it.
  auto* buttons = Stretched("RewardButtons", root);
  auto* giftButton = RewardedButton("RewardButtonGift", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, ORANGE,
                                    "GET WEAPON", 66);
  auto* skipGift = TextButton("SkipGiftButton", buttons, BOTTOM, {0, SKIP_Y}, {520, 110}, "NO, THANKS", 56);
  auto* bonus = RewardedButton("RewardButtonBonus", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, ORANGE, "CLAIM", 70);
  auto* skipBonus = TextButton("SkipBonusButton", buttons, BOTTOM, {0, SKIP_Y}, {520, 110}, "GET", 56);
  auto* free = ClaimButton("FreeButton", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, GREEN, "CLAIM", 76);
  auto* boss = RewardedButton("RewardButtonBoss", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, ORANGE, "CLAIM", 70);
  auto* skipBoss = TextButton("SkipBossButton", buttons, BOTTOM, {0, SKIP_Y}, {520, 110}, "GET", 56);
  auto* freeBoss = ClaimButton("FreeBossButton", buttons, BOTTOM, {0, BUTTON_Y}, BUTTON_SIZE, GREEN, "CLAIM", 76);
  auto* next = ClaimButton("NextLevelButton", buttons, BOTTOM, {0, BUTTON_Y}, {660, 210}, GREEN, "NEXT", 110);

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
  SetRef(*panel, "buttonRewardText", TextOf(bonus)->gameObject());
  SetRef(*panel, "freeButtonRewardText", TextOf(free)->gameObject());
  SetRef(*panel, "skipBonusButtonText", TextOf(skipBonus)->gameObject());
  SetRef(*panel, "bossRewardText", TextOf(boss)->gameObject());
  SetRef(*panel, "skipBossRewardText", TextOf(skipBoss)->gameObject());
  SetRef(*panel, "freeBossRewardText", TextOf(freeBoss)->gameObject());
  SetRef(*panel, "coinsFx", Flight("CoinsFx", root, "sprite:coin", coins));
  SetRef(*panel, "bucksFx", Flight("BucksFx", root, "sprite:bucks", bucks));
  return root->gameObject();
}

}  // namespace game::ui_look
