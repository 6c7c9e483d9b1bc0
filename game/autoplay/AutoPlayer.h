#pragma once
// The bot behind `plimsett --autoplay`: plays like a person, through pointer events only. It
// looks at the screen (which buttons can take a click, whether an enemy stands within the
// weapon's reach) and answers with taps and swinging drags injected into engine::Input, so
// every game path it exercises is the one a player's finger takes.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace game {

enum class BotButtonRole { Start, Next, Restart, CloseRating, Continue };

struct BotButton {
  std::string name;  // UI object whose presence shows the situation (engine::Input::ResolveNamedPoint)
  BotButtonRole role;
  std::string tap;   // UI object to tap; empty = `name` itself
};

class AutoPlayer final : public engine::EngineSystem {
 public:
  static constexpr double REACTION_SECONDS = 0.3;  // real time between seeing a button and tapping it
  static constexpr int GLANCE_FRAMES = 6;          // frames between looks for a button
  static constexpr float SWING_SPEED = 0.05f;      // screen widths per frame while swinging
  static constexpr float SWING_LEFT = 0.15f;       // screen widths
  static constexpr float SWING_RIGHT = 0.85f;
  // Swipes are level: a vertical drag would raise or lower the weapon over the enemy's head.
  static constexpr float SWING_HEIGHT = 0.4f;      // screen heights

  // True while an enemy stands where a swing would reach it.
  using EnemyInReach = std::function<bool()>;

  // `levels` > 0: quit once that many levels have ended (won or lost).
  explicit AutoPlayer(int levels, EnemyInReach sight = {});

  const char* SystemName() const override { return "AutoPlayer"; }
  void OnBeforeInput() override;
  void OnDumpState(nlohmann::json& state) override;

  int wins() const { return _wins; }
  int losses() const { return _losses; }
  int swings() const { return _swings; }
  bool isSwinging() const { return _swinging; }
  // Buttons the bot knows, in the order it looks for them.
  static const std::vector<BotButton>& Buttons();

 private:
  bool HandleButtons();
  void Swing();
  void EndSwing();

  int _levels;
  EnemyInReach _sight;
  int _wins = 0;
  int _losses = 0;
  int _swings = 0;
  bool _quitRequested = false;
  int _glance = 0;

  // Tapping.
  std::string _seenButton;      // button waiting out the reaction time
  double _seenAt = 0.0;         // real seconds
  bool _releasePending = false;
  engine::Vec2 _tapPoint{0, 0};
  std::string _lastTapped;      // a button is counted once per appearance
  // Swinging.
  bool _swinging = false;
  engine::Vec2 _finger{0, 0};   // pixels
  float _dirX = 1.0f;
  bool _turning = false;  // halfway through turning at an edge
};

}  // namespace game
