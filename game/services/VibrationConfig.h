/*
 * Lets gameplay ask for a vibration by occasion while data decides how it feels. Each row pairs an
 * occasion with a kind, and Vibrate passes that kind on to the container, which owns the choice of
 * preset. Init goes to the same container.
 */
#pragma once
// The place table: occasion -> kind of vibration, and the container that plays each kind.

#include <vector>

#include "engine/data/Asset.h"
#include "game/services/VibrationContainer.h"
#include "game/services/VibrationPlace.h"
#include "game/services/VibrationType.h"

namespace game {

struct VibrationSet {
  // Both fields default to None, so a row whose type is left out keeps its occasion silent.
  VibrationPlace place = VibrationPlace::None;
  VibrationType type = VibrationType::None;
  VibrationPlace Place() const { return place; }
  VibrationType Type() const { return type; }
  void SetType(VibrationType t) { type = t; }
  void VisitFields(engine::FieldVisitor& v) {
    v("place", place);
    v("type", type);
  }
};

class VibrationConfig : public engine::AssetBase {
  PLIMSETT_ASSET(VibrationConfig)

 public:
  // Does nothing when the occasion has no row, when its kind is None or when no container is set.
  void Vibrate(VibrationPlace place);
  void Init();
  VibrationType TestVibration() const { return _testVibration; }
  void SetTestVibration(VibrationType type) { _testVibration = type; }
  bool IsTest() const { return _isTest; }
  void SetIsTest(bool isTest) { _isTest = isTest; }
  VibrationContainer* Container() const { return _container.get(); }
  const std::vector<VibrationSet>& Sets() const { return _sets; }

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  bool _isTest = false;  // every occasion plays TestVibration
  engine::AssetRef<VibrationContainer> _container;
  std::vector<VibrationSet> _sets;
  // Vibrate reads this only while _isTest is true. The value None would then silence every
  // occasion.
  VibrationType _testVibration = VibrationType::Easy;
};

}  // namespace game
