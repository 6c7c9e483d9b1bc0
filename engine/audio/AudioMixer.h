#pragma once
// Mixes the playing voices into an output buffer: each voice is a clip read at its pitch,
// scaled by its volume and the master volume, summed and softly limited. Not thread-safe by
// itself; the device guards it.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

class AudioMixer {
 public:
  static constexpr int MAX_VOICES = 24;  // the oldest voice gives way to a new one

  explicit AudioMixer(int outputRate = 44100) : _outputRate(outputRate) {}

  // volume in [0, 1]; pitch > 0 (1 = as recorded, 2 = an octave up and half as long).
  void Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch);
  void StopAll() { _voices.clear(); }
  void SetMasterVolume(float volume);
  float masterVolume() const { return _master; }

  // Fills `frames` frames of `channels` interleaved floats (the same signal on every channel).
  void Mix(float* out, int frames, int channels);

  int voiceCount() const { return static_cast<int>(_voices.size()); }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // samples into the clip
    double step = 1.0;      // clip samples per output sample
    float volume = 1.0f;
  };
  std::vector<Voice> _voices;
  std::vector<float> _scratch;
  int _outputRate;
  float _master = 0.8f;
};

}  // namespace engine
