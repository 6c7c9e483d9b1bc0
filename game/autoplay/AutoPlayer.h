#pragma once
// The bot behind `plimsett --autoplay`: plays like a person, through pointer events only. It
// looks at the screen (which buttons can take a click, whether an enemy stands within the
// weapon's reach) and answers with taps and swinging drags injected into engine::Input, so
// every game path it exercises is the one a player's finger takes. How well it plays (reaction,
// swipe speed, rests, wander) is its BotSkill; against a dwarf in flight or a ball it can strike
// back it guards instead of sweeping.
//
// On the win panel it claims free rewards, and for a gift or a multiplier offered for a
// rewarded video it presses the skip button, or, with `rewardedSeed` set, takes the video on
// about half the offers (a draw from its own generator, so runs repeat and the game's own
// random numbers are left alone). A video offered again after one that paid nothing is
// skipped. Interstitials cover the screen until they close by themselves.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "game/autoplay/BossSight.h"
#include "game/autoplay/BotErrand.h"
#include "game/autoplay/BotSkill.h"
#include "game/autoplay/EnemySight.h"

namespace game {

enum class BotButtonRole { Start, Next, Restart, CloseRating, Claim, Continue };

struct BotButton {
  std::string name;  // UI object whose presence shows the situation (engine::Input::ResolveNamedPoint)
  BotButtonRole role;
  std::string tap;   // UI object to tap; empty = `name` itself
};

// A reward offered for a video, with the button that declines it.
struct BotOffer {
  std::string reward;
  std::string skip;
};

class AutoPlayer final : public engine::EngineSystem {
 public:
  static constexpr double REACTION_SECONDS = 0.3;  // real time between seeing a button and tapping it
  // How long the bot waits for a wanted video to become ready before it declines the offer.
  static constexpr double VIDEO_PATIENCE_SECONDS = 1.0;
  static constexpr int GLANCE_FRAMES = 6;          // frames between looks for a button
  static constexpr float SWING_LEFT = 0.15f;       // screen widths
  static constexpr float SWING_RIGHT = 0.85f;
  static constexpr float GUARD_SWEEP = 0.4f;       // screen widths to the side: past the weapon's limit
  // Screen widths back from the turn's limit (65 degrees at 300 a width): the weapon, held in
  // the right hand, then lies across the middle of the view, where a dwarf comes in.
  static constexpr float GUARD_CENTRE = 0.215f;
  static constexpr float GUARD_SHAKE = 0.025f;     // screen widths either side: against a dwarf
  static constexpr float GUARD_SWIPE = 0.08f;      // against a ball: about 25 degrees either side
  static constexpr float BALL_RAISE = 0.12f;       // screen widths of upward drag: the weapon tilts 36 degrees
  // Swipes are level: a vertical drag would raise or lower the weapon over the enemy's head.
  static constexpr float SWING_HEIGHT = 0.4f;      // screen heights

  // What there is to strike where a swing would reach it.
  using Sight = std::function<BotTarget()>;
  // The gesture a boss fight on the screen asks for.
  using BossSight = std::function<BossGesture()>;
  static constexpr int BOSS_TAP_FRAMES = 9;     // a tap every 0.15 s at 60 frames a second
  static constexpr int SWIPE_FRAMES = 6;        // frames a swipe lasts
  static constexpr float SWIPE_STEP = 0.06f;    // screen widths per frame of a swipe

  struct Options {
    int levels = 0;  // > 0: quit once that many levels have ended (won or lost)
    std::optional<uint64_t> rewardedSeed;  // set: take some rewarded videos, drawn from this seed
    BotSkill skill{};
    uint64_t seed = 1;  // drives the wander of a less than expert bot's swipes
  };

  explicit AutoPlayer(Options options, Sight sight = {});
  explicit AutoPlayer(int levels, Sight sight = {}, BotSkill skill = {}, uint64_t seed = 1)
      : AutoPlayer(Options{levels, std::nullopt, skill, seed}, std::move(sight)) {}
  // Something to do between levels (shopping); it must outlive the bot. Null: none.
  void SetErrand(BotErrand* errand) { _errand = errand; }

  const char* SystemName() const override { return "AutoPlayer"; }
  // While `standBy` returns true another bot drives (the office): this one lifts its finger
  // and does nothing.
  void SetStandBy(std::function<bool()> standBy) { _standBy = std::move(standBy); }
  void OnBeforeInput() override;
  void OnDumpState(nlohmann::json& state) override;

  void SetBossSight(BossSight sight) { _bossSight = std::move(sight); }
  int wins() const { return _wins; }
  int bossTaps() const { return _bossTaps; }
  int bossSwipes() const { return _bossSwipes; }
  int losses() const { return _losses; }
  int swings() const { return _swings; }
  int videosTaken() const { return _videosTaken; }
  int offersDeclined() const { return _offersDeclined; }
  // Offers where the bot wanted the video but no video was ready.
  int videosUnavailable() const { return _videosUnavailable; }
  int freeClaims() const { return _freeClaims; }
  bool isSwinging() const { return _swinging; }
  const BotSkill& skill() const { return _options.skill; }
  // Buttons the bot knows, in the order it looks for them.
  static const std::vector<BotButton>& Buttons();
  static const std::vector<BotOffer>& Offers();

 private:
  bool HandleButtons();
  bool HandleOffers(double now);
  bool HandleErrand(double now);
  // Taps `name` once the reaction time has passed since it was first seen; true while busy.
  bool Reach(const std::string& name, engine::Vec2 point, double now);
  void Tap(const std::string& name, engine::Vec2 point);
  bool CountLevelEnd(bool won);
  void Swing();
  // Against a dwarf in flight: sweep hard to one side (the weapon's turn stops at its limit),
  // come back to the middle, then shake the finger there so that the weapon, held out
  // straight ahead, moves fast when the dwarf flies into it. Against a ball: the same, then
  // the weapon tilts up and swipes quickly across the middle.
  void Guard(bool againstBall);
  void EndSwing();
  float NextUnit();  // uniform in [-1, 1]
  // The boss fight's gestures (AutoPlayerBoss.cpp); true when this frame's input is spent.
  bool HandleBoss();
  void BossTap();
  void BossSwipe();

  Options _options;
  Sight _sight;
  BotErrand* _errand = nullptr;
  std::function<bool()> _standBy;
  std::mt19937 _choices;  // the offers' draws (rewardedSeed)
  uint64_t _random;       // the swipes' wander (seed)
  int _wins = 0;
  int _losses = 0;
  int _swings = 0;
  int _videosTaken = 0;
  int _offersDeclined = 0;
  int _videosUnavailable = 0;
  int _freeClaims = 0;
  bool _quitRequested = false;
  int _glance = 0;

  // Tapping.
  std::string _seenButton;      // button waiting out the reaction time
  double _seenAt = 0.0;         // real seconds
  bool _releasePending = false;
  engine::Vec2 _tapPoint{0, 0};
  std::string _lastTapped;      // a button is counted once per appearance
  // The win panel and its offers.
  bool _sawWinPanel = false;    // a win panel was up since the last start of a level
  bool _videoTried = false;     // a video was asked for on this win panel
  std::string _offer;           // the reward button of the offer being answered
  bool _takeVideo = false;
  double _offerSeenAt = 0.0;    // real seconds
  // Swinging.
  bool _swinging = false;
  engine::Vec2 _finger{0, 0};   // pixels
  float _dirX = 1.0f;
  float _drift = 0.0f;          // screen heights per frame, this sweep
  enum class GuardPhase { None, ToSide, ToCentre, Raise, Shake };
  GuardPhase _guardPhase = GuardPhase::None;
  int _guardStep = 0;           // frames into the guard
  float _guardDir = 1.0f;
  float _raise = 0.0f;          // screen widths of upward drag still to undo
  BotTarget _target = BotTarget::None;
  double _inReachSince = -1.0;  // real seconds; -1 while nothing is in reach
  double _restUntil = 0.0;      // real seconds: the finger rests after a sweep
  // Boss fights.
  BossSight _bossSight = BossGestureInSight;
  int _bossTaps = 0;
  int _bossSwipes = 0;
  int _tapWait = 0;             // frames until the next tap
  int _swipeFrame = -1;         // frame of the running swipe; -1 = none
  bool _swipeDown = false;
};

}  // namespace game
