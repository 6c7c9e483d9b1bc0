#pragma once
// Handles to tweens and sequences. A handle is a small value (copy it freely); it reads as
// inactive once its tween has completed or was killed, and every call on an inactive handle
// does nothing. Settings are chained: `DOMove(t, p, 1).SetEase(Ease::InQuad).SetLoops(2)`.
// Settings that shape the start (loops, delay, relative) count only before the first update.
//
// Awaiting a tween from a task (`co_await tween;`) resumes the task once the tween has
// completed or died; the task resumes at its next resumption point (after Update).

#include <functional>

#include "engine/tasks/Awaitables.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenAwaiter : public PolledAwaiter<TweenAwaiter> {
 public:
  explicit TweenAwaiter(TweenId id) : _id(id) {}
  bool IsReady() {
    const TweenSystem* tweens = TweenSystem::TryGet();
    return !tweens || !tweens->IsActive(_id);
  }

 private:
  TweenId _id;
};

template <class Self>
class TweenControl {
 public:
  bool IsActive() const { return System() && System()->IsActive(_id); }
  bool IsPlaying() const { return System() && System()->IsPlaying(_id); }

  Self& SetEase(Ease ease) { return Do([&](TweenSystem& t) { t.SetEase(_id, ease, -1.0f); }); }
  // `parameter`: overshoot of Back curves, amplitude of Elastic ones.
  Self& SetEase(Ease ease, float parameter) { return Do([&](TweenSystem& t) { t.SetEase(_id, ease, parameter); }); }
  // Total number of loops (1 = play once, -1 = endless); see LoopType for what a loop is.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Do([&](TweenSystem& t) { t.SetLoops(_id, loops, type); });
  }
  Self& SetDelay(float seconds) { return Do([&](TweenSystem& t) { t.SetDelay(_id, seconds); }); }
  // true: advance in real time, ignoring the time scale (pause menus, slow motion).
  Self& SetUpdate(bool unscaled) { return Do([&](TweenSystem& t) { t.SetUnscaled(_id, unscaled); }); }
  // The end value is read as a change added to the start value.
  Self& SetRelative(bool relative = true) { return Do([&](TweenSystem& t) { t.SetRelative(_id, relative); }); }
  // Also dies silently when `object` is destroyed.
  Self& SetLink(TweenTarget object) { return Do([&](TweenSystem& t) { t.SetLink(_id, object); }); }
  Self& OnComplete(std::function<void()> fn) { return Do([&](TweenSystem& t) { t.SetOnComplete(_id, std::move(fn)); }); }
  // After every update that changed the value.
  Self& OnUpdate(std::function<void()> fn) { return Do([&](TweenSystem& t) { t.SetOnUpdate(_id, std::move(fn)); }); }

  // Ends the tween now. With `complete` it first jumps to its end value (the end of its last
  // loop) and fires its completion callback; otherwise it stays where it is, silently.
  void Kill(bool complete = false) const {
    if (TweenSystem* t = System()) t->Kill(_id, complete);
  }
  void Complete() const { Kill(true); }
  void Pause() const {
    if (TweenSystem* t = System()) t->SetPaused(_id, true);
  }
  void Play() const {
    if (TweenSystem* t = System()) t->SetPaused(_id, false);
  }

  // Seconds of one loop, or of every loop (-1 when endless).
  float Duration(bool includeLoops = true) const { return System() ? System()->Duration(_id, includeLoops) : 0.0f; }
  int CompletedLoops() const { return System() ? System()->CompletedLoops(_id) : 0; }

  TweenAwaiter AwaitCompletion() const { return TweenAwaiter(_id); }
  TweenAwaiter operator co_await() const { return TweenAwaiter(_id); }

  TweenId id() const { return _id; }
  bool operator==(const TweenControl& other) const { return _id == other._id; }

 protected:
  TweenControl() = default;
  explicit TweenControl(TweenId id) : _id(id) {}
  static TweenSystem* System() { return TweenSystem::TryGet(); }
  template <class F>
  Self& Do(F&& f) {
    if (TweenSystem* t = System()) f(*t);
    return static_cast<Self&>(*this);
  }
  TweenId _id;
};

class Tween : public TweenControl<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : TweenControl(id) {}
};

// A timeline of tweens, intervals and callbacks, built before its first update:
//   Sequence s = Sequence::Create();
//   s.AppendInterval(0.5f).Append(DOLocalRotate(w, {-30, 0, 0}, 0.25f))
//    .Append(DOJump(w, target, 1, 1, 0.5f)).Join(DORotateRelative(w, {450, 0, 0}, 0.5f));
// Its parts start (read their start values) when the timeline reaches them; a sequence dies
// with the target of any of its parts. Its own timeline is linear (SetEase is ignored);
// callbacks fire when the timeline passes them going forward.
class Sequence : public TweenControl<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenControl(id) {}
  static Sequence Create() { return TweenSystem::TryGet() ? Sequence(TweenSystem::Get().CreateSequence()) : Sequence(); }

  // At the current end of the timeline.
  Sequence& Append(const Tween& t) { return Add([&](TweenSystem& s) { s.Append(_id, t.id()); }); }
  Sequence& Append(const Sequence& q) { return Add([&](TweenSystem& s) { s.Append(_id, q.id()); }); }
  // At the same time as the last thing appended or inserted.
  Sequence& Join(const Tween& t) { return Add([&](TweenSystem& s) { s.Join(_id, t.id()); }); }
  Sequence& Join(const Sequence& q) { return Add([&](TweenSystem& s) { s.Join(_id, q.id()); }); }
  // At `seconds` from the start of the timeline.
  Sequence& Insert(float seconds, const Tween& t) { return Add([&](TweenSystem& s) { s.Insert(_id, seconds, t.id()); }); }
  Sequence& Insert(float seconds, const Sequence& q) {
    return Add([&](TweenSystem& s) { s.Insert(_id, seconds, q.id()); });
  }
  Sequence& AppendInterval(float seconds) { return Add([&](TweenSystem& s) { s.AppendInterval(_id, seconds); }); }
  Sequence& AppendCallback(std::function<void()> fn) {
    return Add([&](TweenSystem& s) { s.AppendCallback(_id, std::move(fn)); });
  }
  Sequence& InsertCallback(float seconds, std::function<void()> fn) {
    return Add([&](TweenSystem& s) { s.InsertCallback(_id, seconds, std::move(fn)); });
  }

 private:
  template <class F>
  Sequence& Add(F&& f) {
    return Do(std::forward<F>(f));
  }
};

}  // namespace engine
