#pragma once
// Multicast event: handlers run synchronously in subscription order. A handler added during a
// raise runs from the next raise on; a handler removed during a raise is not called after its
// removal. Nested raises are allowed.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription made with a plain callable.
struct EventHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventHandle&) const = default;
};

template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Subscribes a callable; remove it with the returned handle.
  EventHandle Subscribe(std::function<void(Args...)> fn) {
    const EventHandle h{++_nextId};
    _handlers.push_back(std::make_unique<Entry>(Entry{h.id, nullptr, MemberBytes{}, std::move(fn), false}));
    return h;
  }

  // Subscribes a member function; remove it with the same object and member.
  template <class T>
  void Subscribe(T* object, void (T::*method)(Args...)) {
    _handlers.push_back(std::make_unique<Entry>(
        Entry{++_nextId, object, MemberKey(method), [object, method](Args... a) { (object->*method)(a...); }, false}));
  }

  void Unsubscribe(EventHandle h) {
    for (auto& e : _handlers)
      if (e->id == h.id && !e->removed) { Remove(*e); return; }
  }

  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    const auto key = MemberKey(method);
    // Removes the most recent matching subscription, so a double subscription needs two removals.
    for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
      Entry& e = **it;
      if (!e.removed && e.object == object && e.member == key) { Remove(e); return; }
    }
  }

  // Removes every member subscription of an object.
  void UnsubscribeAll(const void* object) {
    for (auto& e : _handlers)
      if (!e->removed && e->object == object) Remove(*e);
  }

  void Raise(Args... args) {
    if (_handlers.empty()) return;
    ++_raising;
    // Entries live on the heap: a handler that subscribes more (growing the vector) or removes
    // itself keeps running on valid storage; removed entries are freed after the raise.
    const size_t count = _handlers.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& e = *_handlers[i];
      if (!e.removed) e.fn(args...);
    }
    if (--_raising == 0 && _dirty) Compact();
  }

  void operator()(Args... args) { Raise(args...); }

  size_t subscriberCount() const {
    size_t n = 0;
    for (const auto& e : _handlers) n += e->removed ? 0 : 1;
    return n;
  }
  void Clear() {
    for (auto& e : _handlers) Remove(*e);
  }

 private:
  using MemberBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Entry {
    uint64_t id;
    const void* object;
    MemberBytes member;
    std::function<void(Args...)> fn;
    bool removed;
  };

  template <class M>
  static MemberBytes MemberKey(M method) {
    static_assert(sizeof(M) <= sizeof(MemberBytes), "member pointer larger than expected");
    MemberBytes bytes{};
    std::memcpy(bytes.data(), &method, sizeof(M));
    return bytes;
  }

  void Remove(Entry& e) {
    e.removed = true;
    _dirty = true;
    if (_raising == 0) Compact();
  }

  void Compact() {
    std::erase_if(_handlers, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    _dirty = false;
  }

  std::vector<std::unique_ptr<Entry>> _handlers;
  uint64_t _nextId = 0;
  int _raising = 0;
  bool _dirty = false;
};

}  // namespace engine
