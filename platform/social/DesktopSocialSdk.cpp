/*
 * Initialize only queues its callback and raises a flag; the next Update marks the SDK initialised
 * and then runs the queue, so callbacks find IsInitialized true. The two advertiser switches take
 * effect at once, whether or not initialisation has finished, and DumpState reports them.
 */
#include "platform/social/DesktopSocialSdk.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace platform {

void DesktopSocialSdk::Initialize(std::function<void()> onInitialized) {
  engine::Log::Info("social SDK: initialising (desktop)");
  _initializing = true;
  if (onInitialized) _pending.push_back(std::move(onInitialized));
}

void DesktopSocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
  _tracking = enabled;
  engine::Log::Info("social SDK: advertiser tracking {}", enabled ? "on" : "off");
}

void DesktopSocialSdk::SetAdvertiserIDCollectionEnabled(bool enabled) {
  _idCollection = enabled;
  engine::Log::Info("social SDK: advertiser ID collection {}", enabled ? "on" : "off");
}

void DesktopSocialSdk::Update(float /*unscaledDeltaTime*/) {
  if (!_initializing) return;
  // Lowered before the callbacks run, so that an Initialize made inside one raises it again for
  // the next Update.
  _initializing = false;
  if (!_initialized) engine::Log::Info("social SDK: initialised");
  _initialized = true;
  // Callbacks may initialise again; those wait for the next frame.
  auto callbacks = std::move(_pending);
  _pending.clear();
  for (auto& callback : callbacks) callback();
}

void DesktopSocialSdk::DumpState(nlohmann::json& out) const {
  out["social"] = {{"initialized", _initialized},
                   {"advertiserTracking", _tracking},
                   {"advertiserIDCollection", _idCollection}};
}

}  // namespace platform
