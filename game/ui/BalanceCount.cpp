/*
 * Builds a linear integer tween whose end is fixed at the call: a balance of 100 and an amount of
 * 50 count to 150.
 */
#include "game/ui/BalanceCount.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/PrefsInt.h"

namespace game {

engine::Tween CountInto(PrefsInt& balance, int amount, engine::Component* owner, float seconds) {
  // The callbacks run after this function has returned, so the balance has to outlive the tween.
  PrefsInt* value = &balance;
  return engine::TweenInt(
             owner, [value] { return value->Value(); }, [value](int v) { value->SetValueUnflushed(v); },
             balance.Value() + amount, seconds)
      .SetEase(engine::Ease::Linear)
      .OnUpdate([] {
        engine::PreferenceStore::Get().Save();
        if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(VibrationPlace::GetCoins);
      })
      .OnComplete([] { engine::PreferenceStore::Get().Save(); });
}

}  // namespace game
