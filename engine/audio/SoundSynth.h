#pragma once
// Renders sound layers to mono samples in [-1, 1]. Deterministic: the same layers and seed
// give the same samples on every machine.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundLayer.h"

namespace engine {

struct SynthOptions {
  int sampleRate = 44100;   // samples a second
  float peak = 0.9f;        // the loudest sample after normalising, (0, 1]
  uint32_t seed = 1;        // noise
};

// Empty when there are no layers. The result is normalised to `peak` and fades out over the
// last 5 ms so a cut never clicks.
std::vector<float> RenderSound(const std::vector<SoundLayer>& layers, const SynthOptions& options);

// Describes what is wrong with a layer for a person fixing the file, or "" when it is fine.
std::string CheckSoundLayer(const SoundLayer& layer);

}  // namespace engine
