#pragma once
// The state machine an Animator runs, as a JSON asset ("type": "AnimatorController") under
// content/animation/controllers/:
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Walk", "type": "Trigger"}, {"name": "IdleId", "type": "Int"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "animation/clips/humanoid/Idle_Simple.json"},
//               {"name": "Hit", "blendX": "Blend_X", "blendY": "Blend_Y",
//                "blend": [{"clip": "...", "position": [1, 0]}, ...]}],
//    "transitions": [{"from": "Any", "to": "Walk", "duration": 0.2,
//                     "conditions": [{"parameter": "Walk", "mode": "If"}]},
//                    {"from": "Punch", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}
//
// Transitions are tried in file order, those from "Any" state before those of the current
// state, one per update and none while a cross-fade plays. A transition fires when all its
// conditions hold and, with hasExitTime, once the state's normalised time reaches exitTime
// (for a looping state and an exitTime below 1: each time a loop passes it). The triggers in
// its conditions are then consumed. `duration` is the cross-fade in seconds; `offset` the
// normalised time the destination starts at.
// A blend state mixes its clips by two float parameters, each clip weighted by the inverse
// square of its distance to (blendX, blendY); all clips share one normalised time.

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
  int nameHash = 0;  // set when loaded
  void VisitFields(FieldVisitor& v);
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;  // Greater / Less compare with it; Equals / NotEqual with its integer
  int parameterIndex = -1;  // set when loaded
  void VisitFields(FieldVisitor& v);
};

struct BlendChild {
  AssetRef<AnimationClip> clip;
  Vec2 position{0, 0};
  void VisitFields(FieldVisitor& v);
};

struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;  // a plain state; a blend state uses `blend` instead
  float speed = 1.0f;            // multiplies the animator's speed, >= 0
  std::string tag;
  std::string blendX;  // float parameters of a blend state
  std::string blendY;
  std::vector<BlendChild> blend;
  // Set when loaded.
  int nameHash = 0;
  int tagHash = 0;
  int blendXIndex = -1;
  int blendYIndex = -1;
  bool isBlend() const { return !blend.empty(); }
  bool loops() const;
  void VisitFields(FieldVisitor& v);
};

struct AnimatorTransition {
  std::string from;  // a state name, or "Any"
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;   // normalised time of the source state
  float duration = 0.25f;  // seconds of cross-fade
  float offset = 0.0f;     // normalised start time of the destination
  bool canTransitionToSelf = true;  // "Any" transitions only
  // Set when loaded.
  int fromIndex = -1;  // -1 = any state
  int toIndex = -1;
  void VisitFields(FieldVisitor& v);
};

class AnimatorController : public AssetBase {
  PLIMSETT_ASSET(AnimatorController)

 public:
  static constexpr const char* ANY_STATE = "Any";

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // the first state when empty

  void VisitFields(FieldVisitor& v) override;
  // Resolves names to indices and checks that every reference holds.
  void OnLoaded(const DataContext& context) override;

  int defaultStateIndex() const { return _defaultStateIndex; }
  int FindState(int nameHash) const;
  int FindParameter(int nameHash) const;
  const std::vector<int>& anyStateTransitions() const { return _anyTransitions; }
  const std::vector<int>& transitionsFrom(int state) const;
  // Every clip the controller plays (plain and blend states), each once.
  std::vector<const AnimationClip*> clips() const;
  // Controllers built in code call this once they are filled in; false when it is invalid.
  bool Prepare(std::vector<DataError>& errors, const std::string& displayName = "<controller>");

 private:
  int _defaultStateIndex = -1;
  std::vector<int> _anyTransitions;
  std::vector<std::vector<int>> _stateTransitions;
};

}  // namespace engine

PLIMSETT_ENUM_NAMES(engine::AnimatorParameterType, {engine::AnimatorParameterType::Float, "Float"},
                    {engine::AnimatorParameterType::Int, "Int"}, {engine::AnimatorParameterType::Bool, "Bool"},
                    {engine::AnimatorParameterType::Trigger, "Trigger"})
PLIMSETT_ENUM_NAMES(engine::AnimatorConditionMode, {engine::AnimatorConditionMode::If, "If"},
                    {engine::AnimatorConditionMode::IfNot, "IfNot"}, {engine::AnimatorConditionMode::Greater, "Greater"},
                    {engine::AnimatorConditionMode::Less, "Less"}, {engine::AnimatorConditionMode::Equals, "Equals"},
                    {engine::AnimatorConditionMode::NotEqual, "NotEqual"})
