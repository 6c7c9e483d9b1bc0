/*
 * Reads the sound table, reports bad rows and answers two lookups: the row for an occasion, and
 * the occasion that a haptic one sounds as. Both lookups scan in table order and stop at the first
 * match. Checking only reports and removes nothing, so SoundController still tests a row's clip
 * before playing it.
 */
#include "game/sound/SoundConfig.h"

#include <set>

namespace game {

PLIMSETT_REGISTER_ASSET(SoundConfig)

void SoundConfig::VisitFields(engine::FieldVisitor& v) {
  v("sounds", _sounds);
  v("fromVibration", _fromVibration);
}

void SoundConfig::OnLoaded(const engine::DataContext& context) {
  std::set<SoundPlace> seen;
  for (size_t i = 0; i < _sounds.size(); ++i) {
    const SoundSet& s = _sounds[i];
    const std::string at = "sounds[" + std::to_string(i) + "]";
    if (!s.clip) context.Report(at + ".clip", "every row names a sound file");
    // Written as a negated range so that NaN is reported too, since every comparison with NaN is
    // false.
    if (!(s.volume >= 0.0f && s.volume <= 1.0f)) context.Report(at + ".volume", "the volume is in [0, 1]");
    if (!(s.pitchJitter >= 0.0f && s.pitchJitter <= 0.5f)) context.Report(at + ".pitchJitter", "the jitter is in [0, 0.5]");
    if (!(s.minInterval >= 0.0f)) context.Report(at + ".minInterval", "the interval is not negative");
    // insert() gives false in second when the occasion was already seen, so the report names the
    // later row, the one Find never reaches.
    if (!seen.insert(s.place).second) context.Report(at + ".place", "a second row for the same occasion is never used");
  }
  // A haptic row may name None to stay silent; any other occasion needs a row in _sounds.
  for (size_t i = 0; i < _fromVibration.size(); ++i)
    if (!Find(_fromVibration[i].sound) && _fromVibration[i].sound != SoundPlace::None)
      context.Report("fromVibration[" + std::to_string(i) + "].sound", "no row of \"sounds\" plays this occasion");
}

// The pointer refers to an element of _sounds, so it is valid only while that vector is unchanged.
const SoundSet* SoundConfig::Find(SoundPlace place) const {
  for (const SoundSet& s : _sounds)
    if (s.place == place) return &s;
  return nullptr;
}

SoundPlace SoundConfig::ForVibration(VibrationPlace place) const {
  for (const VibrationSound& v : _fromVibration)
    if (v.vibration == place) return v.sound;
  return SoundPlace::None;
}

}  // namespace game
