/*
 * Keeps a list of playing voices and adds them into a mono scratch buffer, which is then scaled,
 * limited and copied to each channel. A voice's position carries over between Mix calls, and
 * finished voices are dropped after each one.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

void AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
  // Refusing empty clips here keeps size() - 1 in Mix from wrapping around.
  if (!clip || clip->samples().empty() || !(volume > 0.0f) || !(pitch > 0.0f)) return;
  if (static_cast<int>(_voices.size()) >= MAX_VOICES) _voices.erase(_voices.begin());
  Voice v;
  v.clip = std::move(clip);
  // Pitch 2 on a 22050 Hz output steps 2 * 44100 / 22050 = 4 clip samples per frame.
  v.step = static_cast<double>(pitch) * AudioClip::SAMPLE_RATE / _outputRate;
  v.volume = std::min(volume, 1.0f);
  _voices.push_back(std::move(v));
}

void AudioMixer::SetMasterVolume(float volume) { _master = std::clamp(volume, 0.0f, 1.0f); }

void AudioMixer::Mix(float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  _scratch.assign(static_cast<size_t>(frames), 0.0f);
  for (Voice& v : _voices) {
    const std::vector<float>& s = v.clip->samples();
    // Stops before the last sample because the interpolation also reads s[at + 1].
    const double end = static_cast<double>(s.size() - 1);
    for (int i = 0; i < frames && v.position < end; ++i) {
      // Linear interpolation between the two nearest samples.
      const size_t at = static_cast<size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(at));
      _scratch[static_cast<size_t>(i)] += (s[at] + (s[at + 1] - s[at]) * frac) * v.volume;
      v.position += v.step;
    }
  }
  std::erase_if(_voices, [](const Voice& v) { return v.position >= static_cast<double>(v.clip->samples().size() - 1); });
  for (int i = 0; i < frames; ++i) {
    // Soft limit: transparent for quiet mixes, never past full scale when voices pile up.
    const float x = _scratch[static_cast<size_t>(i)] * _master;
    // Below 0.5 the signal is unchanged; an x of 1 becomes 0.5 + 0.5 * tanh(1), about 0.88.
    const float y = std::abs(x) < 0.5f ? x : std::copysign(0.5f + 0.5f * std::tanh((std::abs(x) - 0.5f) * 2.0f), x);
    for (int c = 0; c < channels; ++c) out[static_cast<size_t>(i) * channels + c] = y;
  }
}

}  // namespace engine
