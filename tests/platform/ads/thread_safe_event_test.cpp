/*
 * Checks the event class that carries callbacks between threads, using real threads. The tests
 * cover three promises that handlers depend on: raises from several threads arrive complete,
 * Unsubscribe returns only after a running call has ended, and a handler may remove itself during
 * its own call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/ThreadSafeEvent.h"
#include "platform/ThreadSafeQueue.h"

namespace {

TEST(ThreadSafeEvent, RaisesFromManyThreadsArriveCompleteAndInPerThreadOrder) {
  constexpr int THREADS = 4;
  constexpr int PER_THREAD = 2000;
  platform::ThreadSafeEvent<int, int> event;
  platform::ThreadSafeQueue<std::pair<int, int>> queue;
  event.Subscribe([&](int thread, int n) { queue.Push({thread, n}); });
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t)
    threads.emplace_back([&event, t] {
      for (int i = 0; i < PER_THREAD; ++i) event.Raise(t, i);
    });
  for (auto& th : threads) th.join();

  std::vector<int> next(THREADS, 0);
  int total = 0;
  while (auto item = queue.TryPop()) {
    // next holds the number expected from each thread. Threads may interleave freely, but a gap,
    // repeat or swap within one thread fails.
    EXPECT_EQ(item->second, next[item->first]++);
    ++total;
  }
  EXPECT_EQ(total, THREADS * PER_THREAD);
}

TEST(ThreadSafeEvent, UnsubscribeWaitsForACallInProgressOnAnotherThread) {
  platform::ThreadSafeEvent<> event;
  std::atomic<bool> inside{false};
  std::atomic<bool> finished{false};
  const auto handle = event.Subscribe([&] {
    inside = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finished = true;
  });
  // The handler sets inside and then sleeps 50 ms, so Unsubscribe starts while the call is still
  // running. If it did not wait, finished would still be false.
  std::thread raiser([&] { event.Raise(); });
  while (!inside) std::this_thread::yield();
  event.Unsubscribe(handle);
  // The handler's owner could be destroyed now: the call has ended.
  EXPECT_TRUE(finished.load());
  raiser.join();
  finished = false;
  event.Raise();
  EXPECT_FALSE(finished.load());
}

TEST(ThreadSafeEvent, AHandlerMayUnsubscribeItself) {
  platform::ThreadSafeEvent<> event;
  int calls = 0;
  // Declared before Subscribe because the handler captures it by reference; it has its value by
  // the time of the first Raise.
  engine::EventHandle handle;
  handle = event.Subscribe([&] {
    ++calls;
    event.Unsubscribe(handle);
  });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.subscriberCount(), 0u);
}

}  // namespace
