#pragma once
// A short sound held in memory as mono float samples. Sound files (content/sounds/*.json,
// "type": "AudioClip") describe the sound as synthesis layers, checked when the file loads and
// rendered when the samples are first asked for (a sound that is never heard, as in headless
// runs, costs nothing to start up with), so the game ships recipes, not recordings:
//   {"type": "AudioClip", "peak": 0.8, "seed": 3,
//    "layers": [{"wave": "Noise", "duration": 0.2, "decay": 0.05, "lowpass": 1200}]}

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/SoundLayer.h"
#include "engine/data/Asset.h"

namespace engine {

class AudioClip : public AssetBase {
  PLIMSETT_ASSET(AudioClip)

 public:
  static constexpr int SAMPLE_RATE = 44100;  // samples a second, every clip

  // A clip made in code.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples);

  const std::string& name() const { return _name; }
  // True when there is something to hear: a recipe without faults, or samples made in code.
  bool playable() const { return _playable; }
  // Rendered on the first call (from any thread; the first caller waits for it).
  const std::vector<float>& samples() const;
  float length() const { return static_cast<float>(samples().size()) / SAMPLE_RATE; }  // seconds

  void VisitFields(FieldVisitor& v) override;
  void OnLoaded(const DataContext& context) override;

 private:
  std::string _name;  // the file name without folder and extension
  std::vector<SoundLayer> _layers;
  float _peak = 0.9f;
  int _seed = 1;
  bool _playable = false;
  mutable std::once_flag _rendered;
  mutable std::vector<float> _samples;
};

}  // namespace engine
