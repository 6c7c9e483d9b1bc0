#pragma once
// Plays an AnimatorController on the bones below its object. Code drives it through named
// parameters (by name, or by an id hashed once with StringToHash):
//
//   static const int WALK = Animator::StringToHash("Walk");
//   animator->SetTrigger(WALK);
//
// Every frame (stage 6, order 300) the animator advances its state machine by the frame's
// scaled time (unscaled with `unscaledTime`) times `speed`, samples the clips of the current
// state (cross-faded with the next one during a transition) and writes the local rotations,
// positions and scales of the bones they animate. Bones a state's clips leave alone return to
// the pose they had when the animator first bound them. Clip events passed during the frame
// call the methods that components of the object registered with RegisterEvent, after every
// animator has been evaluated: during a cross-fade both states' clips raise theirs, a blend
// state raises those of its heaviest clip. An event nobody registered is logged once.
//
// Parameters and the state machine start from the controller's defaults when first used;
// disabling the animator resets them unless keepStateOnDisable is set. Unknown parameter
// names and wrong kinds are logged once per name and otherwise ignored.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

struct AnimatorStateInfo {
  int nameHash = 0;
  int tagHash = 0;
  std::string name;
  // Completed loops plus the fraction of the current one: 2.5 = halfway through the third.
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds of one loop at speed 1
  float speed = 1.0f;   // the state's speed times the animator's
  bool loop = false;
  bool IsName(std::string_view stateName) const { return AnimatorHash(stateName) == nameHash; }
  bool IsTag(std::string_view stateTag) const { return AnimatorHash(stateTag) == tagHash; }
};

class Animator : public Component {
  PLIMSETT_COMPONENT(Animator)

 public:
  using EventHandler = std::function<void(const AnimationEvent&)>;

  AssetRef<AnimatorController> controller;
  float speed = 1.0f;  // playback speed of every state, >= 0
  bool unscaledTime = false;  // follows real time, unaffected by slow motion and pause
  bool keepStateOnDisable = false;

  // The id of a parameter or state name (also remembered, so that messages about an id can
  // name it).
  static int StringToHash(std::string_view name);

  void SetController(std::shared_ptr<AnimatorController> newController);
  float GetSpeed() const { return speed; }
  void SetSpeed(float newSpeed) { speed = newSpeed; }

  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  // True while a trigger is set and not yet consumed by a transition.
  bool GetTrigger(int id) const;
  bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  bool HasParameter(int id) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // The state being faded in; an empty info when no transition plays.
  AnimatorStateInfo GetNextAnimatorStateInfo() const;
  bool IsInTransition() const { return _inTransition; }
  // Name of the current state (the source while a cross-fade plays); empty without one.
  const std::string& currentStateName() const;
  float normalizedTime() const { return GetCurrentAnimatorStateInfo().normalizedTime; }
  bool HasState(std::string_view stateName) const;

  // Switches to a state at once / cross-fades to it over `duration` seconds; unknown names
  // are logged and ignored.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  void CrossFade(std::string_view stateName, float duration, float normalizedTime = 0.0f);
  // Finds the bones again (after the rig below the object changed) and restarts from the
  // controller's defaults.
  void Rebind();

  // Advances by `deltaTime` seconds (before `speed`), writes the pose and calls the events
  // passed. The engine does this every frame; tools and tests may call it directly.
  void Evaluate(float deltaTime);

  // `handler` runs for every event of this animator's clips named `function` until `owner`
  // (usually a component of the same object) is destroyed or unregisters.
  void RegisterEvent(const std::string& function, Component* owner, EventHandler handler);
  void UnregisterEvents(const Component* owner);

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct Playback {
    int state = -1;
    double time = 0.0;  // normalised
    bool fresh = true;  // just entered: events at the very start time still fire
    // The span covered by the last update, for exit times.
    double lastPrevious = 0.0;
    bool lastInclusive = true;
  };
  struct BoneValue {
    Quat rotation{1, 0, 0, 0};
    Vec3 position{0, 0, 0};
    Vec3 scale{1, 1, 1};
  };
  using Pose = std::vector<BoneValue>;
  struct Binding {
    Ref<Transform> bone;
    Quat rotation{1, 0, 0, 0};  // rest values, written where a state's clips leave the bone alone
    Vec3 position{0, 0, 0};
    Vec3 scale{1, 1, 1};
    bool animatesRotation = false;
    bool animatesPosition = false;
    bool animatesScale = false;
    // The last rotation written and what the bone stored of it (normalised): while both
    // still hold, writing it again would change nothing, and is skipped.
    bool wroteRotation = false;
    Quat writtenRotation{1, 0, 0, 0};
    Quat storedRotation{1, 0, 0, 0};
  };
  struct Receiver {
    std::string function;
    Ref<Component> owner;
    bool hasOwner;
    EventHandler handler;
  };
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct TrackCursors {
    RotationCursor rotation;
    KeyCursor position;
    KeyCursor scale;
  };
  struct ClipBinding {
    const AnimationClip* clip;
    std::vector<int> trackBinding;  // binding index per track, -1 when the bone is missing
    std::vector<TrackCursors> cursors;  // per track
    // Seconds into the clip from which every key list holds its last key (-infinity when
    // each has a single key): sampled there, the clip gives the same pose whatever the time.
    float holdFrom = 0.0f;
  };

  // Runtime state follows the controller field: a new controller starts everything afresh.
  void SyncController() const;
  void EnsureParameters() const;
  void EnsureBound();
  void ResetStateMachine();
  ParameterValue* Parameter(int id, AnimatorParameterType expected, const char* operation);
  const ParameterValue* Parameter(int id, AnimatorParameterType expected, const char* operation) const;
  void WarnOnce(int key, const std::string& message) const;

  // One update without writing: time, transitions, events into _firedEvents.
  void Advance(float deltaTime);
  void AdvancePlayback(Playback& playback, double scaledDt);
  double StateLength(int state) const;
  void BlendWeights(const AnimatorState& state, std::vector<float>& weights) const;
  void CollectEvents(const AnimationClip& clip, double previous, double current, bool inclusive);
  int FindTransition(double previous, double current, bool inclusive) const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  bool ExitTimeReached(const AnimatorTransition& transition, double previous, double current, bool inclusive) const;
  void StartTransition(const AnimatorTransition& transition);
  void BeginCrossFade(int state, float duration, double startTime);

  Transform* FindBone(const std::string& name) const;
  void RestPose(Pose& out) const;
  ClipBinding* FindClipBinding(const AnimationClip& clip);
  void ApplyClip(const AnimationClip& clip, double normalized, Pose& out);
  // True when the pose written last is the one ComputePose would give now.
  bool ShowsHeldPose();
  void SampleState(int state, double normalized, Pose& out);
  void ComputePose(Pose& out);
  void WritePose();
  void DispatchEvents();

  mutable std::shared_ptr<AnimatorController> _boundController;  // what the state below is for
  mutable std::vector<ParameterValue> _parameters;
  mutable bool _parametersReady = false;
  mutable bool _stateReady = false;
  Playback _current;
  Playback _next;
  mutable bool _inTransition = false;
  float _transitionElapsed = 0.0f;  // seconds
  float _transitionDuration = 0.0f;
  mutable bool _sourceFrozen = false;  // a cross-fade started mid-fade blends from a snapshot
  Pose _frozenPose;

  mutable bool _bound = false;
  std::vector<Binding> _bindings;
  std::vector<ClipBinding> _clipBindings;
  size_t _lastClipBinding = 0;  // where FindClipBinding looks first
  std::vector<std::pair<Ref<Transform>, BoneValue>> _rest;  // first pose seen per bone
  Pose _restPose;  // per binding
  Pose _poseA, _poseB, _poseScratch, _poseSum, _output;
  // The state whose held pose _output is (a finished clip, one of single keys); -1 when none.
  int _heldState = -1;
  const AnimationClip* _heldClip = nullptr;
  std::vector<float> _blendWeights;  // scratch of one blend evaluation
  mutable std::vector<float> _lengthWeights;

  // Transitions whose conditions hold, in the order they are tried, for the current state and
  // parameter values: with neither changed, only their exit times are left to check.
  mutable std::vector<int> _holdingTransitions;
  mutable int _holdingState = -1;
  mutable const AnimatorController* _holdingController = nullptr;
  mutable uint64_t _holdingVersion = 0;
  mutable uint64_t _parameterVersion = 1;  // raised by every change of a parameter value

  std::vector<Receiver> _receivers;
  std::vector<AnimationEvent> _firedEvents;
  mutable std::vector<int> _warned;
};

}  // namespace engine
