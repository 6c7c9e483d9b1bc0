#pragma once
// A worker thread that runs posted callbacks in order, the way a mobile SDK reports from its
// own thread. WaitIdle lets deterministic runs join it at a fixed point of the frame.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class SdkCallbackThread {
 public:
  SdkCallbackThread();
  ~SdkCallbackThread();  // runs what is still queued, then joins
  SdkCallbackThread(const SdkCallbackThread&) = delete;
  SdkCallbackThread& operator=(const SdkCallbackThread&) = delete;

  void Post(std::function<void()> work);
  // Blocks until every callback posted so far has run.
  void WaitIdle();
  std::thread::id threadId() const { return _thread.get_id(); }

 private:
  void Run();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::function<void()>> _queue;
  bool _busy = false;
  bool _stop = false;
  std::thread _thread;
};

}  // namespace platform
