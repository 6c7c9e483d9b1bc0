/*
 * Turns an occasion into a kind of vibration and hands it to the container, or uses one fixed kind
 * for every occasion in test mode.
 */
#include "game/services/VibrationConfig.h"

namespace game {

void VibrationConfig::VisitFields(engine::FieldVisitor& v) {
  v("isTest", _isTest);
  v("container", _container);
  v("sets", _sets);
  v("TestVibration", _testVibration);
}

void VibrationConfig::Vibrate(VibrationPlace place) {
  VibrationType kind = VibrationType::None;
  if (_isTest) {
    kind = _testVibration;
  } else {
    // The first matching row wins, so a later duplicate has no effect. Without a match the kind
    // stays None and nothing plays.
    for (const auto& set : _sets)
      if (set.place == place) {
        kind = set.type;
        break;
      }
  }
  if (kind == VibrationType::None || !_container) return;
  _container->Vibrate(kind);
}

void VibrationConfig::Init() {
  if (_container) _container->Init();
}

PLIMSETT_REGISTER_ASSET(VibrationConfig)

}  // namespace game
