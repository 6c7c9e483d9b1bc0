/*
 * Turns the names in a controller's parameters, states and transitions into hashes and array
 * indices, and reports the references that do not resolve. OnLoaded does this in one pass whose
 * order matters: parameters first, since states and conditions look them up, then states, then
 * transitions, which need both. Prepare runs the same pass for controllers built in code. The
 * lookups by hash and transitionsFrom read what the pass stored, so it must run before them, and
 * again after the arrays change.
 */
#include "engine/animation/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "engine/data/Duplicates.h"

#include "engine/animation/AnimatorHash.h"

namespace engine {

// The quoted names are the keys of the JSON asset, so changing one breaks existing files. nameHash
// is left out because OnLoaded derives it from the name; the other types here treat their derived
// fields the same way.
void AnimatorParameter::VisitFields(FieldVisitor& v) {
  v("name", name);
  v("type", type);
  v("defaultFloat", defaultFloat);
  v("defaultInt", defaultInt);
  v("defaultBool", defaultBool);
}

void AnimatorCondition::VisitFields(FieldVisitor& v) {
  v("parameter", parameter);
  v("mode", mode);
  v("threshold", threshold);
}

void BlendChild::VisitFields(FieldVisitor& v) {
  v("clip", clip);
  v("position", position);
}

void AnimatorState::VisitFields(FieldVisitor& v) {
  v("name", name);
  v("clip", clip);
  v("speed", speed);
  v("tag", tag);
  v("blendX", blendX);
  v("blendY", blendY);
  v("blend", blend);
}

// A plain clip decides alone. Without one, a single looping child is enough to make the whole
// blend count as looping; a state with no clips at all does not loop.
bool AnimatorState::loops() const {
  if (clip) return clip->loop;
  for (const BlendChild& c : blend)
    if (c.clip && c.clip->loop) return true;
  return false;
}

void AnimatorTransition::VisitFields(FieldVisitor& v) {
  v("from", from);
  v("to", to);
  v("conditions", conditions);
  v("hasExitTime", hasExitTime);
  v("exitTime", exitTime);
  v("duration", duration);
  v("offset", offset);
  v("canTransitionToSelf", canTransitionToSelf);
}

void AnimatorController::VisitFields(FieldVisitor& v) {
  v("parameters", parameters);
  v("states", states);
  v("transitions", transitions);
  v("defaultState", defaultState);
}

// Linear scan in file order, so the first match wins and -1 means none. The hashes are 0 until
// OnLoaded has filled them in.
int AnimatorController::FindState(int nameHash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

// Any index outside the table, including the -1 that FindState returns for an unknown name, gives
// a shared empty list. The result is a reference into the table that OnLoaded rebuilds, so don't
// keep it across another load or Prepare.
const std::vector<int>& AnimatorController::transitionsFrom(int state) const {
  static const std::vector<int> none;
  if (state < 0 || static_cast<size_t>(state) >= _stateTransitions.size()) return none;
  return _stateTransitions[static_cast<size_t>(state)];
}

// Compares clips by pointer, skips empty references and keeps the order of first use. The returned
// pointers carry no ownership.
std::vector<const AnimationClip*> AnimatorController::clips() const {
  std::vector<const AnimationClip*> out;
  auto add = [&](const AnimationClip* c) {
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  };
  for (const AnimatorState& s : states) {
    add(s.clip.get());
    for (const BlendChild& b : s.blend) add(b.clip.get());
  }
  return out;
}

// Success is judged by whether the list grew, so errors already in it from earlier work don't make
// this controller invalid. The indices are written even when the result is false.
bool AnimatorController::Prepare(std::vector<DataError>& errors, const std::string& displayName) {
  const size_t before = errors.size();
  OnLoaded(DataContext{displayName, "", TYPE_NAME, &errors});
  return errors.size() == before;
}

// A problem is reported and the pass goes on, so one load lists all the faults found instead of
// stopping at the first.
void AnimatorController::OnLoaded(const DataContext& context) {
  auto isKind = [](const AnimatorParameter& p, std::initializer_list<AnimatorParameterType> kinds) {
    return std::find(kinds.begin(), kinds.end(), p.type) != kinds.end();
  };

  std::vector<std::string> names;
  for (size_t i = 0; i < parameters.size(); ++i) {
    AnimatorParameter& p = parameters[i];
    p.nameHash = AnimatorHash(p.name);
    if (p.name.empty()) context.Report(fmt::format("parameters[{}].name", i), "a parameter needs a name");
    // Nameless parameters are added too, so that a position in names is also the index into
    // parameters.
    names.push_back(p.name);
  }
  for (const DuplicateName& d : FindDuplicateNames(names))
    context.Report(fmt::format("parameters[{}].name", d.secondIndex),
                   "parameter '" + d.name + "' is declared " + TimesText(d.count));
  // Names to indices (the first declaration wins), so a large file is read in linear time.
  const auto indexOf = [](const std::vector<std::string>& list) {
    std::unordered_map<std::string, int> index;
    // emplace leaves an existing key alone: {"A", "B", "A"} gives A = 0 and B = 1.
    for (size_t i = 0; i < list.size(); ++i) index.emplace(list[i], static_cast<int>(i));
    return index;
  };
  const auto parameterIndex = indexOf(names);
  auto findParameter = [&](const std::string& name) {
    const auto it = parameterIndex.find(name);
    return it == parameterIndex.end() ? -1 : it->second;
  };

  for (size_t i = 0; i < states.size(); ++i) {
    AnimatorState& s = states[i];
    const std::string base = fmt::format("states[{}]", i);
    s.nameHash = AnimatorHash(s.name);
    s.tagHash = AnimatorHash(s.tag);
    // "Any" is reserved because the transitions below test for it before looking up a state, so a
    // state of that name could never be their source.
    if (s.name.empty() || s.name == ANY_STATE)
      context.Report(base + ".name", "a state needs a name other than \"Any\"");
    // Written as a negated comparison so that NaN, which fails every ordering test, is reported as
    // well.
    if (!(s.speed >= 0.0f)) context.Report(base + ".speed", fmt::format("expected a speed of at least 0, got {}", s.speed));
    if (s.isBlend()) {
      if (s.clip) context.Report(base + ".clip", "a blend state takes its clips from \"blend\", not \"clip\"");
      for (size_t k = 0; k < s.blend.size(); ++k)
        if (!s.blend[k].clip) context.Report(fmt::format("{}.blend[{}].clip", base, k), "each blend entry needs a clip");
      s.blendXIndex = findParameter(s.blendX);
      s.blendYIndex = findParameter(s.blendY);
      for (auto [field, name, index] : {std::tuple{".blendX", &s.blendX, s.blendXIndex}, std::tuple{".blendY", &s.blendY, s.blendYIndex}}) {
        if (name->empty()) continue;  // that axis stays 0
        // The test for a negative index has to come first, as it guards the array access after it.
        if (index < 0 || parameters[static_cast<size_t>(index)].type != AnimatorParameterType::Float)
          context.Report(base + field, "expected the name of a Float parameter, got '" + *name + "'");
      }
    } else if (!s.clip) {
      context.Report(base + ".clip", "a state needs a clip (or blend entries)");
    }
  }
  if (states.empty()) context.Report("states", "a controller needs at least one state");
  std::vector<std::string> stateNames;
  for (const AnimatorState& s : states) stateNames.push_back(s.name);
  for (const DuplicateName& d : FindDuplicateNames(stateNames))
    context.Report(fmt::format("states[{}].name", d.secondIndex), "state '" + d.name + "' is declared " + TimesText(d.count));

  const auto stateIndex = indexOf(stateNames);
  auto findState = [&](const std::string& name) {
    const auto it = stateIndex.find(name);
    return it == stateIndex.end() ? -1 : it->second;
  };
  // With states Idle and Walk, an empty defaultState gives 0, "Walk" gives 1, and "Run" gives -1
  // and is reported below.
  _defaultStateIndex = defaultState.empty() ? (states.empty() ? -1 : 0) : findState(defaultState);
  if (!defaultState.empty() && _defaultStateIndex < 0)
    context.Report("defaultState", "no state named '" + defaultState + "'");

  // Both tables start afresh so that a second pass doesn't add every transition twice. Each state
  // gets a list, even if it stays empty.
  _anyTransitions.clear();
  _stateTransitions.assign(states.size(), {});
  for (size_t i = 0; i < transitions.size(); ++i) {
    AnimatorTransition& t = transitions[i];
    const std::string base = fmt::format("transitions[{}]", i);
    // -1 stands both for "Any" and for a name that was not found, so the check below compares the
    // name again to tell them apart.
    t.fromIndex = t.from == ANY_STATE ? -1 : findState(t.from);
    t.toIndex = findState(t.to);
    bool ok = true;
    if (t.from != ANY_STATE && t.fromIndex < 0) {
      context.Report(base + ".from", "no state named '" + t.from + "' (or \"Any\")");
      ok = false;
    }
    if (t.toIndex < 0) {
      context.Report(base + ".to", "no state named '" + t.to + "'");
      ok = false;
    }
    if (!(t.duration >= 0.0f)) context.Report(base + ".duration", fmt::format("expected seconds of at least 0, got {}", t.duration));
    if (!(t.exitTime >= 0.0f)) context.Report(base + ".exitTime", fmt::format("expected at least 0, got {}", t.exitTime));
    if (!t.hasExitTime && t.conditions.empty())
      context.Report(base, "a transition without exit time needs at least one condition");
    for (size_t k = 0; k < t.conditions.size(); ++k) {
      AnimatorCondition& c = t.conditions[k];
      const std::string cbase = fmt::format("{}.conditions[{}]", base, k);
      c.parameterIndex = findParameter(c.parameter);
      if (c.parameterIndex < 0) {
        context.Report(cbase + ".parameter", "no parameter named '" + c.parameter + "'");
        // The type check below indexes parameters, which needs a resolved index.
        continue;
      }
      const AnimatorParameter& p = parameters[static_cast<size_t>(c.parameterIndex)];
      using P = AnimatorParameterType;
      using M = AnimatorConditionMode;
      // If and IfNot take Bool or Trigger, Greater and Less take Float or Int, and the remaining
      // Equals and NotEqual take Int alone. So Greater on a Float passes, while Equals on a Float
      // is reported.
      const bool fits = (c.mode == M::If || c.mode == M::IfNot) ? isKind(p, {P::Bool, P::Trigger})
                        : (c.mode == M::Greater || c.mode == M::Less) ? isKind(p, {P::Float, P::Int})
                                                                      : isKind(p, {P::Int});
      if (!fits)
        context.Report(cbase + ".mode", fmt::format("mode {} does not apply to the {} parameter '{}'",
                                                    EnumNames<M>::Get().NameOf(static_cast<int>(c.mode)),
                                                    EnumNames<P>::Get().NameOf(static_cast<int>(p.type)), p.name));
    }
    // Only unresolved ends keep a transition out of the tables; one with a bad duration or
    // condition is reported but still entered.
    if (!ok) continue;
    if (t.fromIndex < 0) {
      // Indices go in ascending, which preserves file order within each list. For Idle→Walk,
      // Any→Hit, Idle→Hit with Idle as state 0, the "Any" list is {1} and Idle's list is {0, 2}.
      _anyTransitions.push_back(static_cast<int>(i));
    } else {
      _stateTransitions[static_cast<size_t>(t.fromIndex)].push_back(static_cast<int>(i));
    }
  }
}

PLIMSETT_REGISTER_ASSET(AnimatorController)

}  // namespace engine
