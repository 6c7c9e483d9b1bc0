/*
 * Turns a list of layers into one mono buffer. Each layer is generated sample by sample as
 * oscillator, low-pass, high-pass and envelope, and added at its start offset. The finished sum is
 * then scaled to the requested peak and faded at its end. CheckSoundLayer is separate: RenderSound
 * does not call it, so layers have to be checked before they get there.
 */
#include "engine/audio/SoundSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr float END_FADE = 0.005f;  // seconds

// xorshift32: cheap, and identical everywhere.
struct Noise {
  uint32_t state;
  // Dividing by 2^31 maps the 32-bit state to about -1 to 1: 0x40000000 becomes 0.5 - 1 = -0.5.
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// The phase counts whole cycles, not radians, and only its fraction matters. The triangle runs
// from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then back down. Noise ignores the phase and
// takes the next random value.
float Wave(SoundWave wave, double phase, Noise& noise) {
  const double p = phase - std::floor(phase);  // [0, 1)
  switch (wave) {
    case SoundWave::Sine: return static_cast<float>(std::sin(TWO_PI * p));
    case SoundWave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case SoundWave::Square: return p < 0.5 ? 1.0f : -1.0f;
    case SoundWave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case SoundWave::Noise: return noise.Next();
  }
  return 0.0f;
}

// Exponential sweep from a to b over [0, 1]; b == 0 keeps a.
double Sweep(double a, double b, double u) { return b > 0.0 && a > 0.0 ? a * std::pow(b / a, u) : a; }

// One-pole filter coefficient for a cut-off in Hz.
float PoleFor(double hz, int rate) { return static_cast<float>(1.0 - std::exp(-TWO_PI * hz / rate)); }

}  // namespace

// Returns the first problem found. Tests written as !(x >= low) also reject NaN, which would slip
// through x < low.
std::string CheckSoundLayer(const SoundLayer& l) {
  if (!(l.duration > 0.0f) || l.duration > SoundLayer::MAX_DURATION)
    return fmt::format("duration {} s is not in (0, {}]", l.duration, SoundLayer::MAX_DURATION);
  if (!(l.start >= 0.0f) || l.start > SoundLayer::MAX_DURATION) return fmt::format("start {} s is out of range", l.start);
  // Noise has no pitch, so its start frequency may hold anything; frequencyEnd is still checked
  // for every wave.
  if (l.wave != SoundWave::Noise && !(l.frequency >= 20.0f && l.frequency <= 20000.0f))
    return fmt::format("frequency {} Hz is not audible (20 to 20000)", l.frequency);
  if (l.frequencyEnd != 0.0f && !(l.frequencyEnd >= 20.0f && l.frequencyEnd <= 20000.0f))
    return fmt::format("frequencyEnd {} Hz is not audible (20 to 20000, or 0)", l.frequencyEnd);
  if (!(l.attack >= 0.0f) || !(l.decay >= 0.0f)) return "attack and decay are not negative";
  if (!(l.volume >= 0.0f && l.volume <= 1.0f)) return fmt::format("volume {} is not in [0, 1]", l.volume);
  for (float hz : {l.lowpass, l.lowpassEnd, l.highpass})
    if (!(hz == 0.0f || (hz >= 20.0f && hz <= 20000.0f))) return fmt::format("filter {} Hz is not in 20 to 20000", hz);
  if (!(l.vibratoDepth >= 0.0f && l.vibratoDepth <= 0.5f)) return "vibratoDepth is not in [0, 0.5]";
  if (!(l.vibratoRate >= 0.0f && l.vibratoRate <= 100.0f)) return "vibratoRate is not in [0, 100] Hz";
  return "";
}

std::vector<float> RenderSound(const std::vector<SoundLayer>& layers, const SynthOptions& options) {
  const int rate = std::max(8000, options.sampleRate);
  double length = 0.0;
  for (const SoundLayer& l : layers) length = std::max(length, static_cast<double>(l.start) + l.duration);
  // Rounded up so that a fraction of a sample at the end still has a place. The length is that of
  // the layer that ends last, not the sum of all.
  std::vector<float> out(static_cast<size_t>(std::ceil(length * rate)), 0.0f);
  if (out.empty()) return out;

  for (size_t index = 0; index < layers.size(); ++index) {
    const SoundLayer& l = layers[index];
    // The index enters the seed so that two noise layers of one sound differ. Unsigned arithmetic
    // wraps the same way everywhere, which keeps the result repeatable.
    Noise noise{options.seed * 2654435761u + static_cast<uint32_t>(index) * 40503u + 1u};
    const size_t first = static_cast<size_t>(l.start * rate);
    const size_t count = static_cast<size_t>(l.duration * rate);
    double phase = 0.0;
    float low = 0.0f, highLow = 0.0f;
    const float highPole = l.highpass > 0.0f ? PoleFor(l.highpass, rate) : 0.0f;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      // Progress through the layer, exactly 1 at its last sample so that sweeps reach their end
      // value; a single-sample layer would divide by zero.
      const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
      // The sweep is even in pitch, not in Hz: from 440 to 880 it passes about 622 Hz halfway.
      double hz = Sweep(l.frequency, l.frequencyEnd, u);
      if (l.vibratoDepth > 0.0f) hz *= 1.0 + l.vibratoDepth * std::sin(TWO_PI * l.vibratoRate * t);
      // The phase is accumulated because the pitch changes: computing it as hz * t would make the
      // wave jump whenever hz moves.
      phase += hz / rate;
      float s = Wave(l.wave, phase, noise);
      if (l.lowpass > 0.0f) {
        // The coefficient is worked out for each sample since the cut-off may sweep; the high-pass
        // cut-off is fixed, so its pole is computed once before the loop.
        low += PoleFor(Sweep(l.lowpass, l.lowpassEnd, u), rate) * (s - low);
        s = low;
      }
      if (l.highpass > 0.0f) {  // what a low-pass at that cut-off takes away
        highLow += highPole * (s - highLow);
        s -= highLow;
      }
      double env = l.attack > 0.0f && t < l.attack ? t / l.attack : 1.0;
      // With attack 0.005 and decay 0.1 the level is about 0.37 at t = 0.105 s and 0.14 at 0.205
      // s.
      if (l.decay > 0.0f && t >= l.attack) env *= std::exp(-(t - l.attack) / l.decay);
      const double tail = static_cast<double>(count - i) / rate;  // a layer never ends on a cliff
      if (tail < END_FADE) env *= tail / END_FADE;
      out[first + i] += static_cast<float>(s * env * l.volume);
    }
  }

  float peak = 0.0f;
  for (float s : out) peak = std::max(peak, std::abs(s));
  // Layers may add up to more than 1, so the gain comes from the real peak: a sum peaking at 1.8
  // with a target of 0.9 is halved. Silence gets gain 0 instead of a division by zero.
  const float gain = peak > 0.0f ? std::clamp(options.peak, 0.01f, 1.0f) / peak : 0.0f;
  const size_t fade = static_cast<size_t>(END_FADE * rate);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] *= gain;
    // At 44100 Hz the fade covers the last 220 samples, and the final one keeps 1/220 of its
    // level.
    const size_t left = out.size() - i;
    if (left < fade) out[i] *= static_cast<float>(left) / fade;
  }
  return out;
}

}  // namespace engine
