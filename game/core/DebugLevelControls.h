#pragma once
// Keys that end the running level at once, for testers and scripted runs: F5 wins it (as if
// the last enemy group fell), F6 knocks the player out. Each works once per level and only
// while the level is played.

#include "engine/core/Component.h"

namespace game {

class DebugLevelControls : public engine::Component {
  PLIMSETT_COMPONENT(DebugLevelControls)

 public:
  void WinLevel();
  void LoseLevel();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnGameStart() { _levelEnded = false; }
  bool _levelEnded = false;
  bool _subscribed = false;
};

}  // namespace game
