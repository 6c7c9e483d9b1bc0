#include "engine/tasks/TaskSystem.h"

#include <algorithm>
#include <cassert>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
TaskSystem* g_tasks = nullptr;
std::thread::id g_mainThread;
// Each task system starts its slots at a new generation, so a handle kept across an engine
// restart never names a task of the new engine.
uint32_t g_generationBase = 0;

// Delays resume when their clock has reached the due time, within float noise of the
// per-frame deltas summed up (300 frames of 1/300 s must make exactly one second).
constexpr double DUE_TOLERANCE = 1e-5;  // seconds

bool LaterDue(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }
}  // namespace

PLIMSETT_REGISTER_SYSTEM(TaskSystem, 100)

bool TaskHandle::isRunning() const {
  const TaskSystem* tasks = TaskSystem::TryGet();
  return tasks && tasks->IsRunning(*this);
}

TaskSystem::TaskSystem() {
  assert(!g_tasks && "one task system at a time");
  g_tasks = this;
  g_mainThread = std::this_thread::get_id();
  g_generationBase += 1u << 20;
  _firstGeneration = g_generationBase;
}

TaskSystem::~TaskSystem() {
  // Shutdown: every task still waiting ends like a cancelled one.
  for (uint32_t i = 1; i < _strands.size(); ++i)
    if (_strands[i].live) Destroy(i);
  g_tasks = nullptr;
}

TaskSystem& TaskSystem::Get() {
  assert(g_tasks && "no task system: tasks need a running engine");
  return *g_tasks;
}

TaskSystem* TaskSystem::TryGet() { return g_tasks; }

bool TaskSystem::IsMainThread() const { return std::this_thread::get_id() == g_mainThread; }

TaskSystem::Strand* TaskSystem::Lookup(StrandId id) {
  if (id.index == 0 || id.index >= _strands.size()) return nullptr;
  Strand& s = _strands[id.index];
  return s.live && s.generation == id.generation ? &s : nullptr;
}

const TaskSystem::Strand* TaskSystem::Lookup(StrandId id) const {
  return const_cast<TaskSystem*>(this)->Lookup(id);
}

bool TaskSystem::IsRunning(TaskHandle handle) const { return Lookup(handle.id) != nullptr; }

bool TaskSystem::IsEnded(const Strand& s) const {
  if (s.stopRequested) return true;
  if (s.endsWithOwnerObject) {
    const Component* c = s.owner.get();
    if (!c || c->isDestroyRequested()) return true;
    const GameObject* go = c->gameObject();
    if (!go || go->isDestroyRequested() || go->deactivationCount() != s.deactivationSnapshot) return true;
  }
  return s.token.IsCancellationRequested();
}

TaskHandle TaskSystem::Start(Task task, Component* owner, bool endsWithOwnerObject, CancellationToken token) {
  assert(IsMainThread() && "tasks start on the main thread");
  if (!task) return {};
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<uint32_t>(_strands.size());
    _strands.emplace_back();
    _strands.back().generation = _firstGeneration;
  }
  Strand& s = _strands[index];
  s.live = true;
  s.stopRequested = false;
  s.running = 0;
  s.endsWithOwnerObject = endsWithOwnerObject && owner;
  s.owner.Reset(owner);
  s.deactivationSnapshot = owner && owner->gameObject() ? owner->gameObject()->deactivationCount() : 0;
  s.token = std::move(token);
  s.root = task.Release();
  const StrandId id{index, s.generation};
  s.root.promise().BindStrand(id);
  ++_liveCount;
  if (s.endsWithOwnerObject || s.token.CanBeCanceled()) _watched.push_back(id);

  ++s.running;
  std::coroutine_handle<> root = s.root;
  root.resume();
  --_strands[index].running;
  AfterRun(index);
  return TaskHandle{id};
}

void TaskSystem::Stop(TaskHandle handle) {
  Strand* s = Lookup(handle.id);
  if (!s) return;
  s->stopRequested = true;
  // A task that stops itself ends as soon as its code has left the stack.
  if (s->running == 0) Destroy(handle.id.index);
}

void TaskSystem::StopAll(const Component& owner) {
  for (uint32_t i = 1; i < _strands.size(); ++i) {
    Strand& s = _strands[i];
    if (s.live && s.endsWithOwnerObject && s.owner.get() == &owner) Stop(TaskHandle{{i, s.generation}});
  }
}

void TaskSystem::Resume(const Wait& w) {
  Strand* s = Lookup(w.strand);
  if (!s) return;  // ended meanwhile
  const uint32_t index = w.strand.index;
  if (IsEnded(*s)) {
    if (s->running == 0) Destroy(index);
    return;
  }
  ++s->running;
  w.handle.resume();
  --_strands[index].running;  // the table may have grown while the task ran
  AfterRun(index);
}

void TaskSystem::AfterRun(uint32_t index) {
  Strand& s = _strands[index];
  if (!s.live || s.running > 0) return;
  if (s.root.done()) {
    Finish(index);
  } else if (IsEnded(s)) {
    Destroy(index);
  }
}

void TaskSystem::Finish(uint32_t index) {
  Strand& s = _strands[index];
  if (const std::exception_ptr& e = s.root.promise().exception()) LogFailure(s, e);
  Free(index);
}

void TaskSystem::Destroy(uint32_t index) { Free(index); }

void TaskSystem::Free(uint32_t index) {
  Strand& s = _strands[index];
  Task::Handle root = s.root;
  // Invalidate first: destructors of the frame's locals may stop tasks or start new ones.
  s.live = false;
  ++s.generation;
  s.root = {};
  s.owner.Reset();
  CancellationToken token = std::move(s.token);
  s.token = {};
  --_liveCount;
  if (root) root.destroy();
  _free.push_back(index);
}

void TaskSystem::LogFailure(const Strand& s, const std::exception_ptr& e) const {
  std::string what;
  try {
    std::rethrow_exception(e);
  } catch (const OperationCanceled&) {
    return;  // cancellation is an ordinary way for a task to end
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
    what = "unknown exception";
  }
  const Component* owner = s.owner.get();
  if (!owner) owner = s.token.owner();
  if (owner && owner->gameObject()) {
    Log::Error("task of {} on '{}' failed: {}", owner->TypeName(), owner->gameObject()->path(), what);
  } else if (s.owner.IsDangling()) {
    Log::Error("task of a destroyed component failed: {}", what);
  } else {
    Log::Error("task without an owner failed: {}", what);
  }
}

// ---- registration ---------------------------------------------------------------------

void TaskSystem::WaitNextFrame(StrandId s, std::coroutine_handle<> h) { _nextFrame.push_back({{s, h}, Time::frameCount()}); }

void TaskSystem::WaitEndOfFrame(StrandId s, std::coroutine_handle<> h) { _endOfFrame.push_back({s, h}); }

void TaskSystem::WaitPhysicsStep(StrandId s, std::coroutine_handle<> h) { _physics.push_back({{s, h}, _physicsStepsDone}); }

void TaskSystem::WaitDelay(StrandId s, std::coroutine_handle<> h, float seconds, bool unscaled) {
  const double d = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;  // NaN and negatives wait 0
  if (unscaled) {
    PushDelay(_unscaled, Time::unscaledTime() + d, {s, h});
  } else {
    PushDelay(_scaled, Time::time() + d, {s, h});
  }
}

void TaskSystem::PushDelay(DelayHeap& heap, double due, const Wait& w) {
  heap.entries.push_back({due, _delayOrder++, w});
  std::push_heap(heap.entries.begin(), heap.entries.end(), [](const auto& a, const auto& b) { return LaterDue(a, b); });
}

void TaskSystem::WaitPoll(StrandId s, std::coroutine_handle<> h, PollFn poll, void* context) {
  _polls.push_back({{s, h}, poll, context});
}

void TaskSystem::Schedule(StrandId s, std::coroutine_handle<> h) {
  assert(IsMainThread() && "completions are raised on the main thread");
  _ready.push_back({s, h});
}

// ---- resumption points ----------------------------------------------------------------

void TaskSystem::DrainReady() {
  // Completions raised by resumed tasks are served in the same drain.
  while (!_ready.empty()) {
    _readyScratch.swap(_ready);
    for (const Wait& w : _readyScratch) Resume(w);
    _readyScratch.clear();
  }
}

void TaskSystem::ProcessDelays(DelayHeap& heap, double now) {
  const auto later = [](const auto& a, const auto& b) { return LaterDue(a, b); };
  // Take every due entry first: delays requested while these resume wait for the next pass.
  _dueScratch.clear();
  while (!heap.entries.empty() && heap.entries.front().due <= now + DUE_TOLERANCE) {
    std::pop_heap(heap.entries.begin(), heap.entries.end(), later);
    _dueScratch.push_back(heap.entries.back().wait);
    heap.entries.pop_back();
  }
  heap.sizeAtLastSweep = std::min(heap.sizeAtLastSweep, heap.entries.size());
  for (size_t i = 0; i < _dueScratch.size(); ++i) Resume(_dueScratch[i]);
  _dueScratch.clear();

  // Long waits of ended tasks would otherwise sit in the heap until due; sweeping them each
  // time the heap has doubled keeps the cost per wait constant.
  if (heap.entries.size() > 64 && heap.entries.size() > 2 * heap.sizeAtLastSweep) {
    std::erase_if(heap.entries, [this](const DelayedWait& e) { return !Lookup(e.wait.strand); });
    std::make_heap(heap.entries.begin(), heap.entries.end(), later);
    heap.sizeAtLastSweep = heap.entries.size();
  }
}

void TaskSystem::OnAfterPhysicsStep() {
  ++_physicsStepsDone;
  if (_physics.empty()) return;
  _physicsScratch.swap(_physics);
  for (const StampedWait& e : _physicsScratch) {
    if (e.stamp < _physicsStepsDone) {
      Resume(e.wait);
    } else {
      _physics.push_back(e);
    }
  }
  _physicsScratch.clear();
}

void TaskSystem::OnUpdateDone() {
  DrainReady();

  if (!_nextFrame.empty()) {
    const uint64_t frame = Time::frameCount();
    _nextFrameScratch.swap(_nextFrame);
    for (const StampedWait& e : _nextFrameScratch) {
      if (e.stamp < frame) {
        Resume(e.wait);
      } else {
        _nextFrame.push_back(e);  // asked for during this frame's Update
      }
    }
    _nextFrameScratch.clear();
  }

  ProcessDelays(_scaled, Time::time());
  ProcessDelays(_unscaled, Time::unscaledTime());

  if (!_polls.empty()) {
    _pollsScratch.swap(_polls);
    for (const PolledWait& p : _pollsScratch) {
      if (!Lookup(p.wait.strand)) continue;  // the context died with the task's frame
      if (p.poll(p.context)) {
        Resume(p.wait);
      } else {
        _polls.push_back(p);
      }
    }
    _pollsScratch.clear();
  }

  DrainReady();
}

void TaskSystem::OnEndOfFrame() {
  DrainReady();
  if (!_endOfFrame.empty()) {
    _endOfFrameScratch.swap(_endOfFrame);
    for (const Wait& w : _endOfFrameScratch) Resume(w);
    _endOfFrameScratch.clear();
  }
  DrainReady();
}

void TaskSystem::OnFrameEnd() {
  // After deferred destruction: end the tasks of destroyed or deactivated owners and of
  // cancelled tokens now rather than when their wait would have ended.
  // Only tasks that can be ended from outside are looked at.
  size_t kept = 0;
  for (size_t i = 0; i < _watched.size(); ++i) {
    const StrandId id = _watched[i];
    Strand* s = Lookup(id);
    if (!s) continue;
    if (s->running == 0 && IsEnded(*s)) {
      Destroy(id.index);
      continue;
    }
    _watched[kept++] = id;
  }
  _watched.resize(kept);
}

// ---- free functions -------------------------------------------------------------------

TaskHandle StartSequence(Component& owner, Task task) {
  const GameObject* go = owner.gameObject();
  if (!go || !go->activeInHierarchy() || owner.isDestroyRequested() || go->isDestroyRequested()) {
    Log::Warning("timed sequence of {} on '{}' not started: the object is inactive or being destroyed",
                 owner.TypeName(), go ? go->path() : std::string("?"));
    return {};
  }
  return TaskSystem::Get().Start(std::move(task), &owner, true, {});
}

void StopSequence(TaskHandle handle) {
  if (TaskSystem* tasks = TaskSystem::TryGet()) tasks->Stop(handle);
}

void StopAllSequences(Component& owner) {
  if (TaskSystem* tasks = TaskSystem::TryGet()) tasks->StopAll(owner);
}

TaskHandle RunTask(Task task, CancellationToken token) {
  if (token.IsCancellationRequested()) return {};
  return TaskSystem::Get().Start(std::move(task), nullptr, false, std::move(token));
}

}  // namespace engine
