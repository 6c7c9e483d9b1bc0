#pragma once
// First-in-first-out hand-over from SDK threads to the main thread: any thread pushes, the
// main thread takes entries at its own pace (the game handles one ad callback per frame).

#include <deque>
#include <mutex>
#include <optional>

namespace platform {

template <class T>
class ThreadSafeQueue {
 public:
  void Push(T value) {
    std::lock_guard lock(_mutex);
    _items.push_back(std::move(value));
  }
  std::optional<T> TryPop() {
    std::lock_guard lock(_mutex);
    if (_items.empty()) return std::nullopt;
    T value = std::move(_items.front());
    _items.pop_front();
    return value;
  }
  size_t size() const {
    std::lock_guard lock(_mutex);
    return _items.size();
  }
  bool empty() const { return size() == 0; }
  void Clear() {
    std::lock_guard lock(_mutex);
    _items.clear();
  }

 private:
  mutable std::mutex _mutex;
  std::deque<T> _items;
};

}  // namespace platform
