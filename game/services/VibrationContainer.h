#pragma once
// Kind of vibration -> haptic preset.

#include <vector>

#include "engine/data/Asset.h"
#include "game/services/VibrationPreset.h"
#include "game/services/VibrationType.h"

namespace game {

struct VibrationItem {
  VibrationType type = VibrationType::None;
  engine::AssetRef<VibrationPreset> config;
  VibrationType Type() const { return type; }
  VibrationPreset* Config() const { return config.get(); }
  void VisitFields(engine::FieldVisitor& v) {
    v("type", type);
    v("config", config);
  }
};

class VibrationContainer : public engine::AssetBase {
  PLIMSETT_ASSET(VibrationContainer)

 public:
  // Plays the preset of the first item of this kind; nothing for a kind without an item.
  void Vibrate(VibrationType type);
  // One-time haptics set-up of an installation: switches vibration off on old Android.
  void Init();
  bool HapticsSupportedIPhone6() const { return false; }

  std::vector<VibrationItem>& vibrationItems() { return _vibrationItems; }
  void VisitFields(engine::FieldVisitor& v) override { v("vibrationItems", _vibrationItems); }

 private:
  std::vector<VibrationItem> _vibrationItems;
};

}  // namespace game
