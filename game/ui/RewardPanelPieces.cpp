/*
 * Presents and pays out rewards for the panels, keeping no state between calls. The skip button's
 * fade and the coin count outlast their calls, so their tween callbacks carry what they need; the
 * other helpers finish at once.
 */
#include "game/ui/RewardPanelPieces.h"

#include <memory>

#include "engine/core/Saturating.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/core/CounterFlush.h"
#include "game/core/GameManager.h"
#include "game/core/PrefsInt.h"
#include "game/core/Saves.h"
#include "game/core/StoreCatalogRules.h"
#include "game/player/WeaponsConfig.h"
#include "game/store/StorePageSettings.h"
#include "game/ui/SpritePaths.h"

namespace game::reward_panel {

engine::ui::CanvasGroup* GroupOf(engine::ui::Button* button) {
  return button ? button->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

void FadeInSkipButton(engine::ui::Button* skip, float seconds, float delay) {
  if (!skip) return;
  // Blocked before it is shown, so no press counts during the delay or the fade. The group's flags
  // are on, which leaves this flag to decide.
  skip->SetInteractable(false);
  engine::ui::CanvasGroup* group = GroupOf(skip);
  if (group) {
    group->alpha = 0.0f;
    group->interactable = true;
    group->blocksRaycasts = true;
  }
  SetShown(skip, true);
  // With nothing to fade, the button is usable at once.
  if (!group) {
    skip->SetInteractable(true);
    return;
  }
  // Holds a Ref rather than the raw pointer, as the button may be destroyed before the fade ends.
  engine::ui::DOFade(group, 1.0f, seconds).SetDelay(delay).OnComplete([skip = engine::Ref<engine::ui::Button>(skip)] {
    if (engine::ui::Button* b = skip.get()) b->SetInteractable(true);
  });
}

// A product of 28.9999 becomes 29.0009 and prints 29%, while 28.9 stays at 28%.
std::string Percent(float fill) { return std::to_string(static_cast<int>(fill * 100.0f + 0.001f)) + "%"; }

std::string WithNumber(const char* format, int value) {
  std::string text = format;
  const size_t at = text.find("{0}");
  return at == std::string::npos ? text : text.replace(at, 3, std::to_string(value));
}

engine::Tween CountInto(PrefsInt& balance, int amount, engine::Component* owner, float seconds) {
  // The callbacks keep this address, so `balance` must outlive the tween.
  PrefsInt* value = &balance;
  // Shared by the setter, update and completion callbacks, so that writes and flushes are tracked
  // together.
  auto flush = std::make_shared<CounterFlush>();
  // The end value is fixed at the call: a balance of 200 and an amount of 50 count to 250.
  return engine::TweenInt(
             owner, [value] { return value->Value(); },
             [value, flush](int v) {
               value->SetValueUnflushed(v);
               flush->Wrote();
             },
             engine::SaturatingAdd(balance.Value(), amount), seconds)
      .SetEase(engine::Ease::Linear)
      .OnUpdate([flush] {
        flush->FlushIfDue();
        if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(VibrationPlace::GetCoins);
      })
      .OnComplete([flush] { flush->Landed(); });
}

void ShowGiftPictures(const WeaponsConfig* weapons, const std::string& id, engine::ui::Image* front,
                      engine::ui::Image* background, const char* panel) {
  const Weapon* weapon = weapons ? weapons->GetById(id) : nullptr;
  if (!weapon) {
    engine::Log::Warning("{}: the gift \"{}\" names no weapon: the gift bar shows no picture", panel, id);
    return;
  }
  if (front) front->SetSprite(SpriteAsset(weapon->frontSprite));
  if (background) background->SetSprite(SpriteAsset(weapon->bgSprite));
}

std::string DrawNextGift(const StorePageSettings* pages) {
  if (!pages) return "";
  return store_rules::DrawId(store_rules::GiftCandidates(*pages, Saves::GiftIndex().Value()));
}

}  // namespace game::reward_panel
