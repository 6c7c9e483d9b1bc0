// The win panel's hand-over to the boss reward panel (the rest of the panel is in
// WinPanel.cpp). Bucks are the office game's currency: while the office is switched off
// (MetaStartLevel 0, remotely configured) they would buy nothing, and a beaten boss is paid
// in coins by the boss reward panel instead.

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Saves.h"
#include "game/ui/FinishBonusView.h"
#include "game/ui/WinPanel.h"

namespace game {

bool WinPanel::HandOverToBossRewardPanel() {
  engine::GameObject* boss = _bossRewardPanel.get();
  if (!boss) return false;
  const bool bossLevel = Saves::LevelComplete().Value() % 5 == 0 && Saves::LevelComplete().Value() > 0;
  const bool officeOff = Saves::MetaStartLevel().Value() == 0;
  const bool takeOver = bossLevel && officeOff;
  // Set from scratch at every showing: the reward panel starts its own sequence when enabled.
  boss->SetActive(false);
  if (!takeOver) return false;
  SetTitle(BOSS_DEFEATED);
  // The win panel's own rewards stay out of sight under the boss reward panel.
  for (engine::GameObject* piece : {_giftExtra.get(), _rewardButtonView.get(), _likeImage.get(), _gift.get(),
                                    _weaponCoins.get(), _coinsFx.get(), _bucksFx.get()})
    if (piece) piece->SetActive(false);
  for (engine::Component* piece : {static_cast<engine::Component*>(_progressText.get()),
                                   static_cast<engine::Component*>(_finishBonusView.get())})
    if (piece) piece->gameObject()->SetActive(false);
  boss->SetActive(true);
  return true;
}

}  // namespace game
