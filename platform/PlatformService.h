#pragma once
// Base of every platform service (ads, analytics, haptics, ...). The engine steps the
// installed services once per frame on the main thread through these hooks; services that
// need no frame work leave them empty.

#include <nlohmann/json_fwd.hpp>

namespace platform {

class PlatformService {
 public:
  virtual ~PlatformService() = default;
  PlatformService() = default;
  PlatformService(const PlatformService&) = delete;
  PlatformService& operator=(const PlatformService&) = delete;

  // After input was sampled (pointer and key handling of overlays).
  virtual void OnInput() {}
  // After Update: timers, loads and deferred completions; seconds of unscaled time.
  virtual void Update(float /*unscaledDeltaTime*/) {}
  // After LateUpdate: overlays are handed to the renderer.
  virtual void SubmitOverlays() {}
  // Last step of the frame: work handed to other threads is joined here when runs must repeat.
  virtual void OnFrameEnd() {}
  // Adds this service's part of --dump-state (what the game sent it).
  virtual void DumpState(nlohmann::json& /*out*/) const {}
};

}  // namespace platform
