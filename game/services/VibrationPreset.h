#pragma once
// A haptic preset: the pattern it plays and the shortest interval between two plays. Kinds
// that name the same preset share its interval.

#include "engine/data/Asset.h"
#include <string>

#include "platform/haptics/HapticPattern.h"

namespace game {

class VibrationPreset : public engine::AssetBase {
  PLIMSETT_ASSET(VibrationPreset)

 public:
  // Sets both patterns to `pattern` and both intervals to `delay` (seconds).
  void Init(platform::HapticPattern pattern, float delay);
  // Plays the pattern unless vibration is switched off or the interval has not passed.
  void Vibrate();

  platform::HapticPattern PatternAndroid() const { return _patternAndroid; }
  float DelayAndroid() const { return _vibrationDelayAndroid; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnLoaded(const engine::DataContext& context) override;

 private:
  // Pattern names of the haptics library ("LightImpact", "Success", ...).
  std::string _vibroTypeIos = "LightImpact";
  std::string _vibroTypeAndroid = "LightImpact";
  platform::HapticPattern _patternAndroid = platform::HapticPattern::LightImpact;
  float _vibrationDelayIos = 0.1f;      // seconds
  float _vibrationDelayAndroid = 0.1f;  // seconds between two plays
  double _allowVibroTime = 0.0;         // seconds of game time; earliest next play, this run only
};

}  // namespace game
