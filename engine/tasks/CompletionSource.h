#pragma once
// A result that arrives later: one side calls SetResult (or SetCanceled / SetException), any
// number of tasks `co_await source` (or `co_await source.Task()`) and get the value. Waiting
// tasks resume at the next resumption point after the result was set (after Update or at
// the end of the frame), never inside SetResult. A cancelled source throws OperationCanceled
// into its waiters, which ends them silently unless they catch it. Copies share one state.
// Main thread only.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/TaskSystem.h"
#include "engine/tasks/TaskTypes.h"

namespace engine {

template <class T = void>
class CompletionSource {
  struct Unit {};
  using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

  struct Waiter {
    StrandId strand;
    std::coroutine_handle<> handle;
  };
  struct State {
    std::optional<Stored> value;
    std::exception_ptr error;
    bool canceled = false;
    std::vector<Waiter> waiters;
    bool isCompleted() const { return value.has_value() || error || canceled; }
  };

 public:
  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<State> state) : _state(std::move(state)) {}
    bool await_ready() const noexcept { return _state->isCompleted(); }
    template <detail::TaskPromise P>
    void await_suspend(std::coroutine_handle<P> h) {
      auto& waiters = _state->waiters;
      // A source nobody completes must not collect the waits of tasks that ended long ago.
      if (waiters.size() >= 16 && waiters.size() == waiters.capacity()) {
        std::erase_if(waiters, [](const Waiter& w) { return !TaskHandle{w.strand}.isRunning(); });
      }
      waiters.push_back({h.promise().strand(), h});
    }
    auto await_resume() const {
      if (_state->canceled) throw OperationCanceled();
      if (_state->error) std::rethrow_exception(_state->error);
      if constexpr (!std::is_void_v<T>) return *_state->value;
    }

   private:
    std::shared_ptr<State> _state;
  };

  CompletionSource() : _state(std::make_shared<State>()) {}

  // Each returns false (and changes nothing) when the source was already completed.
  template <class U = T>
    requires(!std::is_void_v<U>)
  bool SetResult(U value) {
    if (_state->isCompleted()) return false;
    _state->value.emplace(std::move(value));
    Release();
    return true;
  }
  template <class U = T>
    requires std::is_void_v<U>
  bool SetResult() {
    if (_state->isCompleted()) return false;
    _state->value.emplace();
    Release();
    return true;
  }
  bool SetCanceled() {
    if (_state->isCompleted()) return false;
    _state->canceled = true;
    Release();
    return true;
  }
  bool SetException(std::exception_ptr error) {
    if (_state->isCompleted() || !error) return false;
    _state->error = std::move(error);
    Release();
    return true;
  }

  bool isCompleted() const { return _state->isCompleted(); }
  bool isCanceled() const { return _state->canceled; }

  Awaiter Task() const { return Awaiter(_state); }
  Awaiter operator co_await() const { return Awaiter(_state); }

 private:
  void Release() {
    std::vector<Waiter> waiters = std::move(_state->waiters);
    _state->waiters.clear();
    // Without a task system (the engine has shut down) the waiting tasks are gone already.
    TaskSystem* tasks = TaskSystem::TryGet();
    if (!tasks) return;
    for (const Waiter& w : waiters) tasks->Schedule(w.strand, w.handle);
  }

  std::shared_ptr<State> _state;
};

}  // namespace engine
