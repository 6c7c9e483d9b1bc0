#pragma once
// A multicast callback list that may be raised from any thread, as third-party SDKs do.
// Handlers run on the raising thread, in subscription order; they should only hand the
// news over (queue it) and return. Once Unsubscribe returns, the handler is neither running
// on another thread nor called again, so its owner may be destroyed right after.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/events/Event.h"

namespace platform {

template <class... Args>
class ThreadSafeEvent {
 public:
  ThreadSafeEvent() = default;
  ThreadSafeEvent(const ThreadSafeEvent&) = delete;
  ThreadSafeEvent& operator=(const ThreadSafeEvent&) = delete;

  engine::EventHandle Subscribe(std::function<void(Args...)> fn) {
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(fn);
    std::lock_guard lock(_mutex);
    slot->id = ++_nextId;
    _slots.push_back(slot);
    return engine::EventHandle{slot->id};
  }

  void Unsubscribe(engine::EventHandle handle) {
    std::shared_ptr<Slot> slot;
    {
      std::lock_guard lock(_mutex);
      for (auto it = _slots.begin(); it != _slots.end(); ++it) {
        if ((*it)->id == handle.id) {
          slot = *it;
          _slots.erase(it);
          break;
        }
      }
    }
    if (!slot) return;
    // Waits for a call in progress on another thread; re-entrant for a handler removing itself.
    std::lock_guard callLock(slot->callMutex);
    slot->removed = true;
  }

  void Raise(Args... args) const {
    std::vector<std::shared_ptr<Slot>> slots;
    {
      std::lock_guard lock(_mutex);
      slots = _slots;
    }
    for (const auto& slot : slots) {
      std::lock_guard callLock(slot->callMutex);
      if (!slot->removed) slot->fn(args...);
    }
  }

  size_t subscriberCount() const {
    std::lock_guard lock(_mutex);
    return _slots.size();
  }

  void Clear() {
    std::vector<std::shared_ptr<Slot>> slots;
    {
      std::lock_guard lock(_mutex);
      slots.swap(_slots);
    }
    for (const auto& slot : slots) {
      std::lock_guard callLock(slot->callMutex);
      slot->removed = true;
    }
  }

 private:
  struct Slot {
    uint64_t id = 0;
    std::function<void(Args...)> fn;
    std::recursive_mutex callMutex;
    bool removed = false;
  };
  mutable std::mutex _mutex;
  std::vector<std::shared_ptr<Slot>> _slots;
  uint64_t _nextId = 0;
};

}  // namespace platform
