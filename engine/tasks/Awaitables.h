#pragma once
// What a task can wait for. Each is used as `co_await Delay(0.5f);` inside an engine::Task.
//
//  Delay(s)          s seconds of scaled game time (pauses with time scale 0); resumes after
//                    Update in the first frame whose time has reached the due time.
//  DelayUnscaled(s)  s seconds of real time.
//  NextFrame()       after Update of the next frame.
//  EndOfFrame()      after rendering of this frame (of the next one when already there).
//  NextPhysicsStep() after the next physics step and its contact callbacks (inside that
//                    fixed step: Time::deltaTime() is the fixed step there).
//  WaitUntil(p)      once p() is true; tested now, then once per frame after Update.
//  AwaitOperation(o) once a scene load has ended; yields true when it succeeded.
//
// Compiler caveat (GCC 12): a lambda or function object with captures that own something
// (a shared_ptr, a string) written as a temporary inside a co_await expression is destroyed
// twice. Give such a wait a name first:
//     auto loaded = WaitUntil([op] { return op->isDone(); });
//     co_await loaded;
// Captures of pointers, references and numbers (`[this]`, `[&]`, `[flag]`) are safe inline.

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/tasks/TaskSystem.h"
#include "engine/tasks/TaskTypes.h"

namespace engine {

class DelayAwaiter {
 public:
  DelayAwaiter(float seconds, bool unscaled) : _seconds(seconds), _unscaled(unscaled) {}
  bool await_ready() const noexcept { return false; }
  template <detail::TaskPromise P>
  void await_suspend(std::coroutine_handle<P> h) const {
    TaskSystem::Get().WaitDelay(h.promise().strand(), h, _seconds, _unscaled);
  }
  void await_resume() const noexcept {}

 private:
  float _seconds;
  bool _unscaled;
};

inline DelayAwaiter Delay(float seconds) { return {seconds, false}; }
inline DelayAwaiter DelayUnscaled(float seconds) { return {seconds, true}; }

enum class FramePoint { NextFrame, EndOfFrame, PhysicsStep };

class FramePointAwaiter {
 public:
  explicit FramePointAwaiter(FramePoint point) : _point(point) {}
  bool await_ready() const noexcept { return false; }
  template <detail::TaskPromise P>
  void await_suspend(std::coroutine_handle<P> h) const {
    TaskSystem& tasks = TaskSystem::Get();
    switch (_point) {
      case FramePoint::NextFrame: tasks.WaitNextFrame(h.promise().strand(), h); break;
      case FramePoint::EndOfFrame: tasks.WaitEndOfFrame(h.promise().strand(), h); break;
      case FramePoint::PhysicsStep: tasks.WaitPhysicsStep(h.promise().strand(), h); break;
    }
  }
  void await_resume() const noexcept {}

 private:
  FramePoint _point;
};

inline FramePointAwaiter NextFrame() { return FramePointAwaiter(FramePoint::NextFrame); }
inline FramePointAwaiter EndOfFrame() { return FramePointAwaiter(FramePoint::EndOfFrame); }
inline FramePointAwaiter NextPhysicsStep() { return FramePointAwaiter(FramePoint::PhysicsStep); }

// Base of waits the task system polls once per frame: Derived provides `bool IsReady()`.
// An exception thrown by IsReady is rethrown inside the waiting task.
template <class Derived>
class PolledAwaiter {
 public:
  bool await_ready() { return Test(); }
  template <detail::TaskPromise P>
  void await_suspend(std::coroutine_handle<P> h) {
    TaskSystem::Get().WaitPoll(h.promise().strand(), h, &PolledAwaiter::Poll, this);
  }
  void await_resume() {
    if (_error) std::rethrow_exception(std::exchange(_error, nullptr));
  }

 private:
  static bool Poll(void* self) { return static_cast<PolledAwaiter*>(self)->Test(); }
  bool Test() {
    try {
      return static_cast<Derived*>(this)->IsReady();
    } catch (...) {
      _error = std::current_exception();
      return true;
    }
  }
  std::exception_ptr _error;
};

class WaitUntilAwaiter : public PolledAwaiter<WaitUntilAwaiter> {
 public:
  explicit WaitUntilAwaiter(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
  bool IsReady() { return !_predicate || _predicate(); }

 private:
  std::function<bool()> _predicate;
};

inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) { return WaitUntilAwaiter(std::move(predicate)); }
// Waits while `predicate` holds.
inline WaitUntilAwaiter WaitWhile(std::function<bool()> predicate) {
  return WaitUntilAwaiter([p = std::move(predicate)] { return !p(); });
}

class AsyncOperationAwaiter : public PolledAwaiter<AsyncOperationAwaiter> {
 public:
  explicit AsyncOperationAwaiter(std::shared_ptr<AsyncOperation> op) : _op(std::move(op)) {}
  bool IsReady() { return !_op || _op->isDone(); }
  bool await_resume() {
    PolledAwaiter::await_resume();
    return _op && !_op->failed();
  }

 private:
  std::shared_ptr<AsyncOperation> _op;  // kept alive while waited for
};

inline AsyncOperationAwaiter AwaitOperation(std::shared_ptr<AsyncOperation> op) {
  return AsyncOperationAwaiter(std::move(op));
}
inline AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) {
  return AsyncOperationAwaiter(std::move(op));
}

}  // namespace engine
