#pragma once
// The coroutine types of the task system. `Task` (no result) is what timed sequences and
// fire-and-forget tasks are made of; `TaskT<T>` returns a value to the task that awaits it.
//
// Both start lazily: nothing runs until the task is started (StartSequence, RunTask) or
// awaited by another task, which then runs it in its own context (same owner, same
// cancellation). A task is owned by exactly one place: its handle, the system once started,
// or the awaiting task's frame.
//
// A lambda coroutine must not capture: its captures die with the lambda object at the end of
// the statement that started it. Pass what it needs as parameters (they are copied into the
// coroutine's frame).

#include <cassert>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// One running top-level task in the task system (the index of a slot and its generation).
struct StrandId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const StrandId&) const = default;
};

namespace detail {

// Shared by the tasks of one WhenAll: the last child to finish resumes the parent.
struct WhenAllJoin {
  int remaining = 0;
  std::coroutine_handle<> parent;
};

class TaskPromiseBase {
 public:
  std::suspend_always initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      TaskPromiseBase& p = h.promise();
      if (p._join) {
        if (--p._join->remaining == 0) return p._join->parent;
        return std::noop_coroutine();
      }
      if (p._continuation) return p._continuation;
      return std::noop_coroutine();  // a top-level task: the system sees it done
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { _exception = std::current_exception(); }

  StrandId strand() const { return _strand; }
  const std::exception_ptr& exception() const { return _exception; }

  // Engine use: context of the task this one runs in.
  void BindStrand(StrandId strand) { _strand = strand; }
  void SetContinuation(std::coroutine_handle<> c) { _continuation = c; }
  void SetJoin(WhenAllJoin* join) { _join = join; }
  bool HasAwaiter() const { return _continuation || _join; }

 private:
  StrandId _strand;
  std::coroutine_handle<> _continuation;
  WhenAllJoin* _join = nullptr;
  std::exception_ptr _exception;
};

template <class P>
concept TaskPromise = std::is_base_of_v<TaskPromiseBase, P>;

// Awaiting a child task: the child inherits the awaiting task's context and runs at once
// (symmetric transfer); its exception, if any, is rethrown in the awaiting task.
template <class Promise>
struct ChildTaskAwaiter {
  std::coroutine_handle<Promise> child;

  bool await_ready() const noexcept { return !child || child.done(); }
  template <TaskPromise P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    assert(!child.promise().HasAwaiter() && "a task can be awaited once");
    child.promise().BindStrand(parent.promise().strand());
    child.promise().SetContinuation(parent);
    return child;
  }
  void RethrowIfFailed() const {
    assert(child && "awaiting an empty task");
    if (child.promise().exception()) std::rethrow_exception(child.promise().exception());
  }
};

}  // namespace detail

class Task {
 public:
  struct promise_type : detail::TaskPromiseBase {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    void return_void() noexcept {}
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(_handle); }
  bool isDone() const { return _handle && _handle.done(); }

  auto operator co_await() const noexcept {
    struct Awaiter : detail::ChildTaskAwaiter<promise_type> {
      void await_resume() const { this->RethrowIfFailed(); }
    };
    return Awaiter{{_handle}};
  }

  // Engine use: hands the coroutine frame to a new owner.
  Handle Release() { return std::exchange(_handle, {}); }
  Handle handle() const { return _handle; }

 private:
  explicit Task(Handle h) : _handle(h) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

template <class T>
class TaskT {
  static_assert(!std::is_void_v<T>, "use Task for tasks without a result");
  static_assert(!std::is_reference_v<T>, "return a value or a Ref, not a reference");

 public:
  struct promise_type : detail::TaskPromiseBase {
    TaskT get_return_object() { return TaskT(std::coroutine_handle<promise_type>::from_promise(*this)); }
    template <class U>
    void return_value(U&& value) {
      _value.emplace(std::forward<U>(value));
    }
    std::optional<T> _value;
  };
  using Handle = std::coroutine_handle<promise_type>;

  TaskT() = default;
  TaskT(TaskT&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  TaskT& operator=(TaskT&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  TaskT(const TaskT&) = delete;
  TaskT& operator=(const TaskT&) = delete;
  ~TaskT() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(_handle); }
  bool isDone() const { return _handle && _handle.done(); }

  auto operator co_await() const noexcept {
    struct Awaiter : detail::ChildTaskAwaiter<promise_type> {
      T await_resume() const {
        this->RethrowIfFailed();
        return std::move(*this->child.promise()._value);
      }
    };
    return Awaiter{{_handle}};
  }

 private:
  explicit TaskT(Handle h) : _handle(h) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

}  // namespace engine
