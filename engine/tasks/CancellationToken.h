#pragma once
// Cancellation of tasks. A source cancels the tokens it hands out; a component's destroy token
// reads as cancelled once the component is destroyed (or its destruction is requested), its
// disable token also once the component is next disabled. Tokens are polled: the task system
// looks at them before every resumption and once per frame, so a cancelled task never runs
// another step. Main thread only.

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

// Thrown by a cancelled wait (a cancelled completion source, ThrowIfCancellationRequested).
// A task that lets it escape ends silently.
class OperationCanceled : public std::exception {
 public:
  const char* what() const noexcept override { return "the operation was canceled"; }
};

namespace detail {
struct CancellationState;
}

class CancellationToken {
 public:
  // A token that is never cancelled.
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const;
  bool CanBeCanceled() const { return _kind != Kind::None; }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
  }
  // The component a destroy or disable token follows (directly or through a linked source);
  // null for plain sources. Task failures name it.
  Component* owner() const;

 private:
  friend class CancellationSource;
  friend CancellationToken DestroyToken(Component& component);
  friend CancellationToken DisableToken(Component& component);
  enum class Kind : uint8_t { None, Source, Destroy, Disable };

  Kind _kind = Kind::None;
  uint32_t _disableSnapshot = 0;
  Ref<Component> _component;
  std::shared_ptr<detail::CancellationState> _state;
};

// Copies share one state: cancelling any copy cancels them all.
class CancellationSource {
 public:
  CancellationSource();
  // A source that is also cancelled as soon as any of `tokens` is.
  static CancellationSource CreateLinked(std::vector<CancellationToken> tokens);
  static CancellationSource CreateLinked(CancellationToken a, CancellationToken b) {
    return CreateLinked(std::vector<CancellationToken>{std::move(a), std::move(b)});
  }

  void Cancel();
  bool IsCancellationRequested() const;
  CancellationToken Token() const;

 private:
  std::shared_ptr<detail::CancellationState> _state;
};

// Cancelled once `component` is destroyed or its destruction (or its object's) was requested.
CancellationToken DestroyToken(Component& component);
// Cancelled like DestroyToken, and also the next time the component is disabled (its own
// enabled flag, or its object leaving the hierarchy).
CancellationToken DisableToken(Component& component);

}  // namespace engine
