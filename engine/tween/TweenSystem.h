#pragma once
// Owns every tween and sequence and advances them once per frame (stage 6, after tasks and
// timed sequences resumed), in creation order, by the frame's scaled delta time (or the real
// delta for SetUpdate(true) tweens).
//
// Tweens live in a pool of slots handed out by generation-checked ids; a finished or killed
// tween's slot is reused after the frame's update. With capacity reserved up front
// (SetTweensCapacity), creating, running and finishing tweens allocates nothing as long as
// the callbacks given to them are small (std::function keeps up to two pointers inline).
//
// A tween starts on the first update after it was created (after its delay): that is when it
// reads its start value. A tween whose target (or linked object) is destroyed dies silently:
// no completion callback, its waiters resume. A callback or accessor that throws is logged
// once as an error naming the target, and its tween (or whole sequence) is killed.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenSystem final : public EngineSystem {
 public:
  static constexpr int DEFAULT_TWEEN_CAPACITY = 200;
  static constexpr int DEFAULT_SEQUENCE_CAPACITY = 50;
  // Room for the parts of one sequence kept in each reserved sequence slot.
  static constexpr int RESERVED_ITEMS_PER_SEQUENCE = 16;

  TweenSystem();
  ~TweenSystem() override;
  const char* SystemName() const override { return "TweenSystem"; }

  static TweenSystem& Get();
  static TweenSystem* TryGet();

  // Reserves room for this many simultaneous tweens and sequences (never shrinks).
  void SetCapacity(int tweens, int sequences);
  size_t activeCount() const;
  size_t slotCount() const { return _slots.size(); }

  void OnAnimate() override;

  // ---- used by the handles ----
  bool IsActive(TweenId id) const;
  bool IsPlaying(TweenId id) const;
  bool IsNested(TweenId id) const;
  void SetEase(TweenId id, Ease ease, float parameter);
  void SetLoops(TweenId id, int loops, LoopType type);
  void SetDelay(TweenId id, float seconds);
  void SetUnscaled(TweenId id, bool unscaled);
  void SetRelative(TweenId id, bool relative);
  void SetLink(TweenId id, TweenTarget link);
  void SetOnComplete(TweenId id, std::function<void()> fn);
  void SetOnUpdate(TweenId id, std::function<void()> fn);
  void Kill(TweenId id, bool complete);
  void SetPaused(TweenId id, bool paused);
  // Seconds of one loop, or of all loops (-1 when endless).
  float Duration(TweenId id, bool includeLoops) const;
  int CompletedLoops(TweenId id) const;

  bool Append(TweenId sequence, TweenId child);
  bool Join(TweenId sequence, TweenId child);
  bool Insert(TweenId sequence, float atPosition, TweenId child);
  bool AppendInterval(TweenId sequence, float seconds);
  bool AppendCallback(TweenId sequence, std::function<void()> fn);
  bool InsertCallback(TweenId sequence, float atPosition, std::function<void()> fn);

  // Kills the top-level tweens and sequences whose target or linked object is `target`.
  int KillTweensOf(const Object* target, bool complete);
  void KillAll(bool complete);

  // ---- used by the builders ----
  TweenId Create(detail::TweenOp op, TweenTarget target, float duration);
  TweenId CreateSequence();
  detail::TweenSlot* Edit(TweenId id);

 private:
  detail::TweenSlot* Live(TweenId id);
  const detail::TweenSlot* Live(TweenId id) const;
  detail::TweenSlot* Editable(TweenId id, const char* what);
  detail::TweenSlot* EditableSequence(TweenId id, const char* what);
  bool AddChild(TweenId sequence, double at, TweenId child, bool isAppend);
  TweenId Allocate(bool sequence);
  void AddSlot(bool sequence);
  void FreeSlot(uint32_t index);
  void ProcessPendingFrees();

  void UpdateRoot(TweenId id, float dt);
  bool TargetsGone(const detail::TweenSlot& s) const;
  void Startup(TweenId id);
  void Advance(TweenId id, double dt);
  void ApplyLeg(TweenId id, int64_t leg, double position, bool jump = false);
  void ApplyChildAt(TweenId id, double localTime, bool jump);
  void ApplyValue(TweenId id, float eased, int64_t increments, bool jump);
  void WriteCounter(TweenId id, int value, bool jump);
  void SequenceGoto(TweenId id, double position, bool jump);
  void Rewind(TweenId id);
  void FinishAt(TweenId id);
  void Complete(TweenId id);
  void KillNow(TweenId id);
  void FailRoot(TweenId root, const char* what);
  std::string Describe(const detail::TweenSlot& s) const;
  double LegLength(const detail::TweenSlot& s) const;
  int64_t TotalLegs(const detail::TweenSlot& s) const;

  std::deque<detail::TweenSlot> _slots;  // a deque: slots never move while callbacks run
  std::vector<uint32_t> _freeTweens, _freeSequences;
  std::vector<TweenId> _active;          // top-level tweens and sequences, creation order
  std::vector<uint32_t> _pendingFree;    // dead slots, reused after the update
  bool _lost = false;                    // a target vanished during the current update
  uint32_t _firstGeneration = 1;
};

}  // namespace engine
