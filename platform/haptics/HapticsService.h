#pragma once
// The haptics library: plays preset patterns and tells the device's Android SDK level.
// Main thread only.

#include <string_view>

#include "platform/PlatformService.h"
#include "platform/haptics/HapticPattern.h"

namespace platform {

class HapticsService : public PlatformService {
 public:
  virtual void Play(HapticPattern pattern) = 0;
  // Plays a pattern given by name; an unknown name is logged and nothing plays.
  void Play(std::string_view patternName);
  virtual int AndroidSdkLevel() const = 0;
};

}  // namespace platform
