#pragma once
// The bot's visits to the office building, through pointer input only. At the start panel it
// takes the office whenever the game offers it (the tutorial's button, or the office button
// once per level reached); in the building it drags the on-screen joystick along a path on
// the navigation mesh to money points that hold bills and to places it can afford, stands in
// a place's zone until the purchase is done, and leaves by the exit (when the tutorial asks
// for it, and on every other visit) or by the close button. While it drives, the level bot
// stands by.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace game {

class OfficeBot final : public engine::EngineSystem {
 public:
  static constexpr double REACTION_SECONDS = 0.3;   // real time between seeing a button and tapping it
  static constexpr double VISIT_LIMIT = 120.0;      // seconds of game time before it heads out anyway
  static constexpr double LOOK_AROUND = 1.0;        // seconds at the door before the first move
  static constexpr double STAND_LIMIT = 9.0;        // seconds in a zone before it gives the purchase up
  static constexpr double STUCK_LIMIT = 3.0;        // seconds without progress before a target is dropped
  static constexpr float ARRIVED = 0.35f;           // metres from a target that count as there
  static constexpr float STICK_PUSH = 1.3f;         // finger offset in ring radii: full speed
  static constexpr float RING_RADIUS = 165.0f;      // the joystick ring's radius in canvas units

  const char* SystemName() const override { return "OfficeBot"; }
  void OnBeforeInput() override;
  void OnDumpState(nlohmann::json& state) override;

  // True while the bot has the office in hand (the level bot then does nothing).
  bool WantsControl() const;

  int visits() const { return _visits; }
  int purchases() const { return _purchases; }
  int collections() const { return _collections; }

 private:
  enum class Goal { None, Collect, Buy, Leave };

  bool HandleButtons();
  void Drive();
  bool ChooseGoal();
  void WalkTowards(const engine::Vec3& point);
  void LiftFinger();
  void Tap(engine::Vec2 at);
  bool VisitDue() const;

  // Tapping.
  std::string _seenButton;
  double _seenAt = 0.0;
  bool _releasePending = false;
  engine::Vec2 _tapPoint{0, 0};
  // Walking.
  bool _fingerDown = false;
  bool _fingerJustDown = false;
  engine::Vec2 _fingerBase{0, 0};
  std::vector<engine::Vec3> _path;
  size_t _corner = 0;
  Goal _goal = Goal::None;
  std::string _goalId;  // the place whose zone or money point it walks to
  engine::Vec3 _goalPoint{0, 0, 0};
  double _goalSince = 0.0;
  double _standingSince = -1.0;
  double _closeTappedAt = -10.0;
  double _progressAt = 0.0;
  float _bestDistance = 0.0f;
  std::vector<std::string> _givenUp;  // this visit's targets that could not be reached
  // Visits.
  bool _inOffice = false;
  double _visitStart = 0.0;
  int _lastVisitLevel = -1;
  int _visits = 0;
  int _purchases = 0;
  int _collections = 0;
  bool _leaveByDoor = false;
};

}  // namespace game
