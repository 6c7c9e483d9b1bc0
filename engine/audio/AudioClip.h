#pragma once
// A short sound held in memory as mono float samples. Sound files (content/sounds/*.json,
// "type": "AudioClip") describe the sound as synthesis layers; it is rendered when the file
// loads, so the game ships recipes, not recordings:
//   {"type": "AudioClip", "peak": 0.8, "seed": 3,
//    "layers": [{"wave": "Noise", "duration": 0.2, "decay": 0.05, "lowpass": 1200}]}

#include <memory>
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
  const std::vector<float>& samples() const { return _samples; }
  float length() const { return static_cast<float>(_samples.size()) / SAMPLE_RATE; }  // seconds

  void VisitFields(FieldVisitor& v) override;
  void OnLoaded(const DataContext& context) override;

 private:
  std::string _name;  // the file name without folder and extension
  std::vector<SoundLayer> _layers;
  float _peak = 0.9f;
  int _seed = 1;
  std::vector<float> _samples;
};

}  // namespace engine
