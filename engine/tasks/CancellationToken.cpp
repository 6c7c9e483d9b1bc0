/*
 * Cancellation is computed when asked, not pushed: each query looks at a flag shared by a source
 * and its tokens, or at the current state of a component. A linked source holds other tokens and
 * asks them in turn, so queries can recurse through several sources. The first positive answer is
 * stored in the shared flag.
 */
#include "engine/tasks/CancellationToken.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
struct CancellationState {
  bool canceled = false;
  std::vector<CancellationToken> links;
};
}  // namespace detail

namespace {

// The null test comes first because the later tests dereference the component; a component without
// a game object is judged by its own flag alone.
bool IsGoneOrDying(const Component* c) {
  return !c || c->isDestroyRequested() || (c->gameObject() && c->gameObject()->isDestroyRequested());
}

bool IsStateCanceled(detail::CancellationState& state) {
  if (state.canceled) return true;
  for (const auto& link : state.links) {
    if (link.IsCancellationRequested()) {
      state.canceled = true;  // latch: a linked source stays cancelled
      // Clearing destroys the token the loop is looking at, so the function must return at once
      // without touching the iterator again.
      state.links.clear();
      return true;
    }
  }
  return false;
}

}  // namespace

bool CancellationToken::IsCancellationRequested() const {
  switch (_kind) {
    case Kind::None:
      return false;
    case Kind::Source:
      return IsStateCanceled(*_state);
    case Kind::Destroy:
      return IsGoneOrDying(_component.get());
    case Kind::Disable: {
      const Component* c = _component.get();
      // Any difference from the stored count cancels: a token taken at count 3 reads as cancelled
      // at 4.
      return IsGoneOrDying(c) || c->disableCount() != _disableSnapshot;
    }
  }
  return false;
}

Component* CancellationToken::owner() const {
  if (_kind == Kind::Destroy || _kind == Kind::Disable) return _component.get();
  if (_kind == Kind::Source) {
    // The first link with an owner wins; after cancellation the links are gone and this yields
    // null.
    for (const auto& link : _state->links)
      if (Component* c = link.owner()) return c;
  }
  return nullptr;
}

CancellationSource::CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}

CancellationSource CancellationSource::CreateLinked(std::vector<CancellationToken> tokens) {
  CancellationSource source;
  source._state->links = std::move(tokens);
  return source;
}

void CancellationSource::Cancel() {
  _state->canceled = true;
  _state->links.clear();
}

bool CancellationSource::IsCancellationRequested() const { return IsStateCanceled(*_state); }

CancellationToken CancellationSource::Token() const {
  CancellationToken token;
  token._kind = CancellationToken::Kind::Source;
  // Sharing the state keeps the token usable after its source is destroyed.
  token._state = _state;
  return token;
}

CancellationToken DestroyToken(Component& component) {
  CancellationToken token;
  token._kind = CancellationToken::Kind::Destroy;
  token._component.Reset(&component);
  return token;
}

CancellationToken DisableToken(Component& component) {
  CancellationToken token;
  token._kind = CancellationToken::Kind::Disable;
  token._component.Reset(&component);
  token._disableSnapshot = component.disableCount();
  return token;
}

}  // namespace engine
