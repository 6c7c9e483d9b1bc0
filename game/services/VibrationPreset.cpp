/*
 * Plays one haptic pattern with a minimum interval between plays. Loading checks the pattern names
 * and delays and turns the Android name into a pattern value, while Init sets the same fields from
 * code. Vibrate then works from the Android pattern and delay.
 */
#include "game/services/VibrationPreset.h"

#include "engine/time/Time.h"
#include "game/core/Saves.h"
#include "platform/Services.h"
#include "platform/haptics/HapticsService.h"

namespace game {

void VibrationPreset::VisitFields(engine::FieldVisitor& v) {
  v("vibroTypeIos", _vibroTypeIos);
  v("vibroTypeAndroid", _vibroTypeAndroid);
  v("vibrationDelayIos", _vibrationDelayIos);
  v("vibrationDelayAndroid", _vibrationDelayAndroid);
}

void VibrationPreset::OnLoaded(const engine::DataContext& context) {
  if (!platform::ParseHapticPattern(_vibroTypeIos)) context.Report("vibroTypeIos", "unknown haptic pattern '" + _vibroTypeIos + "'");
  // An unknown name is reported and leaves _patternAndroid as it was, LightImpact on a new preset,
  // so Vibrate still has a pattern to play.
  if (auto pattern = platform::ParseHapticPattern(_vibroTypeAndroid)) _patternAndroid = *pattern;
  else context.Report("vibroTypeAndroid", "unknown haptic pattern '" + _vibroTypeAndroid + "'");
  if (_vibrationDelayAndroid < 0.0f) context.Report("vibrationDelayAndroid", "expected seconds >= 0");
  if (_vibrationDelayIos < 0.0f) context.Report("vibrationDelayIos", "expected seconds >= 0");
}

void VibrationPreset::Init(platform::HapticPattern pattern, float delay) {
  // The names and the parsed pattern are set together because Vibrate reads only the parsed one.
  _vibroTypeIos = _vibroTypeAndroid = platform::HapticPatternName(pattern);
  _patternAndroid = pattern;
  _vibrationDelayIos = _vibrationDelayAndroid = delay;
}

void VibrationPreset::Vibrate() {
  // Tested before the interval, so a call made while vibration is off does not use the interval
  // up.
  if (Saves::VibrationSetting().Value() <= 0) return;
  const double now = engine::Time::time();
  if (now < _allowVibroTime) return;
  // With a delay of 0.1, a play at 2.0 s blocks calls until 2.1 s. A call refused at 2.05 s
  // returns earlier and does not extend the wait.
  _allowVibroTime = now + _vibrationDelayAndroid;
  platform::Services::Haptics().Play(_patternAndroid);
}

PLIMSETT_REGISTER_ASSET(VibrationPreset)

}  // namespace game
