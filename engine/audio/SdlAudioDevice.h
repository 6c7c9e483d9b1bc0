#pragma once
// The sound card through SDL2's audio: a callback on SDL's audio thread mixes the voices;
// the main thread hands it new voices under the device lock (a few microseconds).

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  // Null with `error` set when SDL has no audio output here.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  ~SdlAudioDevice() override;

  const char* name() const override { return _name.c_str(); }
  void Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch) override;
  void StopAll() override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override;

 private:
  SdlAudioDevice() = default;
  static void Callback(void* self, unsigned char* stream, int bytes);

  uint32_t _device = 0;
  int _channels = 2;
  std::unique_ptr<AudioMixer> _mixer;
  std::string _name;
};

}  // namespace engine
