#pragma once
// One voice of a synthesised sound: a waveform with a pitch sweep, an envelope and simple
// filters. A sound file lists layers that play together (each from its own start time).

#include <cstdint>

#include "engine/data/FieldVisitor.h"

namespace engine {

enum class SoundWave { Sine, Triangle, Square, Saw, Noise };

struct SoundLayer {
  SoundWave wave = SoundWave::Sine;
  float start = 0.0f;          // seconds into the sound
  float duration = 0.2f;       // seconds, (0, MAX_DURATION]
  float frequency = 440.0f;    // Hz at the start (noise: ignored)
  float frequencyEnd = 0.0f;   // Hz at the end, swept exponentially; 0 = no sweep
  float attack = 0.005f;       // seconds of fade-in
  float decay = 0.0f;          // seconds for the level to fall to 1/e after the attack; 0 = hold
  float volume = 1.0f;         // [0, 1] before the sound is normalised
  float lowpass = 0.0f;        // Hz, one-pole low-pass at the start; 0 = off
  float lowpassEnd = 0.0f;     // Hz at the end, swept exponentially; 0 = as at the start
  float highpass = 0.0f;       // Hz, one-pole high-pass; 0 = off
  float vibratoRate = 0.0f;    // Hz of pitch wobble
  float vibratoDepth = 0.0f;   // fraction of the pitch, [0, 0.5]

  static constexpr float MAX_DURATION = 4.0f;  // seconds

  void VisitFields(FieldVisitor& v) {
    v("wave", wave);
    v("start", start);
    v("duration", duration);
    v("frequency", frequency);
    v("frequencyEnd", frequencyEnd);
    v("attack", attack);
    v("decay", decay);
    v("volume", volume);
    v("lowpass", lowpass);
    v("lowpassEnd", lowpassEnd);
    v("highpass", highpass);
    v("vibratoRate", vibratoRate);
    v("vibratoDepth", vibratoDepth);
  }
};

}  // namespace engine

PLIMSETT_ENUM_NAMES(engine::SoundWave, {engine::SoundWave::Sine, "Sine"}, {engine::SoundWave::Triangle, "Triangle"},
                    {engine::SoundWave::Square, "Square"}, {engine::SoundWave::Saw, "Saw"},
                    {engine::SoundWave::Noise, "Noise"})
