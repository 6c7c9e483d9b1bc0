#pragma once
// Where sound goes: the sound card, or nowhere. Main thread only.

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;
  virtual void Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch) = 0;
  virtual void StopAll() = 0;
  // A paused device holds its voices where they are and plays them on when resumed.
  virtual void SetPaused(bool paused) = 0;
  virtual void SetMasterVolume(float volume) = 0;
};

// Plays nothing (headless runs, machines without sound); the audio system still records
// every sound asked for.
class NullAudioDevice final : public AudioDevice {
 public:
  const char* name() const override { return "null"; }
  void Play(std::shared_ptr<const AudioClip>, float, float) override {}
  void StopAll() override {}
  void SetPaused(bool) override {}
  void SetMasterVolume(float) override {}
};

}  // namespace engine
