/*
 * Plays an AnimatorController's states on the transforms of one object. Advance moves the playback
 * times, collects passed clip events and starts transitions; WritePose then samples the clips and
 * writes the bones; DispatchEvents comes last, so handlers see the new pose. Setup is lazy:
 * SyncController notices a changed controller and clears the ready flags, and EnsureParameters,
 * ResetStateMachine and EnsureBound rebuild the parameter values, playback and bone bindings when
 * they are next needed. Poses are arrays parallel to _bindings, so one index means the same bone
 * in each of them.
 */
#include "engine/animation/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Most events a single clip event may fire in one update (a huge time step over a short loop).
constexpr int MAX_EVENT_REPEATS_PER_UPDATE = 16;

// Names seen by StringToHash, so that messages about ids can name them.
struct HashNames {
  std::mutex mutex;
  std::unordered_map<int, std::string> names;
};
HashNames& Names() {
  // Allocated once and never deleted, so the table can still be used while other static objects
  // are being destroyed.
  static auto* n = new HashNames();
  return *n;
}

std::string DescribeId(int id) {
  auto& n = Names();
  std::lock_guard lock(n.mutex);
  auto it = n.names.find(id);
  return it != n.names.end() ? "'" + it->second + "'" : fmt::format("with id {}", id);
}

std::string ControllerName(const AnimatorController& c) {
  return c.assetPath().empty() ? std::string("(made in code)") : c.assetPath();
}

const char* KindName(AnimatorParameterType type) {
  return EnumNames<AnimatorParameterType>::Get().NameOf(static_cast<int>(type));
}

// Seconds into `clip` at a normalised playback time: wrapped when it loops, held at the ends
// when it does not.
float ClipTime(const AnimationClip& clip, double normalized) {
  double n = normalized;
  // For a clip of 1.2 seconds at 2.25, looping keeps the fraction 0.25 and gives 0.3 seconds,
  // while a clip that does not loop is held at 1.2.
  if (clip.loop) {
    n -= std::floor(n);
  } else {
    n = std::clamp(n, 0.0, 1.0);
  }
  return static_cast<float>(n * clip.length);
}

// Seconds from which every key list of `clip` holds its last key (sampling returns that key).
float HoldFrom(const AnimationClip& clip) {
  // Lists with a single key are left out because they give the same value at any time. If no list
  // has more, the result stays at minus infinity and the clip counts as held throughout.
  float from = -std::numeric_limits<float>::infinity();
  for (const BoneTrack& track : clip.tracks) {
    if (track.rotation.size() > 1) from = std::max(from, track.rotation.back().t);
    if (track.position.size() > 1) from = std::max(from, track.position.back().t);
    if (track.scale.size() > 1) from = std::max(from, track.scale.back().t);
  }
  return from;
}

// Smallest k >= 0 with base + k in the update's span, or -1 (the span is (previous, current],
// closed at `previous` too when `inclusive`).
double FirstCrossing(double base, double previous, double current, bool inclusive) {
  // Returns the crossing time base + k itself. With base 0.25 and the span 1.2 to 1.3, ceil(0.95)
  // = 1 gives 1.25, which lies inside. If the span started at exactly 1.25 and was not inclusive,
  // the candidate would move on to 2.25 and the result would be -1.
  double k = std::max(0.0, std::ceil(previous - base));
  double c = base + k;
  if (c == previous && !inclusive) c += 1.0;
  return c <= current ? c : -1.0;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
  const int hash = AnimatorHash(name);
  auto& n = Names();
  std::lock_guard lock(n.mutex);
  // try_emplace keeps the first name if two names share a hash.
  n.names.try_emplace(hash, name);
  return hash;
}

void Animator::VisitFields(FieldVisitor& v) {
  v("controller", controller);
  v("speed", speed);
  v("unscaledTime", unscaledTime);
  v("keepStateOnDisable", keepStateOnDisable);
}

void Animator::OnEnable() {
  if (AnimationSystem* system = AnimationSystem::Instance()) system->Register(*this);
}

// Unless the state is kept, the next Advance starts again from the default parameters and the
// default state. The bones stay where they were last written, and the bindings are kept.
void Animator::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::Instance()) system->Unregister(*this);
  if (!keepStateOnDisable) {
    _parametersReady = false;
    _stateReady = false;
    _inTransition = false;
    _sourceFrozen = false;
  }
}

void Animator::SetController(std::shared_ptr<AnimatorController> newController) {
  // The path must be read before the pointer is moved from on the next line.
  const std::string path = newController ? newController->assetPath() : std::string();
  controller.Set(std::move(newController), path);
  SyncController();
}

void Animator::SyncController() const {
  // Compares pointers, so a controller replaced through the field is noticed as well as one given
  // to SetController. State, parameter and bone indices belong to one controller, so all that is
  // derived from them is dropped together.
  if (controller.shared() == _boundController) return;
  _boundController = controller.shared();
  ++_parameterVersion;
  _bound = false;
  _parametersReady = false;
  _stateReady = false;
  _inTransition = false;
  _sourceFrozen = false;
}

// Logs one message per key for this animator, and a change of controller does not clear the keys.
// Messages that share a key, such as a missing parameter and a wrong type for the same id, count
// as one.
void Animator::WarnOnce(int key, const std::string& message) const {
  if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return;
  _warned.push_back(key);
  Log::Warning("{}: {}", gameObject() ? gameObject()->path() : std::string("<animator>"), message);
}

// ---- parameters --------------------------------------------------------------------------

void Animator::EnsureParameters() const {
  // Must come first, since a changed controller clears the flag tested next.
  SyncController();
  if (_parametersReady) return;
  ++_parameterVersion;
  _parameters.clear();
  if (const AnimatorController* c = controller.get()) {
    // Values are stored in the controller's parameter order, so an index from FindParameter or a
    // condition works for both lists. A trigger starts unset whatever its default says.
    for (const AnimatorParameter& p : c->parameters) {
      ParameterValue v;
      v.f = p.defaultFloat;
      v.i = p.defaultInt;
      v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
      _parameters.push_back(v);
    }
  }
  _parametersReady = true;
}

// Finds the value for an id and checks its type. A failure warns once and returns null, which the
// setters ignore and the getters turn into 0 or false. The pointer goes stale when
// EnsureParameters next rebuilds the list.
const Animator::ParameterValue* Animator::Parameter(int id, AnimatorParameterType expected, const char* operation) const {
  EnsureParameters();
  const AnimatorController* c = controller.get();
  if (!c) {
    WarnOnce(0, fmt::format("{} on an animator without a controller", operation));
    return nullptr;
  }
  const int index = c->FindParameter(id);
  if (index < 0) {
    WarnOnce(id, fmt::format("{}: the controller '{}' has no parameter {}", operation, ControllerName(*c), DescribeId(id)));
    return nullptr;
  }
  const AnimatorParameter& p = c->parameters[static_cast<size_t>(index)];
  if (p.type != expected) {
    WarnOnce(id, fmt::format("{}: parameter '{}' has type {}, not {}", operation, p.name, KindName(p.type), KindName(expected)));
    return nullptr;
  }
  return &_parameters[static_cast<size_t>(index)];
}

// The version goes up even if the value turns out the same, which costs FindTransition one more
// look at the conditions. Without it, the cached list there would miss the change.
Animator::ParameterValue* Animator::Parameter(int id, AnimatorParameterType expected, const char* operation) {
  ++_parameterVersion;  // the caller writes through the pointer
  return const_cast<ParameterValue*>(static_cast<const Animator*>(this)->Parameter(id, expected, operation));
}

// The trigger stays set until a transition that names it starts, ResetTrigger is called or the
// parameters are rebuilt.
void Animator::SetTrigger(int id) {
  if (ParameterValue* p = Parameter(id, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int id) {
  if (ParameterValue* p = Parameter(id, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::GetTrigger(int id) const {
  const ParameterValue* p = Parameter(id, AnimatorParameterType::Trigger, "GetTrigger");
  return p && p->b;
}
void Animator::SetBool(int id, bool value) {
  if (ParameterValue* p = Parameter(id, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(int id) const {
  const ParameterValue* p = Parameter(id, AnimatorParameterType::Bool, "GetBool");
  return p && p->b;
}
void Animator::SetInteger(int id, int value) {
  if (ParameterValue* p = Parameter(id, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(int id) const {
  const ParameterValue* p = Parameter(id, AnimatorParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}
void Animator::SetFloat(int id, float value) {
  if (ParameterValue* p = Parameter(id, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(int id) const {
  const ParameterValue* p = Parameter(id, AnimatorParameterType::Float, "GetFloat");
  return p ? p->f : 0.0f;
}
// Asks without a warning and accepts a parameter of any type.
bool Animator::HasParameter(int id) const {
  SyncController();
  const AnimatorController* c = controller.get();
  return c && c->FindParameter(id) >= 0;
}

// ---- states ------------------------------------------------------------------------------

void Animator::ResetStateMachine() {
  // The true marks the playback as fresh, so that an event exactly at the start time still fires
  // on the first step. Without a controller or a default state _stateReady stays false, and
  // Advance and WritePose do nothing.
  const AnimatorController* c = controller.get();
  _current = Playback{c ? c->defaultStateIndex() : -1, 0.0, true};
  _next = Playback{};
  _inTransition = false;
  _sourceFrozen = false;
  _stateReady = c && _current.state >= 0;
}

// Seconds that one pass through the state takes. A blend mixes its clips' lengths by weight, so
// 1.0 and 2.0 seconds at 0.8 and 0.2 give 1.2, and a missing clip counts as one second. The lower
// limit keeps AdvancePlayback from dividing by zero. The parameters must be ready, since blend
// weights read them.
double Animator::StateLength(int stateIndex) const {
  const AnimatorController* c = controller.get();
  if (!c || stateIndex < 0) return 1.0;
  const AnimatorState& s = c->states[static_cast<size_t>(stateIndex)];
  double length = 0.0;
  if (!s.isBlend()) {
    length = s.clip ? s.clip->length : 1.0;
  } else {
    // Has its own buffer, so asking for a length leaves the weights in _blendWeights alone.
    std::vector<float>& weights = _lengthWeights;
    BlendWeights(s, weights);
    for (size_t i = 0; i < s.blend.size(); ++i)
      length += weights[i] * (s.blend[i].clip ? s.blend[i].clip->length : 1.0);
  }
  return std::max(length, 1e-4);
}

// Weighs each clip by the inverse square of its distance from the parameter point, then scales the
// weights to add up to 1. Distances 1 and 2 give 1 and 0.25, so 0.8 and 0.2. An axis without a
// parameter is read as 0. An exact hit returns early, which also avoids dividing by zero.
void Animator::BlendWeights(const AnimatorState& s, std::vector<float>& weights) const {
  weights.assign(s.blend.size(), 0.0f);
  if (s.blend.empty()) return;
  const Vec2 at(s.blendXIndex >= 0 ? _parameters[static_cast<size_t>(s.blendXIndex)].f : 0.0f,
                s.blendYIndex >= 0 ? _parameters[static_cast<size_t>(s.blendYIndex)].f : 0.0f);
  float total = 0.0f;
  for (size_t i = 0; i < s.blend.size(); ++i) {
    const Vec2 d = s.blend[i].position - at;
    const float d2 = glm::dot(d, d);
    if (d2 < 1e-8f) {  // exactly on a clip: that clip alone
      std::fill(weights.begin(), weights.end(), 0.0f);
      weights[i] = 1.0f;
      return;
    }
    weights[i] = 1.0f / d2;
    total += weights[i];
  }
  for (float& w : weights) w /= total;
}

// Before the first update this describes the default state at time 0. During a cross-fade it still
// describes the source state. For a looping state normalizedTime keeps counting, so 2.25 is a
// quarter into the third pass.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  EnsureParameters();
  AnimatorStateInfo info;
  const AnimatorController* c = controller.get();
  if (!c) return info;
  const int state = _stateReady ? _current.state : c->defaultStateIndex();
  if (state < 0) return info;
  const AnimatorState& s = c->states[static_cast<size_t>(state)];
  info.name = s.name;
  info.nameHash = s.nameHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = _stateReady ? static_cast<float>(_current.time) : 0.0f;
  info.length = static_cast<float>(StateLength(state));
  info.speed = s.speed * speed;
  info.loop = s.loops();
  return info;
}

// Gives a default info when no cross-fade is running.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
  EnsureParameters();
  AnimatorStateInfo info;
  const AnimatorController* c = controller.get();
  if (!c || !_inTransition || _next.state < 0) return info;
  const AnimatorState& s = c->states[static_cast<size_t>(_next.state)];
  info.name = s.name;
  info.nameHash = s.nameHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = static_cast<float>(_next.time);
  info.length = static_cast<float>(StateLength(_next.state));
  info.speed = s.speed * speed;
  info.loop = s.loops();
  return info;
}

// Returns a reference, so the case without a state needs a static empty string to refer to.
const std::string& Animator::currentStateName() const {
  static const std::string none;
  EnsureParameters();
  const AnimatorController* c = controller.get();
  if (!c) return none;
  const int state = _stateReady ? _current.state : c->defaultStateIndex();
  return state >= 0 ? c->states[static_cast<size_t>(state)].name : none;
}

bool Animator::HasState(std::string_view stateName) const {
  SyncController();
  const AnimatorController* c = controller.get();
  return c && c->FindState(AnimatorHash(stateName)) >= 0;
}

// Jumps to the state at once and drops any running cross-fade. An unknown name warns and changes
// nothing.
void Animator::Play(std::string_view stateName, float normalizedTime) {
  EnsureParameters();
  const AnimatorController* c = controller.get();
  const int state = c ? c->FindState(AnimatorHash(stateName)) : -1;
  if (state < 0) {
    WarnOnce(AnimatorHash(stateName), fmt::format("Play: no state named '{}'", stateName));
    return;
  }
  // Without this the next Advance would find the state machine not ready and replace the requested
  // state with the default one.
  if (!_stateReady) ResetStateMachine();
  _current = Playback{state, normalizedTime, true};
  _inTransition = false;
  _sourceFrozen = false;
}

// Fades from what is shown now into the state. With a duration of 0 or less it switches at once,
// as Play does.
void Animator::CrossFade(std::string_view stateName, float duration, float normalizedTime) {
  EnsureParameters();
  const AnimatorController* c = controller.get();
  const int state = c ? c->FindState(AnimatorHash(stateName)) : -1;
  if (state < 0) {
    WarnOnce(AnimatorHash(stateName), fmt::format("CrossFade: no state named '{}'", stateName));
    return;
  }
  if (!_stateReady) ResetStateMachine();
  BeginCrossFade(state, duration, normalizedTime);
}

// Puts the animated channels back to their rest values, then forgets the bindings, parameters and
// playback, so the next update looks the bones up again. Call it after bones were added or
// replaced, since a bound animator does not search again by itself. _rest is kept, so a known bone
// does not take an animated pose as its rest pose.
void Animator::Rebind() {
  for (const Binding& b : _bindings) {
    Transform* t = b.bone.get();
    if (!t) continue;
    if (b.animatesRotation) t->SetLocalRotation(b.rotation);
    if (b.animatesPosition) t->SetLocalPosition(b.position);
    if (b.animatesScale) t->SetLocalScale(b.scale);
  }
  _bound = false;
  _parametersReady = false;
  _stateReady = false;
  _inTransition = false;
  _sourceFrozen = false;
}

// ---- update ------------------------------------------------------------------------------

void Animator::Evaluate(float deltaTime) {
  // Runs one whole update by hand, in the order the system uses. The given time is taken as it is,
  // without regard to unscaledTime.
  Advance(deltaTime);
  WritePose();
  DispatchEvents();
}

void Animator::Advance(float deltaTime) {
  EnsureParameters();
  const AnimatorController* c = controller.get();
  if (!c) return;
  if (!_stateReady) ResetStateMachine();
  if (!_stateReady) return;
  // Negative time or speed counts as 0, so playback does not run backwards.
  const double scaled = static_cast<double>(std::max(0.0f, deltaTime)) * std::max(0.0f, speed);

  // A frozen source is a stored pose, so its clock stops and it fires no more events.
  if (!(_inTransition && _sourceFrozen)) AdvancePlayback(_current, scaled);
  if (_inTransition) {
    AdvancePlayback(_next, scaled);
    // Counts time after the animator's speed, so at speed 2 a fade of 0.4 seconds takes 0.2.
    _transitionElapsed += static_cast<float>(scaled);
    if (_transitionElapsed >= _transitionDuration) {
      // _next has kept its own clock during the fade, so playback goes on from there without a
      // jump.
      _current = _next;
      _inTransition = false;
      _sourceFrozen = false;
    }
  }
  // Transitions are looked for only outside a fade, so the controller's own transitions wait for
  // it to end; Play and CrossFade do not. A fade started here first moves in the next Advance.
  if (!_inTransition) {
    const int t = FindTransition(_current.lastPrevious, _current.time, _current.lastInclusive);
    if (t >= 0) StartTransition(c->transitions[static_cast<size_t>(t)]);
  }
}

// Moves one playback on and records the span it covered, which CollectEvents and FindTransition
// both test. Time is counted in passes through the state: 0.03 seconds at speed 1 in a state of
// 1.2 seconds adds 0.025.
void Animator::AdvancePlayback(Playback& playback, double scaledDt) {
  playback.lastPrevious = playback.time;
  playback.lastInclusive = playback.fresh;
  const AnimatorController* c = controller.get();
  if (!c || playback.state < 0) return;
  const AnimatorState& s = c->states[static_cast<size_t>(playback.state)];
  const double step = scaledDt * s.speed / StateLength(playback.state);
  // A playback that does not move keeps its fresh mark, so an event at its start time is not lost
  // but fires once it moves.
  if (!(step > 0.0)) return;
  playback.time += step;
  playback.fresh = false;
  const AnimationClip* events = s.clip.get();
  if (s.isBlend()) {
    // Events come from the clip weighing most, so that blended clips do not repeat them.
    std::vector<float>& weights = _blendWeights;
    BlendWeights(s, weights);
    const size_t top = static_cast<size_t>(std::max_element(weights.begin(), weights.end()) - weights.begin());
    events = s.blend[top].clip.get();
  }
  if (events) CollectEvents(*events, playback.lastPrevious, playback.time, playback.lastInclusive);
}

// Queues the events in the span just covered; they run later, in DispatchEvents. In a looping clip
// of 1.2 seconds an event at 0.3 sits at 0.25, so a step from 0.9 to 2.3 passes 1.25 and 2.25 and
// queues it twice. A clip that does not loop is compared directly, without repeats.
void Animator::CollectEvents(const AnimationClip& clip, double previous, double current, bool inclusive) {
  for (const AnimationEvent& e : clip.events) {
    const double at = clip.length > 0.0f ? static_cast<double>(e.t) / clip.length : 0.0;
    if (!clip.loop) {
      if ((inclusive ? at >= previous : at > previous) && at <= current) _firedEvents.push_back(e);
      continue;
    }
    double c = FirstCrossing(at, previous, current, inclusive);
    for (int n = 0; c >= 0.0 && c <= current && n < MAX_EVENT_REPEATS_PER_UPDATE; ++n, c += 1.0) _firedEvents.push_back(e);
  }
}

// All conditions must hold, so a transition without any is always ready. A condition whose
// parameter was not found never holds.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  const AnimatorController* c = controller.get();
  for (const AnimatorCondition& cond : t.conditions) {
    if (cond.parameterIndex < 0) return false;
    const ParameterValue& v = _parameters[static_cast<size_t>(cond.parameterIndex)];
    const bool isInt = c->parameters[static_cast<size_t>(cond.parameterIndex)].type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (cond.mode) {
      case AnimatorConditionMode::If: holds = v.b; break;
      case AnimatorConditionMode::IfNot: holds = !v.b; break;
      case AnimatorConditionMode::Greater: holds = number > cond.threshold; break;
      case AnimatorConditionMode::Less: holds = number < cond.threshold; break;
      // The threshold is a float and is rounded to the nearest integer, so 2.6 compares as 3.
      case AnimatorConditionMode::Equals: holds = v.i == static_cast<int>(std::lround(cond.threshold)); break;
      case AnimatorConditionMode::NotEqual: holds = v.i != static_cast<int>(std::lround(cond.threshold)); break;
    }
    if (!holds) return false;
  }
  return true;
}

// In a looping state an exit time below 1 comes round once per pass: 0.75 is met by a step from
// 1.7 to 1.8, but if the conditions first hold at 1.9 the transition waits for 2.75. In other
// cases the exit time counts from the start of the state and stays reached once passed.
bool Animator::ExitTimeReached(const AnimatorTransition& t, double previous, double current, bool inclusive) const {
  if (!t.hasExitTime) return true;
  const AnimatorController* c = controller.get();
  const AnimatorState& s = c->states[static_cast<size_t>(_current.state)];
  if (s.loops() && t.exitTime < 1.0f) return FirstCrossing(t.exitTime, previous, current, inclusive) >= 0.0;
  return current >= t.exitTime;
}

// Returns the index of the first transition whose conditions and exit time are both met, or -1.
// Transitions from any state come before those of the current state, and within each group the
// controller's order decides.
int Animator::FindTransition(double previous, double current, bool inclusive) const {
  const AnimatorController* c = controller.get();
  // The list depends on the controller, the state and the parameter values, and each has its own
  // key here. Code that changes a parameter without raising _parameterVersion would leave the list
  // out of date.
  if (_holdingController != c || _holdingState != _current.state || _holdingVersion != _parameterVersion) {
    // Conditions read parameters only: worked out again when a parameter or the state changed.
    _holdingTransitions.clear();
    for (int index : c->anyStateTransitions()) {
      const AnimatorTransition& t = c->transitions[static_cast<size_t>(index)];
      if (!t.canTransitionToSelf && t.toIndex == _current.state) continue;
      if (ConditionsHold(t)) _holdingTransitions.push_back(index);
    }
    for (int index : c->transitionsFrom(_current.state))
      if (ConditionsHold(c->transitions[static_cast<size_t>(index)])) _holdingTransitions.push_back(index);
    _holdingController = c;
    _holdingState = _current.state;
    _holdingVersion = _parameterVersion;
  }
  // Exit times are left out of the cached list because they depend on the span, which changes
  // every update.
  for (int index : _holdingTransitions)
    if (ExitTimeReached(c->transitions[static_cast<size_t>(index)], previous, current, inclusive)) return index;
  return -1;
}

// Uses up the triggers named in the conditions, so that one SetTrigger starts one transition.
void Animator::StartTransition(const AnimatorTransition& t) {
  const AnimatorController* c = controller.get();
  for (const AnimatorCondition& cond : t.conditions)
    if (cond.parameterIndex >= 0 &&
        c->parameters[static_cast<size_t>(cond.parameterIndex)].type == AnimatorParameterType::Trigger)
      _parameters[static_cast<size_t>(cond.parameterIndex)].b = false;
  // The cleared triggers may end conditions that the cached list still holds as true.
  ++_parameterVersion;
  BeginCrossFade(t.toIndex, t.duration, t.offset);
}

// Starts a fade to the state, or switches at once when the duration is not above 0.
void Animator::BeginCrossFade(int state, float duration, double startTime) {
  if (!(duration > 0.0f)) {
    _current = Playback{state, startTime, true};
    _inTransition = false;
    _sourceFrozen = false;
    return;
  }
  if (_inTransition) {
    // Interrupting a cross-fade: fade from the pose shown right now.
    EnsureBound();
    // Must run while _next and the elapsed time still describe the old fade, since the lines below
    // overwrite them. The binding comes first because the pose takes its size from the rest pose.
    ComputePose(_frozenPose);
    _sourceFrozen = true;
  } else {
    _sourceFrozen = false;
  }
  _next = Playback{state, startTime, true};
  _inTransition = true;
  _transitionElapsed = 0.0f;
  _transitionDuration = duration;
}

// ---- pose --------------------------------------------------------------------------------

Transform* Animator::FindBone(const std::string& name) const {
  // An empty name means this object and a name with a slash is a path from it. Any other name is
  // searched for depth first.
  if (name.empty()) return transform();
  if (name.find('/') != std::string::npos) return transform()->Find(name);
  // Children are pushed in reverse so that the first child is popped first. When several bones
  // share a name, the first in hierarchy order is found.
  std::vector<Transform*> stack(transform()->children().rbegin(), transform()->children().rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject()->name() == name) return t;
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

// Matches each track of each clip with a transform and gives each animated bone one entry in
// _bindings, whichever clips use it. Runs once until the controller changes or Rebind is called,
// because searching the hierarchy is slow.
void Animator::EnsureBound() {
  SyncController();
  if (_bound) return;
  _bindings.clear();
  _clipBindings.clear();
  _restPose.clear();
  _lastClipBinding = 0;
  // _output was laid out for the old bindings, so a held pose must not be reused.
  _heldState = -1;
  _heldClip = nullptr;
  _bound = true;
  const AnimatorController* c = controller.get();
  if (!c) return;
  std::vector<std::string> missing;
  for (const AnimationClip* clip : c->clips()) {
    ClipBinding cb{clip, {}, std::vector<TrackCursors>(clip->tracks.size()), HoldFrom(*clip)};
    for (const BoneTrack& track : clip->tracks) {
      Transform* bone = FindBone(track.bone);
      if (!bone) {
        if (std::find(missing.begin(), missing.end(), track.bone) == missing.end()) missing.push_back(track.bone);
        // A missing bone still takes a place, because ApplyClip uses the track's index to look up
        // the binding.
        cb.trackBinding.push_back(-1);
        continue;
      }
      auto it = std::find_if(_bindings.begin(), _bindings.end(), [&](const Binding& b) { return b.bone.get() == bone; });
      if (it == _bindings.end()) {
        Binding b;
        b.bone.Reset(bone);
        // The pose the bone had before any animator touched it is the rest pose for good.
        auto rest = std::find_if(_rest.begin(), _rest.end(), [&](const auto& r) { return r.first.get() == bone; });
        if (rest == _rest.end()) {
          _rest.emplace_back(Ref<Transform>(bone),
                             BoneValue{bone->localRotation(), bone->localPosition(), bone->localScale()});
          // emplace_back may move the elements, so the iterator is fetched again.
          rest = _rest.end() - 1;
        }
        b.rotation = rest->second.rotation;
        b.position = rest->second.position;
        b.scale = rest->second.scale;
        _bindings.push_back(b);
        it = _bindings.end() - 1;
      }
      // The flags add up over all clips. If one clip moves a channel and another does not, the
      // second therefore writes the rest value and does not leave the bone where the first put it.
      it->animatesRotation |= !track.rotation.empty();
      it->animatesPosition |= !track.position.empty();
      it->animatesScale |= !track.scale.empty();
      // Stores an index and not a pointer, since _bindings can still grow.
      cb.trackBinding.push_back(static_cast<int>(it - _bindings.begin()));
    }
    _clipBindings.push_back(std::move(cb));
  }
  for (const Binding& b : _bindings) _restPose.push_back(BoneValue{b.rotation, b.position, b.scale});
  if (!missing.empty()) {
    std::string list;
    for (const auto& m : missing) list += (list.empty() ? "'" : ", '") + m + "'";
    // The "#" text only makes a key for WarnOnce that is unlike an ordinary parameter or state
    // name.
    WarnOnce(AnimatorHash("#missing bones"),
             fmt::format("the clips of '{}' animate {} which are not below this object", ControllerName(*c), list));
  }
}

void Animator::RestPose(Pose& out) const { out = _restPose; }

// Gives null for a clip that was not bound. The pointer lasts until EnsureBound next rebuilds the
// list.
Animator::ClipBinding* Animator::FindClipBinding(const AnimationClip& clip) {
  // Mostly the clip of the frame before.
  if (_lastClipBinding < _clipBindings.size() && _clipBindings[_lastClipBinding].clip == &clip)
    return &_clipBindings[_lastClipBinding];
  for (size_t i = 0; i < _clipBindings.size(); ++i)
    if (_clipBindings[i].clip == &clip) {
      _lastClipBinding = i;
      return &_clipBindings[i];
    }
  return nullptr;
}

// Overwrites only the channels the clip has keys for, so `out` must already hold a full pose,
// normally the rest pose. Each track has its own cursors, which keeps the lookup short from frame
// to frame.
void Animator::ApplyClip(const AnimationClip& clip, double normalized, Pose& out) {
  ClipBinding* cb = FindClipBinding(clip);
  if (!cb) return;
  const float time = ClipTime(clip, normalized);
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const int b = cb->trackBinding[i];
    if (b < 0) continue;
    const BoneTrack& track = clip.tracks[i];
    BoneValue& v = out[static_cast<size_t>(b)];
    TrackCursors& cursors = cb->cursors[i];
    if (!track.rotation.empty())
      v.rotation = AnimationClip::Sample(track.rotation, time, clip.interpolation, cursors.rotation);
    if (!track.position.empty())
      v.position = AnimationClip::Sample(track.position, time, clip.interpolation, cursors.position);
    if (!track.scale.empty()) v.scale = AnimationClip::Sample(track.scale, time, clip.interpolation, cursors.scale);
  }
}

// Fills `out` with the state's pose at a normalised time, starting from the rest pose. A blend
// plays its clips at the same normalised time, so that clips of different lengths stay in step,
// and adds them up by weight.
void Animator::SampleState(int stateIndex, double normalized, Pose& out) {
  RestPose(out);
  const AnimatorController* c = controller.get();
  if (!c || stateIndex < 0) return;
  const AnimatorState& s = c->states[static_cast<size_t>(stateIndex)];
  if (!s.isBlend()) {
    if (s.clip) ApplyClip(*s.clip, normalized, out);
    return;
  }
  std::vector<float>& weights = _blendWeights;
  BlendWeights(s, weights);
  Pose& sum = _poseSum;
  sum.assign(out.size(), BoneValue{Quat(0, 0, 0, 0), Vec3(0.0f), Vec3(0.0f)});
  Pose& part = _poseScratch;
  bool first = true;
  for (size_t k = 0; k < s.blend.size(); ++k) {
    if (weights[k] <= 1e-4f || !s.blend[k].clip) continue;
    // Each clip starts from the rest pose, so a bone it does not animate adds its rest value to
    // the mix.
    RestPose(part);
    ApplyClip(*s.blend[k].clip, normalized, part);
    const float w = weights[k];
    for (size_t i = 0; i < out.size(); ++i) {
      Quat q = part[i].rotation;
      if (!first && glm::dot(sum[i].rotation, q) < 0.0f) q = -q;  // same hemisphere
      sum[i].rotation = Quat(sum[i].rotation.w + w * q.w, sum[i].rotation.x + w * q.x, sum[i].rotation.y + w * q.y,
                             sum[i].rotation.z + w * q.z);
      sum[i].position += w * part[i].position;
      sum[i].scale += w * part[i].scale;
    }
    first = false;
  }
  if (first) return;  // nothing weighed
  float total = 0.0f;
  // Adds up the weights that were really used. If weights 0.8 and 0.2 lose the second to a missing
  // clip, the sums are divided by 0.8 and keep their full size.
  for (size_t k = 0; k < weights.size(); ++k)
    if (weights[k] > 1e-4f && s.blend[k].clip) total += weights[k];
  for (size_t i = 0; i < out.size(); ++i) {
    // Normalising makes the division by the total unnecessary for rotations. If they cancel out to
    // almost nothing, there is no direction left and the rest rotation is kept.
    out[i].rotation = glm::length(sum[i].rotation) > 1e-6f ? glm::normalize(sum[i].rotation) : out[i].rotation;
    out[i].position = sum[i].position / total;
    out[i].scale = sum[i].scale / total;
  }
}

// Tells WritePose whether _output already holds the right pose. The first frame in the hold
// returns false so that the pose is computed, and later frames return true. A fade, a blend state
// or a looping clip that wraps back before its last key ends the hold.
bool Animator::ShowsHeldPose() {
  const AnimatorController* c = controller.get();
  const AnimatorState* s = !_inTransition && c && _current.state >= 0 ? &c->states[static_cast<size_t>(_current.state)] : nullptr;
  const AnimationClip* clip = s && !s->isBlend() ? s->clip.get() : nullptr;
  const ClipBinding* cb = clip ? FindClipBinding(*clip) : nullptr;
  // A single clip sampled where all its keys hold: the pose of the rest and those keys.
  if (!cb || !(ClipTime(*clip, _current.time) >= cb->holdFrom)) {
    _heldState = -1;
    return false;
  }
  if (_heldState == _current.state && _heldClip == clip) return true;
  _heldState = _current.state;  // computed now, shown again until the state or time moves on
  _heldClip = clip;
  return false;
}

// Gives the pose of the current state, or the mix of source and target while a cross-fade runs.
void Animator::ComputePose(Pose& out) {
  if (!_inTransition) {
    SampleState(_current.state, _current.time, out);
    return;
  }
  if (_sourceFrozen) {
    // The frozen pose is copied before `out` is written, because BeginCrossFade passes _frozenPose
    // itself as `out` when it interrupts a fade that was already frozen.
    _poseA = _frozenPose;
  } else {
    SampleState(_current.state, _current.time, _poseA);
  }
  SampleState(_next.state, _next.time, _poseB);
  // 0.1 seconds into a fade of 0.4 gives 0.25, a quarter of the way to the target.
  const float w = std::clamp(_transitionDuration > 0.0f ? _transitionElapsed / _transitionDuration : 1.0f, 0.0f, 1.0f);
  out.resize(_poseB.size());
  for (size_t i = 0; i < out.size(); ++i) {
    // A bone the source pose does not have takes the target's value at once.
    const BoneValue& a = i < _poseA.size() ? _poseA[i] : _poseB[i];
    out[i].rotation = glm::slerp(a.rotation, _poseB[i].rotation, w);
    out[i].position = glm::mix(a.position, _poseB[i].position, w);
    out[i].scale = glm::mix(a.scale, _poseB[i].scale, w);
  }
}

// Computes the pose if needed and writes only the channels that some clip animates and whose value
// differs. Bones that have been destroyed are skipped.
void Animator::WritePose() {
  if (!controller || !_stateReady) return;
  EnsureBound();
  if (_bindings.empty()) return;
  // Still checked bone by bone below: code may have moved a bone since the last frame.
  if (!ShowsHeldPose()) ComputePose(_output);
  // One change pass over the rig, not one per bone.
  PoseBatch batch;
  for (size_t i = 0; i < _bindings.size() && i < _output.size(); ++i) {
    Binding& b = _bindings[i];
    Transform* t = b.bone.get();
    if (!t) continue;
    const BoneValue& v = _output[i];
    // The transform may give back a slightly different rotation than it was given, which would
    // look like a change every frame. So the write is also skipped if this value was the last one
    // written and the transform still returns what it returned then.
    if (b.animatesRotation && t->localRotation() != v.rotation &&
        !(b.wroteRotation && v.rotation == b.writtenRotation && t->localRotation() == b.storedRotation)) {
      t->SetLocalRotation(v.rotation);
      b.wroteRotation = true;
      b.writtenRotation = v.rotation;
      b.storedRotation = t->localRotation();
    }
    if (b.animatesPosition && t->localPosition() != v.position) t->SetLocalPosition(v.position);
    if (b.animatesScale && t->localScale() != v.scale) t->SetLocalScale(v.scale);
  }
}

// ---- events ------------------------------------------------------------------------------

void Animator::RegisterEvent(const std::string& function, Component* owner, EventHandler handler) {
  // An empty handler is ignored. A receiver with an owner lasts only as long as that owner, while
  // one without stays registered, since UnregisterEvents removes only receivers that have an
  // owner.
  if (!handler) return;
  _receivers.push_back(Receiver{function, Ref<Component>(owner), owner != nullptr, std::move(handler)});
}

// Also clears out receivers whose owner is already gone.
void Animator::UnregisterEvents(const Component* owner) {
  std::erase_if(_receivers, [&](const Receiver& r) { return r.hasOwner && (!r.owner || r.owner.get() == owner); });
}

// Calls the receivers of each queued event in the order they were registered. A handler that
// throws a std::exception is logged, and the remaining handlers still run.
void Animator::DispatchEvents() {
  if (_firedEvents.empty()) return;
  std::vector<AnimationEvent> events;
  // Taking the list first means that events queued by a handler, for example through Evaluate,
  // wait in a new list and do not change the one being walked.
  events.swap(_firedEvents);
  const Ref<Animator> self(this);
  std::vector<EventHandler> handlers;
  for (const AnimationEvent& e : events) {
    // Handlers are copied before the calls because a handler may register or unregister receivers.
    handlers.clear();
    for (const Receiver& r : _receivers)
      if (r.function == e.function && (!r.hasOwner || r.owner)) handlers.push_back(r.handler);
    if (handlers.empty()) {
      WarnOnce(AnimatorHash("#event " + e.function), fmt::format("animation event '{}' has no receiver", e.function));
      continue;
    }
    for (const EventHandler& h : handlers) {
      try {
        h(e);
      } catch (const std::exception& ex) {
        Log::Exception("{}: animation event '{}' failed: {}", gameObject()->path(), e.function, ex.what());
      }
      // A handler may have destroyed this animator, and then no member can be touched any more.
      if (!self) return;
    }
  }
  std::erase_if(_receivers, [](const Receiver& r) { return r.hasOwner && !r.owner; });
}

PLIMSETT_REGISTER_COMPONENT(Animator)

}  // namespace engine
