#pragma once
// The sound table: occasion -> clip, level, pitch variation and the shortest repeat; and the
// haptic occasions that also make a sound.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "game/services/VibrationPlace.h"
#include "game/sound/SoundPlace.h"

namespace game {

struct SoundSet {
  SoundPlace place = SoundPlace::None;
  engine::AssetRef<engine::AudioClip> clip;
  float volume = 1.0f;        // [0, 1]
  float pitchJitter = 0.0f;   // each play is pitched up or down by up to this fraction, [0, 0.5]
  float minInterval = 0.0f;   // seconds of real time before the occasion sounds again
  void VisitFields(engine::FieldVisitor& v) {
    v("place", place);
    v("clip", clip);
    v("volume", volume);
    v("pitchJitter", pitchJitter);
    v("minInterval", minInterval);
  }
};

struct VibrationSound {
  VibrationPlace vibration = VibrationPlace::None;
  SoundPlace sound = SoundPlace::None;
  void VisitFields(engine::FieldVisitor& v) {
    v("vibration", vibration);
    v("sound", sound);
  }
};

class SoundConfig : public engine::AssetBase {
  PLIMSETT_ASSET(SoundConfig)

 public:
  // The first row for the occasion, or null.
  const SoundSet* Find(SoundPlace place) const;
  // The occasion a haptic occasion sounds as (None when it is silent).
  SoundPlace ForVibration(VibrationPlace place) const;
  const std::vector<SoundSet>& Sounds() const { return _sounds; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnLoaded(const engine::DataContext& context) override;

 private:
  std::vector<SoundSet> _sounds;
  std::vector<VibrationSound> _fromVibration;
};

}  // namespace game
