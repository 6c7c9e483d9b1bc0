/*
 * Runs tweens and sequences from a pool of slots: handles name a slot by index and generation, and
 * Live turns such an id into a pointer, or null once the tween is over. A frame goes from
 * OnAnimate to UpdateRoot, Advance and ApplyLeg, which ends in ApplyValue for a tween or in
 * SequenceGoto for a sequence; the latter drives its parts through ApplyChildAt. Callbacks and
 * accessors may kill or create tweens midway, so callers look the id up again after running them.
 * Killing only marks a slot dead, and ProcessPendingFrees recycles it after the pass. The shared
 * flag _lost carries a vanished target up to the root.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/tween/ValueTweens.h"

namespace engine {

using detail::SequenceItem;
using detail::SlotState;
using detail::TweenOp;
using detail::TweenSlot;

namespace {
// Set by the constructor and cleared by the destructor, so TryGet gives null outside that span
// while Get asserts.
TweenSystem* g_tweens = nullptr;
// Each tween system starts its slots at a new generation: a handle kept across an engine
// restart reads as inactive instead of naming a tween of the new engine.
uint32_t g_generationBase = 0;

// Float noise of summed frame deltas: a 1 s tween at 60 fps ends on frame 60, not 61.
constexpr double END_TOLERANCE = 1e-6;  // seconds

// Exact at both ends: a * 0 + b * 1 == b.
template <class V>
V Mix(const V& a, const V& b, float t) {
  // The shorter a + (b - a) * t can miss b by a rounding error, which would leave an object
  // slightly off its end value.
  return a * (1.0f - t) + b * t;
}

Vec3 XYZ(const Vec4& v) { return {v.x, v.y, v.z}; }
// The unused component is zero, so one Vec4 from/to pair serves scalars, vectors and colours
// alike.
Vec4 V4(const Vec3& v) { return {v.x, v.y, v.z, 0.0f}; }
Vec4 V4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

// The target as a Transform for the ops that move one; null for value tweens, whose target is
// any object (a canvas group, an image) and must not be cast.
Transform* AsTransform(const TweenSlot& s) {
  switch (s.op) {
    case TweenOp::Move:
    case TweenOp::MoveAxis:
    case TweenOp::LocalMove:
    case TweenOp::LocalMoveAxis:
    case TweenOp::Rotate:
    case TweenOp::LocalRotate:
    case TweenOp::Scale:
    case TweenOp::Jump:
    case TweenOp::LocalJump: return static_cast<Transform*>(s.target.object);
    default: return nullptr;
  }
}

// An id of zero means that no object was set, which is not the same as a destroyed one: such a
// tween keeps running.
bool Gone(const TweenTarget& t) { return t.id && !Object::Resolve(t.id); }

}  // namespace

PLIMSETT_REGISTER_SYSTEM(TweenSystem, 200)

TweenSystem::TweenSystem() {
  assert(!g_tweens && "one tween system at a time");
  g_tweens = this;
  // A slot's generation rises by one per reuse, so a handle from the previous system could match a
  // new tween only after a slot had been reused 1048576 times.
  g_generationBase += 1u << 20;
  _firstGeneration = g_generationBase;
  // Index 0 therefore means "no tween": Live rejects it, and a sequence item with child index 0 is
  // a callback.
  _slots.emplace_back();  // slot 0 is never handed out
  SetCapacity(DEFAULT_TWEEN_CAPACITY, DEFAULT_SEQUENCE_CAPACITY);
}

TweenSystem::~TweenSystem() { g_tweens = nullptr; }

TweenSystem& TweenSystem::Get() {
  assert(g_tweens && "no tween system: tweens need a running engine");
  return *g_tweens;
}

TweenSystem* TweenSystem::TryGet() { return g_tweens; }

// ---- slots ----------------------------------------------------------------------------

void TweenSystem::AddSlot(bool sequence) {
  const auto index = static_cast<uint32_t>(_slots.size());
  _slots.emplace_back();
  TweenSlot& s = _slots.back();
  s.generation = _firstGeneration;
  s.isSequence = sequence;
  if (sequence) {
    // Up to this many parts can then be added without allocating; FreeSlot preserves the buffer
    // across reuses.
    s.items.reserve(RESERVED_ITEMS_PER_SEQUENCE);
    _freeSequences.push_back(index);
  } else {
    _freeTweens.push_back(index);
  }
}

// Counts existing slots of both kinds, busy or free, and adds only the shortfall. After the
// default 200 and 50, a request for 300 and 20 adds 100 tween slots and no sequence slots.
void TweenSystem::SetCapacity(int tweens, int sequences) {
  int haveTweens = 0, haveSequences = 0;
  for (size_t i = 1; i < _slots.size(); ++i) (_slots[i].isSequence ? haveSequences : haveTweens)++;
  for (int i = haveTweens; i < tweens; ++i) AddSlot(false);
  for (int i = haveSequences; i < sequences; ++i) AddSlot(true);
  const size_t total = _slots.size();
  // Sized to the whole pool, so that creating and killing tweens during a frame does not grow
  // these lists.
  _freeTweens.reserve(total);
  _freeSequences.reserve(total);
  _active.reserve(total);
  _pendingFree.reserve(total);
}

TweenId TweenSystem::Allocate(bool sequence) {
  auto& freeList = sequence ? _freeSequences : _freeTweens;
  // AddSlot pushes the new index on this same list, so back() below is valid in either case.
  if (freeList.empty()) AddSlot(sequence);  // past the reserved capacity: grows
  const uint32_t index = freeList.back();
  freeList.pop_back();
  TweenSlot& s = _slots[index];
  s.state = SlotState::Active;
  const TweenId id{index, s.generation};
  // Sequence parts get an entry here too, since they are created before they are added; OnAnimate
  // drops them once they are nested.
  _active.push_back(id);
  return id;
}

// Resets the slot for its next use. The raised generation is what makes the remaining handles to
// the old tween read as inactive.
void TweenSystem::FreeSlot(uint32_t index) {
  TweenSlot& s = _slots[index];
  const bool sequence = s.isSequence;
  const uint32_t generation = s.generation + 1;
  // Taken out first, because assigning a fresh TweenSlot below would discard the reserved buffer.
  std::vector<SequenceItem> items = std::move(s.items);
  items.clear();  // keeps its capacity for the slot's next sequence
  s = TweenSlot{};
  s.generation = generation;
  s.isSequence = sequence;
  s.items = std::move(items);
  (sequence ? _freeSequences : _freeTweens).push_back(index);
}

void TweenSystem::ProcessPendingFrees() {
  if (_pendingFree.empty()) return;
  // Freeing runs destructors of callbacks, which may kill more tweens: read the size anew.
  for (size_t i = 0; i < _pendingFree.size(); ++i) FreeSlot(_pendingFree[i]);
  _pendingFree.clear();
}

// Gate for each access by id: an empty id, an index out of range, an outdated generation or a dead
// slot gives null. The pointer itself stays valid as the deque grows at its end, but the tween
// behind it may die in any callback, so look it up again afterwards.
TweenSlot* TweenSystem::Live(TweenId id) {
  if (id.index == 0 || id.index >= _slots.size()) return nullptr;
  TweenSlot& s = _slots[id.index];
  return s.generation == id.generation && s.state == SlotState::Active ? &s : nullptr;
}

// The cast is sound because the other overload modifies nothing.
const TweenSlot* TweenSystem::Live(TweenId id) const { return const_cast<TweenSystem*>(this)->Live(id); }

// Unlike Editable, this does not refuse nested tweens, nor does it check whether the tween has
// started.
TweenSlot* TweenSystem::Edit(TweenId id) { return Live(id); }

// Killed tweens stay in _active until the end of the next update, hence the Live test. The parts
// of a sequence count as one with it.
size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (const TweenId& id : _active)
    if (const TweenSlot* s = Live(id); s && !s->nested) ++n;
  return n;
}

TweenId TweenSystem::Create(TweenOp op, TweenTarget target, float duration) {
  const TweenId id = Allocate(false);
  TweenSlot& s = _slots[id.index];
  s.op = op;
  s.target = target;
  // Negative, infinite and NaN durations become 0; such a tween jumps to its end on its first
  // update after the delay.
  s.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  return id;
}

TweenId TweenSystem::CreateSequence() {
  const TweenId id = Allocate(true);
  TweenSlot& s = _slots[id.index];
  s.op = TweenOp::Sequence;
  s.ease = Ease::Linear;  // a sequence's timeline runs linearly; its parts ease
  return id;
}

// ---- settings -------------------------------------------------------------------------

TweenSlot* TweenSystem::Editable(TweenId id, const char* what) {
  // A finished tween gives null silently, since using an old handle is normal; only a nested one
  // earns a warning.
  TweenSlot* s = Live(id);
  if (s && s->nested) {
    Log::Warning("tween: {} ignored on a tween inside a sequence (the sequence controls it)", what);
    return nullptr;
  }
  return s;
}

bool TweenSystem::IsActive(TweenId id) const {
  // A tween whose target is gone is dead already, even before its next update removes it.
  const TweenSlot* s = Live(id);
  return s && !TargetsGone(*s);
}

bool TweenSystem::IsPlaying(TweenId id) const {
  const TweenSlot* s = Live(id);
  // False while the delay is still running, although IsActive is already true then.
  return s && !s->paused && s->delayElapsed >= s->delay;
}

bool TweenSystem::IsNested(TweenId id) const {
  const TweenSlot* s = Live(id);
  return s && s->nested;
}

void TweenSystem::SetEase(TweenId id, Ease ease, float parameter) {
  // Ease may change in mid-flight and on nested tweens. Sequences ignore it, because their
  // timeline has to stay linear for the parts' start times to hold.
  if (TweenSlot* s = Live(id); s && !s->isSequence) {
    s->ease = ease;
    s->easeParameter = parameter;
  }
}

void TweenSystem::SetLoops(TweenId id, int loops, LoopType type) {
  TweenSlot* s = Editable(id, "SetLoops (set it before adding the tween)");
  // Fixed at the start, since the leg count decides when the tween ends and in which direction it
  // runs.
  if (!s || s->started) return;
  if (s->isSequence && type == LoopType::Incremental) {
    Log::Warning("tween: incremental loops are not supported on sequences; restarting instead");
    type = LoopType::Restart;
  }
  // So -5 becomes -1 (endless), 0 becomes 1 and 3 stays 3.
  s->loops = loops < 0 ? -1 : std::max(1, loops);
  s->loopType = type;
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
  // Refused on a nested tween because AddChild has already worked the delay into the part's start
  // time.
  if (TweenSlot* s = Editable(id, "SetDelay (set it before adding the tween)"); s && !s->started) s->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void TweenSystem::SetUnscaled(TweenId id, bool unscaled) {
  if (TweenSlot* s = Live(id)) s->unscaled = unscaled;
}

void TweenSystem::SetRelative(TweenId id, bool relative) {
  // Startup turns a relative end into an absolute one, so a later change would have no effect.
  if (TweenSlot* s = Live(id); s && !s->started) s->relative = relative;
}

void TweenSystem::SetLink(TweenId id, TweenTarget link) {
  if (TweenSlot* s = Live(id)) s->link = link;
}

void TweenSystem::SetOnComplete(TweenId id, std::function<void()> fn) {
  if (TweenSlot* s = Live(id)) s->onComplete = std::move(fn);
}

void TweenSystem::SetOnUpdate(TweenId id, std::function<void()> fn) {
  if (TweenSlot* s = Live(id)) s->onUpdate = std::move(fn);
}

void TweenSystem::SetPaused(TweenId id, bool paused) {
  // A paused tween still dies with its target, since UpdateRoot tests the targets before the
  // pause.
  if (TweenSlot* s = Editable(id, paused ? "Pause" : "Play")) s->paused = paused;
}

// A leg is one pass in one direction: the unit in which elapsed time is divided.
double TweenSystem::LegLength(const TweenSlot& s) const { return s.isSequence ? s.sequenceDuration : s.duration; }

// A yoyo loop is two legs, there and back, so 3 yoyo loops give 6. The product is taken in 64 bits
// because doubling a large loop count would overflow an int.
int64_t TweenSystem::TotalLegs(const TweenSlot& s) const {
  if (s.loops < 0) return -1;
  return static_cast<int64_t>(s.loops) * (s.loopType == LoopType::Yoyo ? 2 : 1);
}

float TweenSystem::Duration(TweenId id, bool includeLoops) const {
  const TweenSlot* s = Live(id);
  if (!s) return 0.0f;
  const double leg = LegLength(*s);
  // For a 2 s yoyo tween with 3 loops this gives 4 s, and the full duration below gives 12 s.
  if (!includeLoops) return static_cast<float>(leg * (s->loopType == LoopType::Yoyo ? 2 : 1));
  const int64_t legs = TotalLegs(*s);
  return legs < 0 ? -1.0f : static_cast<float>(leg * static_cast<double>(legs));
}

int TweenSystem::CompletedLoops(TweenId id) const {
  const TweenSlot* s = Live(id);
  if (!s) return 0;
  // Only whole loops count: a yoyo tween on leg 3, the way back of its second loop, reports 1.
  return static_cast<int>(s->leg / (s->loopType == LoopType::Yoyo ? 2 : 1));
}

// ---- sequences ------------------------------------------------------------------------

TweenSlot* TweenSystem::EditableSequence(TweenId id, const char* what) {
  TweenSlot* s = Live(id);
  if (!s || !s->isSequence) return nullptr;
  // The parts must stay fixed from the start on, because SequenceGoto holds references into the
  // item list while callbacks run.
  if (s->started || s->nested) {
    Log::Warning("tween: {} ignored on a sequence that has started or is nested", what);
    return nullptr;
  }
  return s;
}

bool TweenSystem::AddChild(TweenId sequence, double at, TweenId child, bool isAppend) {
  TweenSlot* q = EditableSequence(sequence, isAppend ? "Append" : "Insert");
  if (!q) return false;
  TweenSlot* c = Live(child);
  if (!c) return false;  // killed already, or an empty handle
  // A started tween has already read its start value, and a nested one is driven by another
  // timeline; either would be moved from two places.
  if (child == sequence || c->nested || c->started) {
    Log::Warning("tween: a tween that has started or sits in a sequence cannot be added to another one");
    return false;
  }
  if (c->loops < 0) {
    Log::Warning("tween: endless loops inside a sequence play once");
    // An endless part would have no length, and the sequence's duration could not be computed.
    c->loops = 1;
  }
  // From here on OnAnimate skips the child and only the sequence moves it.
  c->nested = true;
  // Covers all its loops: a 0.5 s part with 3 yoyo loops takes up 3 s of the timeline.
  const double length = LegLength(*c) * static_cast<double>(TotalLegs(*c));
  SequenceItem item;
  item.child = child;
  // The part's own delay becomes a gap in the timeline. Added at 2 s with a 0.5 s delay and a
  // length of 1 s, it runs from 2.5 to 3.5.
  item.start = at + c->delay;
  item.length = length;
  q->items.push_back(std::move(item));
  q->sequenceDuration = std::max(q->sequenceDuration, at + c->delay + length);
  // The position before the delay, so that a following Join lines up with the insertion point and
  // not with the delayed start.
  q->lastAddedAt = at;
  return true;
}

bool TweenSystem::Append(TweenId sequence, TweenId child) {
  const TweenSlot* q = Live(sequence);
  return q && AddChild(sequence, q->sequenceDuration, child, true);
}

bool TweenSystem::Join(TweenId sequence, TweenId child) {
  const TweenSlot* q = Live(sequence);
  // Starts together with whatever was added last, be it a tween, an interval or a callback.
  return q && AddChild(sequence, q->lastAddedAt, child, true);
}

bool TweenSystem::Insert(TweenId sequence, float atPosition, TweenId child) {
  return AddChild(sequence, std::max(0.0f, atPosition), child, false);
}

bool TweenSystem::AppendInterval(TweenId sequence, float seconds) {
  TweenSlot* q = EditableSequence(sequence, "AppendInterval");
  if (!q) return false;
  // The start of the gap, not its end: after an interval of 1 s on a 2 s sequence, Join places its
  // tween at 2 s and Append at 3 s.
  q->lastAddedAt = q->sequenceDuration;
  q->sequenceDuration += std::max(0.0f, seconds);
  return true;
}

bool TweenSystem::InsertCallback(TweenId sequence, float atPosition, std::function<void()> fn) {
  TweenSlot* q = EditableSequence(sequence, "InsertCallback");
  if (!q) return false;
  SequenceItem item;
  item.start = std::max(0.0f, atPosition);
  item.callback = std::move(fn);
  q->items.push_back(std::move(item));
  // Stretches the timeline if needed, so that playback reaches a callback placed past the last
  // part.
  q->sequenceDuration = std::max(q->sequenceDuration, static_cast<double>(std::max(0.0f, atPosition)));
  q->lastAddedAt = std::max(0.0f, atPosition);
  return true;
}

bool TweenSystem::AppendCallback(TweenId sequence, std::function<void()> fn) {
  const TweenSlot* q = Live(sequence);
  return q && InsertCallback(sequence, static_cast<float>(q->sequenceDuration), std::move(fn));
}

// ---- killing --------------------------------------------------------------------------

void TweenSystem::KillNow(TweenId id) {
  TweenSlot* s = Live(id);
  if (!s) return;
  s->state = SlotState::Dead;
  _pendingFree.push_back(id.index);
  if (s->isSequence) {
    for (const SequenceItem& item : s->items)
      if (item.child.index) KillNow(item.child);
  }
}

void TweenSystem::FailRoot(TweenId root, const char* what) {
  // The tween may already be dead (a completion callback threw): name it all the same.
  if (root.index < _slots.size() && _slots[root.index].generation == root.generation) {
    Log::Error("tween on {} failed: {}", Describe(_slots[root.index]), what);
  }
  // Does nothing if the tween is dead already.
  KillNow(root);
}

void TweenSystem::Kill(TweenId id, bool complete) {
  // Parts of a sequence are refused here; they die with the sequence through KillNow.
  if (!Editable(id, "Kill")) return;
  if (!complete) {
    KillNow(id);
    return;
  }
  // A kill from inside another tween's callback must not disturb that tween's update.
  const bool outerLost = _lost;
  _lost = false;
  try {
    FinishAt(id);
    // A target vanished on the way to the end, so the tween dies without its completion callback.
    if (_lost) KillNow(id);
  } catch (const std::exception& e) {
    FailRoot(id, e.what());
  } catch (...) {
    FailRoot(id, "unknown exception");
  }
  _lost = outerLost;
}

// Matches the object as target or as link, but only on top-level entries: a sequence is not killed
// because one of its parts moves the object.
int TweenSystem::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  const ObjectId oid = target->id();
  int killed = 0;
  // By index, because completion callbacks may create tweens and so reallocate _active.
  for (size_t i = 0; i < _active.size(); ++i) {
    const TweenId id = _active[i];
    const TweenSlot* s = Live(id);
    if (!s || s->nested || !(s->target.id == oid || s->link.id == oid)) continue;
    Kill(id, complete);
    ++killed;
  }
  return killed;
}

void TweenSystem::KillAll(bool complete) {
  for (size_t i = 0; i < _active.size(); ++i) {
    const TweenId id = _active[i];
    if (const TweenSlot* s = Live(id); s && !s->nested) Kill(id, complete);
  }
}

// Jumps to the end of the last leg (of the current one when endless), fires what the rest
// of the way would have fired, then completes.
void TweenSystem::FinishAt(TweenId id) {
  TweenSlot* s = Live(id);
  if (!s) return;
  if (TargetsGone(*s)) {
    KillNow(id);  // dies silently, like on its next update
    return;
  }
  if (!s->started) {
    // Even a tween that never ran must read its start value first, since relative and looping ends
    // depend on it.
    Startup(id);
    if (_lost || !(s = Live(id))) return;
  }
  const int64_t legs = TotalLegs(*s);
  // With 3 yoyo loops the last leg is 5, which runs backwards, so finishing leaves the target at
  // its start value.
  const int64_t last = legs < 0 ? s->leg : legs - 1;
  // A yoyo sequence's last leg runs backwards; pass forward to the end first so its
  // callbacks fire once.
  if (s->isSequence && s->loopType == LoopType::Yoyo && s->appliedLeg < last) {
    SequenceGoto(id, s->sequenceDuration, false);
    if (_lost || !(s = Live(id))) return;
  }
  s->leg = last;
  ApplyLeg(id, last, LegLength(*s));
  // A callback fired on the way may have killed the tween, which then must not complete as well.
  if (!_lost && Live(id)) Complete(id);
}

void TweenSystem::Complete(TweenId id) {
  TweenSlot* s = Live(id);
  if (!s) return;
  // Held in a local so that the function being run no longer belongs to the dead slot.
  std::function<void()> done = std::move(s->onComplete);
  s->onComplete = nullptr;
  KillNow(id);  // before the callback: a callback that kills or restarts sees it finished
  if (done) done();
}

// ---- update ---------------------------------------------------------------------------

void TweenSystem::OnAnimate() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // Tweens created during this pass start next frame.
  const size_t count = _active.size();
  for (size_t i = 0; i < count; ++i) {
    const TweenId id = _active[i];
    const TweenSlot* s = Live(id);
    if (!s || s->nested) continue;
    const float dt = s->unscaled ? unscaled : scaled;
    // Guarded one by one, so that a throwing callback ends its own tween while the others still
    // update.
    try {
      UpdateRoot(id, dt);
    } catch (const std::exception& e) {
      FailRoot(id, e.what());
    } catch (...) {
      FailRoot(id, "unknown exception");
    }
  }
  // Keeps the order of the remaining entries, on which the update order rests.
  std::erase_if(_active, [this](const TweenId& id) {
    const TweenSlot* s = Live(id);
    return !s || s->nested;
  });
  // Runs last, when the pass no longer holds references into slots. Slots killed during the frame
  // thus cannot be handed out again within the loop above.
  ProcessPendingFrees();
}

bool TweenSystem::TargetsGone(const TweenSlot& s) const {
  if (Gone(s.target) || Gone(s.link)) return true;
  if (s.isSequence) {
    for (const SequenceItem& item : s.items) {
      if (!item.child.index) continue;
      const TweenSlot* c = Live(item.child);
      // One destroyed target ends the whole sequence, even if its part has already finished or has
      // not begun.
      if (c && TargetsGone(*c)) return true;
    }
  }
  return false;
}

void TweenSystem::UpdateRoot(TweenId id, float dt) {
  TweenSlot* s = Live(id);
  if (TargetsGone(*s)) {
    KillNow(id);
    return;
  }
  if (s->paused) return;
  double step = dt;
  if (s->delayElapsed < s->delay) {
    s->delayElapsed += dt;
    if (s->delayElapsed < s->delay) return;
    // Time beyond the delay is not lost: with a 0.5 s delay, 0.49 s waited and a 0.02 s frame, the
    // tween starts 0.01 s in.
    step = static_cast<double>(s->delayElapsed) - s->delay;
    s->delayElapsed = s->delay;
  }
  // Cleared for each root, or one tween's vanished target would kill the next tween too.
  _lost = false;
  if (!s->started) {
    Startup(id);
    if (!Live(id)) return;
  }
  Advance(id, step);
  if (_lost) {
    KillNow(id);
    return;
  }
  // A tween that completed in Advance is dead by now, so its update callback does not run on its
  // final frame.
  s = Live(id);
  if (s && s->onUpdate) s->onUpdate();
}

void TweenSystem::Startup(TweenId id) {
  TweenSlot& s = _slots[id.index];
  // Set before any accessor runs, so that a getter which finishes this tween does not start it a
  // second time.
  s.started = true;
  if (s.isSequence) return;  // children start when the timeline reaches them
  if (Gone(s.target)) {
    _lost = true;
    return;
  }
  Transform* t = AsTransform(s);
  auto relativeEnd = [&s](const Vec4& start) {
    // Turns an offset into an absolute end: a start of 3 and a relative 2 give from 3 and to 5.
    if (s.relative) s.to = start + s.to;
    s.from = start;
  };
  switch (s.op) {
    case TweenOp::Sequence: break;
    case TweenOp::Move:
    case TweenOp::Jump: relativeEnd(V4(t->position())); break;
    case TweenOp::LocalMove:
    case TweenOp::LocalJump: relativeEnd(V4(t->localPosition())); break;
    case TweenOp::MoveAxis: relativeEnd(Vec4(t->position()[s.axis], 0, 0, 0)); break;
    case TweenOp::LocalMoveAxis: relativeEnd(Vec4(t->localPosition()[s.axis], 0, 0, 0)); break;
    case TweenOp::Scale: relativeEnd(V4(t->localScale())); break;
    case TweenOp::Rotate:
    case TweenOp::LocalRotate: {
      const bool local = s.op == TweenOp::LocalRotate;
      s.qFrom = local ? t->localRotation() : t->rotation();
      const Vec3 startEuler = EulerFromQuat(s.qFrom);
      if (s.rotateMode == RotateMode::Fast) {
        if (!s.endIsQuat) {
          s.qTo = QuatFromEuler(s.relative ? startEuler + XYZ(s.to) : XYZ(s.to));
        } else if (s.relative) {
          // The offset stands on the left, so it is applied after the start rotation, about the
          // outer axes.
          s.qTo = s.qTo * s.qFrom;
        }
        // Shortest way round.
        if (glm::dot(s.qFrom, s.qTo) < 0.0f) s.qTo = -s.qTo;
      } else if (s.rotateMode == RotateMode::FastBeyond360) {
        // Interpolates the angles themselves, so 0 to 720 degrees makes two full turns; as
        // quaternions both ends would be the same rotation.
        relativeEnd(V4(startEuler));
      }
      break;  // axis-add modes keep qFrom and the angles to add in `to`
    }
    case TweenOp::Float: {
      auto& a = std::get<detail::FloatAccess>(s.access);
      relativeEnd(Vec4(a.get(), 0, 0, 0));
      break;
    }
    case TweenOp::Vec3: {
      auto& a = std::get<detail::Vec3Access>(s.access);
      relativeEnd(V4(a.get()));
      break;
    }
    case TweenOp::Color: {
      auto& a = std::get<detail::ColorAccess>(s.access);
      relativeEnd(V4(a.get()));
      break;
    }
    case TweenOp::MaterialFloat: relativeEnd(Vec4(s.material->GetFloat(s.property), 0, 0, 0)); break;
    case TweenOp::MaterialColor: {
      const Color c = s.material->GetColor(s.property);
      if (s.alphaOnly) s.to = Vec4(c.r, c.g, c.b, s.to.w);  // fades leave the colour alone
      relativeEnd(V4(c));
      break;
    }
    case TweenOp::Int: {
      auto& a = std::get<detail::IntAccess>(s.access);
      // Without a getter the start value already stored in the slot is used.
      if (a.get) s.intFrom = a.get();
      // Clamps at the int limits, where a plain sum would overflow.
      if (s.relative) s.intTo = SaturatingAdd(s.intTo, s.intFrom);
      s.intLast = s.intFrom;
      a.set(s.intFrom);  // a counter reports its first value too
      break;
    }
  }
}

void TweenSystem::Advance(TweenId id, double dt) {
  TweenSlot* s = Live(id);
  const double legLength = LegLength(*s);
  const int64_t legs = TotalLegs(*s);
  if (legLength <= 0.0) {
    // With no length the loop below would never get past an endless tween's legs, so it jumps
    // straight to the end.
    FinishAt(id);
    return;
  }
  s->elapsed += dt;
  // A long frame may cross several legs. With 1 s legs, 0.9 s elapsed and a 1.3 s step, legs 0 and
  // 1 are applied at their ends and leg 2 at about 0.2 s. Applying each end lets a sequence fire
  // the callbacks it passed.
  for (;;) {
    const double legStart = static_cast<double>(s->leg) * legLength;
    if (s->elapsed + END_TOLERANCE < legStart + legLength) {
      ApplyLeg(id, s->leg, s->elapsed - legStart);
      return;
    }
    ApplyLeg(id, s->leg, legLength);
    if (_lost || !(s = Live(id))) return;
    if (legs >= 0 && s->leg + 1 >= legs) {
      Complete(id);
      return;
    }
    ++s->leg;
  }
}

void TweenSystem::ApplyLeg(TweenId id, int64_t leg, double position, bool jump) {
  TweenSlot* s = Live(id);
  if (!s) return;
  const double legLength = LegLength(*s);
  const bool forward = !(s->loopType == LoopType::Yoyo && (leg % 2) == 1);
  // The clamp also catches a slightly negative position, which arises when END_TOLERANCE ended the
  // previous leg a moment early.
  double t = legLength > 0.0 ? std::clamp(position / legLength, 0.0, 1.0) : 1.0;
  // Reversed before easing, so the way back retraces the same curve.
  if (!forward) t = 1.0 - t;
  // A restart jumps back to the start: counters write the start value, not the way back.
  const bool restarted = s->appliedLeg >= 0 && leg != s->appliedLeg && s->loopType == LoopType::Restart;
  jump = jump || restarted;
  s->appliedLeg = leg;
  if (s->isSequence) {
    if (restarted) {
      // Clears the parts' done marks, without which the next loop would play nothing.
      Rewind(id);
      if (_lost || !Live(id)) return;
    }
    SequenceGoto(id, t * s->sequenceDuration, jump);
    return;
  }
  // Each leg is shifted by the full change: from 0 to 10, leg 2 runs from 20 to 30.
  const int64_t increments = s->loopType == LoopType::Incremental ? leg : 0;
  ApplyValue(id, EaseValue(s->ease, static_cast<float>(t), s->easeParameter), increments, jump);
}

void TweenSystem::ApplyChildAt(TweenId id, double localTime, bool jump) {
  TweenSlot* c = Live(id);
  if (!c) return;
  if (Gone(c->target) || Gone(c->link)) {
    _lost = true;
    return;
  }
  if (!c->started) {
    Startup(id);
    if (_lost || !(c = Live(id))) return;
  }
  const double legLength = LegLength(*c);
  const int64_t legs = std::max<int64_t>(1, TotalLegs(*c));
  int64_t leg = legs - 1;
  double position = legLength;
  if (legLength > 0.0) {
    // For three legs of 1 s, time 2.5 gives leg 2 at 0.5 s. Time 3.0 would give leg 3, so the cap
    // keeps it on leg 2 at its end.
    leg = std::min(static_cast<int64_t>(std::max(0.0, localTime) / legLength), legs - 1);
    position = std::min(localTime - static_cast<double>(leg) * legLength, legLength);
  }
  c->leg = leg;
  ApplyLeg(id, leg, std::max(0.0, position), jump);
}

void TweenSystem::WriteCounter(TweenId id, int value, bool jump) {
  TweenSlot* s = Live(id);
  auto& set = std::get<detail::IntAccess>(s->access).set;
  // Nearby values are stepped through below; a longer way, or a jump, writes just the final value.
  // The difference is taken in 64 bits because two ints can lie further apart than an int can
  // hold.
  if (jump || std::llabs(static_cast<int64_t>(value) - s->intLast) > MAX_COUNTER_STEPS) {
    if (value != s->intLast) {
      s->intLast = value;
      set(value);
    }
    return;
  }
  // From 4 to 7 the setter sees 5, 6 and 7. It may kill the tween, so the slot is looked up before
  // each step.
  while ((s = Live(id)) && s->intLast != value) {
    s->intLast += value > s->intLast ? 1 : -1;
    std::get<detail::IntAccess>(s->access).set(s->intLast);
  }
}

void TweenSystem::ApplyValue(TweenId id, float e, int64_t increments, bool jump) {
  TweenSlot& s = _slots[id.index];
  // Tested right before writing, because a callback earlier in this frame may have destroyed the
  // target.
  if (Gone(s.target)) {
    _lost = true;
    return;
  }
  const auto k = static_cast<float>(increments);
  const Vec4 change = s.to - s.from;
  const Vec4 a = s.from + change * k;
  const Vec4 b = s.to + change * k;
  Transform* t = AsTransform(s);
  switch (s.op) {
    case TweenOp::Sequence: break;
    case TweenOp::Move: t->SetPosition(XYZ(Mix(a, b, e))); break;
    case TweenOp::LocalMove: t->SetLocalPosition(XYZ(Mix(a, b, e))); break;
    case TweenOp::MoveAxis: {
      // Reads the current position and replaces one axis, so that other tweens can move the
      // remaining axes at the same time.
      Vec3 p = t->position();
      p[s.axis] = Mix(a.x, b.x, e);
      t->SetPosition(p);
      break;
    }
    case TweenOp::LocalMoveAxis: {
      Vec3 p = t->localPosition();
      p[s.axis] = Mix(a.x, b.x, e);
      t->SetLocalPosition(p);
      break;
    }
    case TweenOp::Scale: t->SetLocalScale(XYZ(Mix(a, b, e))); break;
    case TweenOp::Jump:
    case TweenOp::LocalJump: {
      Vec3 p = XYZ(Mix(a, b, e));
      // Hops share the eased progress; each is a parabola of height jumpPower, zero at both
      // of its ends, so the tween lands exactly on its end value.
      const float hops = e * static_cast<float>(s.jumps);
      const float hop = hops - std::floor(hops);
      // The factor 4 makes the peak exactly jumpPower: with 2 jumps and e = 0.25, hop is 0.5 and 4
      // * 0.5 * 0.5 is 1.
      p.y += s.jumpPower * 4.0f * hop * (1.0f - hop);
      if (s.op == TweenOp::Jump) {
        t->SetPosition(p);
      } else {
        t->SetLocalPosition(p);
      }
      break;
    }
    case TweenOp::Rotate:
    case TweenOp::LocalRotate: {
      Quat q;
      switch (s.rotateMode) {
        case RotateMode::Fast:
          // Both ends bypass slerp to land exactly. An eased value above 1 still goes through it
          // and may overshoot, while one below 0 stays at the start.
          q = e <= 0.0f ? s.qFrom : e == 1.0f ? s.qTo : glm::normalize(glm::slerp(s.qFrom, s.qTo, e));
          break;
        case RotateMode::FastBeyond360: q = QuatFromEuler(XYZ(Mix(a, b, e))); break;
        // The added turn on the left acts about the outer axes; on the right, as in the next case,
        // about the object's own. Adding k carries the angle on over incremental loops.
        case RotateMode::WorldAxisAdd: q = QuatFromEuler(XYZ(s.to) * (k + e)) * s.qFrom; break;
        case RotateMode::LocalAxisAdd: q = s.qFrom * QuatFromEuler(XYZ(s.to) * (k + e)); break;
      }
      if (s.op == TweenOp::Rotate) {
        t->SetRotation(q);
      } else {
        t->SetLocalRotation(q);
      }
      break;
    }
    case TweenOp::Float: std::get<detail::FloatAccess>(s.access).set(Mix(a.x, b.x, e)); break;
    case TweenOp::Vec3: std::get<detail::Vec3Access>(s.access).set(XYZ(Mix(a, b, e))); break;
    case TweenOp::Color: std::get<detail::ColorAccess>(s.access).set(ToColor(Mix(a, b, e))); break;
    case TweenOp::MaterialFloat: s.material->SetFloat(s.property, Mix(a.x, b.x, e)); break;
    case TweenOp::MaterialColor: {
      Color c = ToColor(Mix(a, b, e));
      if (s.alphaOnly) {
        // Read anew for each write, so that a fade does not undo colour changes made by others
        // while it runs.
        const Color now = s.material->GetColor(s.property);
        c = Color(now.r, now.g, now.b, c.a);
      }
      s.material->SetColor(s.property, c);
      break;
    }
    case TweenOp::Int: {
      // In 64 bits: the ends may lie anywhere in the int range (counters of saved values).
      const int64_t change1 = static_cast<int64_t>(s.intTo) - s.intFrom;
      // Counting 0 to 10 at e = 0.39 gives 3; counting 10 to 0 gives 7, since -3.9 truncates to
      // -3.
      const int64_t base = s.intFrom + change1 * increments;
      // Truncated toward the start: an integer is written once it has been reached.
      const auto value = static_cast<int>(std::clamp<int64_t>(base + static_cast<int64_t>(static_cast<double>(change1) * e),
                                                              INT_MIN, INT_MAX));
      WriteCounter(id, value, jump);
      break;
    }
  }
}

void TweenSystem::Rewind(TweenId id) {
  TweenSlot* q = Live(id);
  // Latest parts first, so the earliest part's start values are what remains.
  for (size_t i = q->items.size(); i-- > 0;) {
    const SequenceItem& item = _slots[id.index].items[i];
    const TweenSlot* c = item.child.index ? Live(item.child) : nullptr;
    // A part that never started has no start value to return to.
    if (c && c->started) {
      ApplyChildAt(item.child, 0.0, true);
      if (_lost || !Live(id)) return;
    }
    _slots[id.index].items[i].done = false;
  }
  // Lies before position 0, so that callbacks placed at the very start fire again in the next
  // loop.
  _slots[id.index].previousPosition = -1;
}

void TweenSystem::SequenceGoto(TweenId id, double position, bool jump) {
  TweenSlot* q = Live(id);
  const double previous = q->previousPosition;
  std::vector<SequenceItem>& items = q->items;  // fixed once the sequence started
  if (position >= previous) {
    for (size_t i = 0; i < items.size(); ++i) {
      SequenceItem& item = items[i];
      if (!item.child.index) {
        // The range excludes previous and includes position: moving from 1 to 2 fires a callback
        // at 2, and the next forward move does not repeat it.
        if (item.start > previous && item.start <= position && item.callback) {
          item.callback();
          if (!Live(id)) return;
        }
        continue;
      }
      if (item.done || item.start > position) continue;
      // Capped at the part's length, so that a frame which passes its end still applies its exact
      // final state once.
      const double local = std::min(position - item.start, item.length);
      ApplyChildAt(item.child, local, jump);
      if (_lost || !Live(id)) return;
      if (local >= item.length) {
        item.done = true;
        TweenSlot* c = Live(item.child);
        if (c && c->onComplete) {
          // Called in place, not moved out as in Complete, because a looping sequence finishes
          // this part once per pass.
          c->onComplete();
          if (!Live(id)) return;
        }
      }
    }
  } else {
    // Latest parts first: where two parts animate the same property, the earlier one writes last
    // and its value stands.
    for (size_t i = items.size(); i-- > 0;) {
      SequenceItem& item = items[i];
      if (!item.child.index) continue;  // callbacks fire going forward only
      const TweenSlot* c = Live(item.child);
      // Moving back from 5 to 3, a part spanning 0 to 2 keeps its end state, one spanning 2 to 4
      // is set to 1 s in, and one starting at 6 was not reached.
      if (!c || !c->started || item.start > previous || item.start + item.length <= position) continue;
      ApplyChildAt(item.child, std::clamp(position - item.start, 0.0, item.length), jump);
      if (_lost || !Live(id)) return;
      // Lets the next forward pass play the part again.
      item.done = false;
    }
  }
  q->previousPosition = position;
}

// Builds the name for error messages: the target if it still exists, else the link, else the first
// part of a sequence that can be named.
std::string TweenSystem::Describe(const TweenSlot& s) const {
  auto describe = [](const TweenTarget& t) -> std::string {
    Object* o = t.id ? Object::Resolve(t.id) : nullptr;
    if (!o) return {};
    if (auto* c = dynamic_cast<Component*>(o)) return fmt::format("{} on '{}'", c->TypeName(), c->gameObject()->path());
    if (auto* go = dynamic_cast<GameObject*>(o)) return fmt::format("'{}'", go->path());
    return {};
  };
  if (std::string d = describe(s.target); !d.empty()) return d;
  if (std::string d = describe(s.link); !d.empty()) return d;
  if (s.isSequence) {
    for (const SequenceItem& item : s.items)
      if (const TweenSlot* c = item.child.index ? Live(item.child) : nullptr)
        if (std::string d = Describe(*c); d != "no target") return "a sequence animating " + d;
  }
  return "no target";
}

}  // namespace engine
