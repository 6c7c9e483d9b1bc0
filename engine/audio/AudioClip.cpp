#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/audio/SoundSynth.h"

namespace engine {

PLIMSETT_REGISTER_ASSET(AudioClip)

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->_name = std::move(name);
  clip->_samples = std::move(samples);
  clip->_playable = !clip->_samples.empty();
  std::call_once(clip->_rendered, [] {});  // nothing to render
  return clip;
}

void AudioClip::VisitFields(FieldVisitor& v) {
  v("peak", _peak);
  v("seed", _seed);
  v("layers", _layers);
}

void AudioClip::OnLoaded(const DataContext& context) {
  _name = std::filesystem::path(context.file).stem().string();
  // Each layer is synthesised in full when the sound is first played: a file repeating layers
  // by the thousand would stall that frame for seconds. The shipped sounds use up to 8.
  constexpr size_t MAX_LAYERS = 32;
  if (_layers.empty()) context.Report("layers", "a sound needs at least one layer");
  if (_layers.size() > MAX_LAYERS) {
    context.Report("layers", "a sound has at most " + std::to_string(MAX_LAYERS) + " layers, got " +
                                 std::to_string(_layers.size()));
    return;
  }
  if (!(_peak > 0.0f && _peak <= 1.0f)) context.Report("peak", "the peak level is in (0, 1]");
  bool good = !_layers.empty();
  for (size_t i = 0; i < _layers.size(); ++i) {
    const std::string fault = CheckSoundLayer(_layers[i]);
    if (fault.empty()) continue;
    context.Report("layers[" + std::to_string(i) + "]", fault);
    good = false;
  }
  _playable = good;
}

const std::vector<float>& AudioClip::samples() const {
  std::call_once(_rendered, [this] {
    if (!_playable || !_samples.empty()) return;
    SynthOptions options;
    options.sampleRate = SAMPLE_RATE;
    options.peak = _peak;
    options.seed = static_cast<uint32_t>(_seed);
    _samples = RenderSound(_layers, options);
  });
  return _samples;
}

}  // namespace engine
