#include "game/services/VibrationConfig.h"

#include <set>

namespace game {

void VibrationConfig::VisitFields(engine::FieldVisitor& v) {
  v("isTest", _isTest);
  v("container", _container);
  v("sets", _sets);
  v("TestVibration", _testVibration);
}

void VibrationConfig::OnLoaded(const engine::DataContext& context) {
  // Only the first row of a place counts; a second one is a slip of the author.
  std::set<VibrationPlace> seen;
  for (size_t i = 0; i < _sets.size(); ++i)
    if (!seen.insert(_sets[i].place).second)
      context.Report("sets[" + std::to_string(i) + "]", "a second row for the same place would never be used");
}

void VibrationConfig::Vibrate(VibrationPlace place) {
  VibrationType kind = VibrationType::None;
  if (_isTest) {
    kind = _testVibration;
  } else {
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
