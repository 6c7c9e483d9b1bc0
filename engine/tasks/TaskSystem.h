#pragma once
// Runs tasks: starts them, resumes them at the engine's frame-order points, ends them when
// they are cancelled, and writes their failures to the log.
//
// Resumption points (see Engine.h):
//  - after each physics step (OnAfterPhysicsStep): tasks waiting for the physics step;
//  - after Update (stage 5): completed waits (completion sources), the next frame, delays in
//    scaled then unscaled time, wait-until predicates, then completions raised meanwhile;
//  - at the end of the frame (stage 8): completed waits, then end-of-frame waiters.
// Within a point, tasks resume in the order they started waiting (delays: by due time).
// A task never resumes in the same pass that suspended it, so `while (true) co_await X` moves
// on by one step per point at most.
//
// Before each resumption the task's context is checked: a timed sequence whose owner was
// destroyed or deactivated, or a task whose token was cancelled, is ended instead (its frame
// is destroyed, its remaining steps never run, nothing is logged). Ended tasks are also swept
// once per frame after deferred destruction.

#include <coroutine>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/TaskTypes.h"

namespace engine {

class Component;

// Identifies a started task; stays valid (and reads as not running) after the task ends.
struct TaskHandle {
  StrandId id;
  bool isRunning() const;
  explicit operator bool() const { return isRunning(); }
  bool operator==(const TaskHandle&) const = default;
};

class TaskSystem final : public EngineSystem {
 public:
  TaskSystem();
  ~TaskSystem() override;
  const char* SystemName() const override { return "TaskSystem"; }

  static TaskSystem& Get();
  static TaskSystem* TryGet();

  // Starts `task` and runs it to its first wait. `owner` (optional) names the task in the log;
  // with `endsWithOwnerObject` the task also ends when the owner is destroyed or its object is
  // deactivated.
  TaskHandle Start(Task task, Component* owner, bool endsWithOwnerObject, CancellationToken token);
  void Stop(TaskHandle handle);
  // Ends every task started with `owner` as its timed-sequence owner.
  void StopAll(const Component& owner);
  bool IsRunning(TaskHandle handle) const;
  size_t runningCount() const { return _liveCount; }

  // Engine use (awaitables): register the suspended coroutine `h` of strand `s`.
  void WaitNextFrame(StrandId s, std::coroutine_handle<> h);
  void WaitEndOfFrame(StrandId s, std::coroutine_handle<> h);
  void WaitPhysicsStep(StrandId s, std::coroutine_handle<> h);
  void WaitDelay(StrandId s, std::coroutine_handle<> h, float seconds, bool unscaled);
  // Polled once per frame at stage 5 until `poll(context)` is true. `context` must stay valid
  // while the coroutine is suspended (it lives in the coroutine's frame).
  using PollFn = bool (*)(void* context);
  void WaitPoll(StrandId s, std::coroutine_handle<> h, PollFn poll, void* context);
  // Resumes `h` at the next stage-5 or stage-8 point (a completion source was set).
  void Schedule(StrandId s, std::coroutine_handle<> h);
  bool IsMainThread() const;

  void OnAfterPhysicsStep() override;
  void OnUpdateDone() override;
  void OnEndOfFrame() override;
  void OnFrameEnd() override;

 private:
  struct Strand {
    uint32_t generation = 1;
    bool live = false;
    bool stopRequested = false;
    bool endsWithOwnerObject = false;
    int running = 0;  // > 0 while its code is on the stack
    uint32_t deactivationSnapshot = 0;
    Task::Handle root;
    Ref<Component> owner;
    CancellationToken token;
  };
  struct Wait {
    StrandId strand;
    std::coroutine_handle<> handle;
  };
  struct StampedWait {
    Wait wait;
    uint64_t stamp;  // frame or physics-step count at registration
  };
  struct DelayedWait {
    double due;      // seconds on the delay's clock
    uint64_t order;  // registration order: ties resume first-come first-served
    Wait wait;
  };
  struct PolledWait {
    Wait wait;
    PollFn poll;
    void* context;
  };
  struct DelayHeap {
    std::vector<DelayedWait> entries;
    size_t sizeAtLastSweep = 0;  // entries of ended tasks are dropped when the heap has doubled
  };

  Strand* Lookup(StrandId id);
  const Strand* Lookup(StrandId id) const;
  bool IsEnded(const Strand& s) const;
  void Resume(const Wait& w);
  void AfterRun(uint32_t index);
  void Finish(uint32_t index);
  void Destroy(uint32_t index);
  void Free(uint32_t index);
  void LogFailure(const Strand& s, const std::exception_ptr& e) const;
  void DrainReady();
  void ProcessDelays(DelayHeap& heap, double now);
  void PushDelay(DelayHeap& heap, double due, const Wait& w);

  std::vector<Strand> _strands{1};  // slot 0 is never used
  uint32_t _firstGeneration = 1;
  std::vector<uint32_t> _free;
  std::vector<StrandId> _watched;  // tasks with an owner or a token, swept once per frame
  size_t _liveCount = 0;
  uint64_t _delayOrder = 0;
  uint64_t _physicsStepsDone = 0;

  std::vector<StampedWait> _nextFrame, _nextFrameScratch;
  std::vector<Wait> _endOfFrame, _endOfFrameScratch;
  std::vector<StampedWait> _physics, _physicsScratch;
  std::vector<PolledWait> _polls, _pollsScratch;
  std::vector<Wait> _ready, _readyScratch;
  std::vector<Wait> _dueScratch;
  DelayHeap _scaled, _unscaled;
};

// Starts a timed sequence on `owner`: it runs now up to its first wait and ends silently when
// it finishes, when stopped, or when the owner is destroyed or its object deactivated. An
// owner whose object is inactive cannot start one (a warning, and an empty handle).
TaskHandle StartSequence(Component& owner, Task task);
void StopSequence(TaskHandle handle);
void StopAllSequences(Component& owner);

// Starts a fire-and-forget task bound to `token`; it runs now up to its first wait. A token
// that is already cancelled starts nothing.
TaskHandle RunTask(Task task, CancellationToken token = {});

}  // namespace engine
