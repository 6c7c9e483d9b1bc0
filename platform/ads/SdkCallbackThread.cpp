/*
 * Runs posted closures one at a time on its own thread, in posting order. One mutex guards the
 * queue and both flags; _wake tells the worker of work or stopping, and _idle tells WaitIdle that
 * the queue has drained.
 */
#include "platform/ads/SdkCallbackThread.h"

#include <exception>

#include "engine/log/Log.h"

namespace platform {

SdkCallbackThread::SdkCallbackThread() : _thread([this] { Run(); }) {}

SdkCallbackThread::~SdkCallbackThread() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  _thread.join();
}

void SdkCallbackThread::Post(std::function<void()> work) {
  {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(work));
  }
  _wake.notify_one();
}

void SdkCallbackThread::WaitIdle() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

void SdkCallbackThread::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
    if (_queue.empty()) break;  // stopping and drained
    auto work = std::move(_queue.front());
    _queue.pop_front();
    // Marks the popped closure as unfinished, so WaitIdle does not return on an empty queue while
    // it runs. The lock is released meanwhile, so the closure may call Post.
    _busy = true;
    lock.unlock();
    try {
      work();
    } catch (const std::exception& e) {
      engine::Log::Exception("ad callback failed: {}", e.what());
    } catch (...) {
      engine::Log::Exception("ad callback failed with an unknown exception");
    }
    lock.lock();
    _busy = false;
    if (_queue.empty()) _idle.notify_all();
  }
  _idle.notify_all();
}

}  // namespace platform
