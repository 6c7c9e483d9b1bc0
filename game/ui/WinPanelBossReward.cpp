// The win panel's hand-over to the boss reward panel (the rest of the panel is in
// WinPanel.cpp). Bucks are the office game's currency: while the office is switched off
// (MetaStartLevel 0, remotely configured) they would buy nothing, and a beaten boss is paid
// in coins by the boss reward panel instead.

#include "engine/core/GameObject.h"
#include "game/core/Saves.h"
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
  boss->SetActive(true);
  return true;
}

}  // namespace game
