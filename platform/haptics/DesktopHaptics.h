#pragma once
// Haptics on the desktop: a pattern becomes one or more rumble pulses on the first SDL
// haptic device (a gamepad); without a device (or when headless) the pattern is logged.
// The Android SDK level is a setting (phones below level 26 lack the patterns).

#include <vector>

#include "platform/haptics/HapticsService.h"

struct _SDL_Haptic;

namespace platform {

class DesktopHaptics final : public HapticsService {
 public:
  static constexpr int DEFAULT_ANDROID_SDK_LEVEL = 33;

  struct Pulse {
    double start = 0.0;     // seconds after the pattern starts
    float strength = 0.0f;  // [0, 1]
    double length = 0.0;    // seconds
  };
  // The pulses that make up a pattern (None: none).
  static std::vector<Pulse> PulsesOf(HapticPattern pattern);

  DesktopHaptics(int androidSdkLevel = DEFAULT_ANDROID_SDK_LEVEL, bool useDevice = true);
  ~DesktopHaptics() override;

  using HapticsService::Play;
  void Play(HapticPattern pattern) override;
  int AndroidSdkLevel() const override { return _sdkLevel; }

  bool hasDevice() const { return _device != nullptr; }
  int playedCount() const { return _played; }

  void Update(float unscaledDeltaTime) override;
  void DumpState(nlohmann::json& out) const override;

 private:
  void OpenDevice();
  void Rumble(const Pulse& pulse);

  int _sdkLevel;
  bool _useDevice;
  bool _deviceTried = false;
  bool _subsystemStarted = false;
  _SDL_Haptic* _device = nullptr;
  std::vector<Pulse> _scheduled;  // later pulses of playing patterns; start counts down
  int _played = 0;
};

}  // namespace platform
