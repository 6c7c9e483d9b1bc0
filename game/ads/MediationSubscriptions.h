#pragma once
// Subscriptions to the ad-mediation service's callbacks that are removed together, and only
// from the service they were made on: a test or a restart may have replaced the service
// since, and a removal by handle on another service would take someone else's handler.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Services.h"
#include "platform/ads/AdMediationService.h"

namespace game {

class MediationSubscriptions {
 public:
  MediationSubscriptions() = default;
  MediationSubscriptions(const MediationSubscriptions&) = delete;
  MediationSubscriptions& operator=(const MediationSubscriptions&) = delete;
  ~MediationSubscriptions() { Clear(); }

  // The installed service's callbacks (the desktop one is made on first use).
  platform::AdMediationCallbacks& Begin() {
    Clear();
    _service = platform::Services::AdsShared();
    return _service.lock()->callbacks();
  }

  // Handlers may run on an SDK thread: they should only hand the news over.
  template <class... Args, class F>
  void Add(platform::ThreadSafeEvent<Args...>& event, F&& handler) {
    const engine::EventHandle h = event.Subscribe(std::forward<F>(handler));
    _removals.push_back([&event, h] { event.Unsubscribe(h); });
  }

  void Clear() {
    if (_service.lock())
      for (auto& remove : _removals) remove();
    _removals.clear();
    _service.reset();
  }

  bool empty() const { return _removals.empty(); }

 private:
  std::weak_ptr<platform::AdMediationService> _service;
  std::vector<std::function<void()>> _removals;
};

}  // namespace game
