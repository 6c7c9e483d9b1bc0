#pragma once
// Waits for several things at once: `co_await WhenAll(taskA(), Delay(1), source)`. Each part
// (a Task, a TaskT, or anything awaitable inside a task) starts at once in the awaiting task's
// context, in argument order; the awaiting task resumes when the last part has ended. If parts
// failed, the first failing part's exception (in argument order) is rethrown once all ended.

#include <coroutine>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/TaskTypes.h"

namespace engine {

class WhenAllAwaiter {
 public:
  explicit WhenAllAwaiter(std::vector<Task> tasks) : _tasks(std::move(tasks)) {}
  WhenAllAwaiter(WhenAllAwaiter&&) = default;

  bool await_ready() const noexcept { return _tasks.empty(); }
  template <detail::TaskPromise P>
  bool await_suspend(std::coroutine_handle<P> parent) {
    // One extra count held while starting: a part that ends at once must not resume the
    // parent from inside this loop.
    _join.remaining = static_cast<int>(_tasks.size()) + 1;
    _join.parent = parent;
    for (Task& t : _tasks) {
      auto& promise = t.handle().promise();
      promise.BindStrand(parent.promise().strand());
      promise.SetJoin(&_join);
      t.handle().resume();
    }
    return --_join.remaining != 0;
  }
  void await_resume() const {
    for (const Task& t : _tasks)
      if (const auto& e = t.handle().promise().exception()) std::rethrow_exception(e);
  }

 private:
  std::vector<Task> _tasks;
  detail::WhenAllJoin _join;
};

namespace detail {

template <class A>
Task AwaitAsTask(A awaitable) {
  co_await std::move(awaitable);
}

template <class A>
Task ToTask(A&& part) {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, Task>) {
    return std::move(part);
  } else {
    return AwaitAsTask<Plain>(std::forward<A>(part));
  }
}

}  // namespace detail

inline WhenAllAwaiter WhenAll(std::vector<Task> tasks) { return WhenAllAwaiter(std::move(tasks)); }

template <class... A>
  requires(sizeof...(A) > 0)
WhenAllAwaiter WhenAll(A&&... parts) {
  std::vector<Task> tasks;
  tasks.reserve(sizeof...(A));
  (tasks.push_back(detail::ToTask(std::forward<A>(parts))), ...);
  return WhenAllAwaiter(std::move(tasks));
}

}  // namespace engine
