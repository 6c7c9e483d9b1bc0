/*
 * Turns haptic patterns into timed rumble pulses on an SDL device. The first Play looks for a
 * device; from then on a pulse due at once is rumbled directly and a later one waits in
 * _scheduled. Update has to be called with the elapsed seconds for those later pulses to play.
 * Without a device, Play logs the pattern name and schedules nothing.
 */
#include "platform/haptics/DesktopHaptics.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/log/Log.h"

namespace platform {

std::vector<DesktopHaptics::Pulse> DesktopHaptics::PulsesOf(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection: return {{0.0, 0.3f, 0.010}};
    case HapticPattern::LightImpact: return {{0.0, 0.4f, 0.020}};
    case HapticPattern::MediumImpact: return {{0.0, 0.7f, 0.030}};
    case HapticPattern::HeavyImpact: return {{0.0, 1.0f, 0.045}};
    case HapticPattern::Success: return {{0.0, 0.5f, 0.025}, {0.12, 1.0f, 0.040}};
    case HapticPattern::Warning: return {{0.0, 1.0f, 0.040}, {0.15, 0.5f, 0.025}};
    case HapticPattern::Failure: return {{0.0, 0.6f, 0.030}, {0.10, 0.6f, 0.030}, {0.20, 1.0f, 0.050}};
    case HapticPattern::None: return {};
  }
  return {};
}

DesktopHaptics::DesktopHaptics(int androidSdkLevel, bool useDevice)
    : _sdkLevel(androidSdkLevel), _useDevice(useDevice) {}

DesktopHaptics::~DesktopHaptics() {
  // The device belongs to the subsystem, so it is closed first. The quit is paired only with an
  // init that succeeded.
  if (_device) SDL_HapticClose(_device);
  if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void DesktopHaptics::OpenDevice() {
  // Set before any early return, so a failed search is not repeated on each Play.
  _deviceTried = true;
  if (!_useDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    engine::Log::Info("haptics: no haptic support ({}); patterns are logged", SDL_GetError());
    return;
  }
  _subsystemStarted = true;
  for (int i = 0; i < SDL_NumHaptics() && !_device; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      _device = h;
      engine::Log::Info("haptics: rumbling on '{}'", SDL_HapticName(i) ? SDL_HapticName(i) : "haptic device");
    } else {
      SDL_HapticClose(h);
    }
  }
  if (!_device) engine::Log::Info("haptics: no rumble device; patterns are logged");
}

void DesktopHaptics::Rumble(const Pulse& pulse) {
  if (!_device) return;
  // Seconds become whole milliseconds: 0.010 gives 10. The minimum of 1 keeps a very short pulse
  // from being truncated to zero.
  const auto ms = static_cast<Uint32>(std::max(1.0, pulse.length * 1000.0));
  if (SDL_HapticRumblePlay(_device, pulse.strength, ms) != 0)
    engine::Log::Warning("haptics: rumble failed: {}", SDL_GetError());
}

void DesktopHaptics::Play(HapticPattern pattern) {
  if (!_deviceTried) OpenDevice();
  ++_played;
  if (!_device) {
    engine::Log::Info("haptics: {}", HapticPatternName(pattern));
    return;
  }
  for (const Pulse& pulse : PulsesOf(pattern)) {
    if (pulse.start <= 0.0) {
      Rumble(pulse);
    } else {
      _scheduled.push_back(pulse);
    }
  }
}

void DesktopHaptics::Update(float unscaledDeltaTime) {
  // With steps of 0.05 s, the second Success pulse goes from 0.12 to 0.07, 0.02 and -0.03, and
  // plays in the third Update. The erase below then drops it, so it plays once.
  for (auto& pulse : _scheduled) pulse.start -= unscaledDeltaTime;
  for (const auto& pulse : _scheduled)
    if (pulse.start <= 0.0) Rumble(pulse);
  std::erase_if(_scheduled, [](const Pulse& p) { return p.start <= 0.0; });
}

void DesktopHaptics::DumpState(nlohmann::json& out) const {
  out["haptics"] = {{"androidSdkLevel", _sdkLevel}, {"played", _played}, {"device", _device != nullptr}};
}

}  // namespace platform
