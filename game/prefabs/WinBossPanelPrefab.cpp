// The boss reward panel, over the win panel: the reward in coins, the multiplier bar, the
// video button with its price, the free claim, and the decline button that fades in.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boss/WinBossPanel.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/prefabs/RewardPieces.h"
#include "game/ui/CurrencyFlight.h"
#include "game/ui/FinishBonusView.h"

namespace game::ui_look {

namespace {
// The button must have a child called "Label" that carries a Text, because the result of Find is
// used without a null check.
engine::ui::Text* LabelOf(engine::ui::Button* button) {
  return button->transform()->Find("Label")->gameObject()->GetComponent<engine::ui::Text>();
}
}  // namespace

// Returns the panel hidden, as a child of the win panel. The counter may be null; the coin flight
// then gets no target here.
engine::GameObject* AddBossRewardPanel(engine::Transform* winPanel, engine::GameObject* coinsCounter) {
  // Over the win panel's backdrop and title.
  auto* root = Stretched("WinBossPanel", winPanel);
  auto* reward = Element("Reward", root, CENTER, {0, 250}, {620, 170});
  AddImage(reward, "sprite:pill", PILL, /*sliced=*/true)->raycastTarget = false;
  // Anchored to the pill's left edge but pivoted at its own centre, so the coin spans 25 to 155
  // and clears the text, which starts at 170.
  auto* icon = Element("FxStart", reward, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {90, 0}, {130, 130});
  AddImage(icon, "sprite:coin", engine::Color::White())->raycastTarget = false;
  auto* value = Element("Value", reward, {{0, 0}, {1, 1}, {0.5f, 0.5f}}, {0, 0}, {0, 0});
  // With stretched anchors these are insets: 620 - 170 - 30 leaves 420 units for the amount.
  value->SetOffsetMin({170, 0});
  value->SetOffsetMax({-30, 0});
  engine::ui::Text* amount = AddLabel(value, "0", 104, YELLOW);
  auto* skull = Element("Skull", root, CENTER, {0, 470}, {200, 200});
  AddImage(skull, "sprite:skull", engine::Color::White())->raycastTarget = false;

  engine::GameObject* bar = MultiplierBar(root);
  auto* block = Stretched("ButtonBlock", root);
  // The video and free buttons fill the same rectangle, so showing both would overlap them. Only
  // the video button is inside ButtonBlock; hiding the block leaves the free and decline buttons
  // as they are.
  auto* video = RewardedButton("RewardButtonBoss", block, BOTTOM, {0, 430}, {760, 210}, ORANGE, "GET", 70);
  auto* free = ClaimButton("FreeBossButton", root, BOTTOM, {0, 430}, {760, 210}, GREEN, "GET", 76);
  auto* decline = TextButton("SkipBossButton", root, BOTTOM, {0, 250}, {520, 110}, "NO, THANKS", 56);

  auto* panel = root->gameObject()->AddComponent<WinBossPanel>();
  SetFields(*panel, {{"economicConfig", "settings/EconomicConfig.json"}});
  panel->rewardText = amount;
  panel->buttonRewardText = LabelOf(video);
  panel->freeButtonRewardText = LabelOf(free);
  panel->bonusView = bar->GetComponent<FinishBonusView>();
  // The decline button fills the panel's nextLevelButton field.
  panel->nextLevelButton = decline;
  panel->rewardButton = video;
  panel->freeRewardButton = free;
  panel->buttonBlock = block->gameObject();
  auto* fx = Element("CoinsFx", root, CENTER, {0, 0}, {10, 10});
  auto* flight = fx->gameObject()->AddComponent<CurrencyFlight>();
  SetFields(*flight, {{"sprite", "sprite:coin"}});
  // The flight aims at the counter's "Icon" child. If the counter or that child is absent, the
  // target field is left untouched.
  if (engine::Transform* target = coinsCounter ? coinsCounter->transform()->Find("Icon") : nullptr)
    SetRef(*flight, "target", target->gameObject());
  fx->gameObject()->SetActive(false);
  panel->coinsFX = fx->gameObject();
  // Hiding the root last covers everything built under it, whatever the active state of each
  // child.
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

}  // namespace game::ui_look
