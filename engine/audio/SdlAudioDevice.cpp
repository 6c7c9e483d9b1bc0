/*
 * Plays voices through an SDL output stream that SDL's audio thread fills by calling back into the
 * mixer. Open sets up the mixer before it unpauses the device, so the first callback finds it
 * ready. From then on the methods that change the mixer hold the device lock, which keeps the
 * callback out meanwhile.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
constexpr int OUTPUT_RATE = 44100;
constexpr int BUFFER_FRAMES = 512;  // ~12 ms: a hit is heard in the frame it lands
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
  SDL_AudioSpec want{};
  want.freq = OUTPUT_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = BUFFER_FRAMES;
  want.callback = &SdlAudioDevice::Callback;
  // The callback keeps this raw pointer. Moving the unique_ptr out of Open does not move the
  // object, so the pointer holds until the destructor closes the device.
  want.userdata = d.get();
  SDL_AudioSpec have{};
  // The rate may differ (the mixer resamples); the format and layout are ours.
  d->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (d->_device == 0) {
    error = std::string("no audio output: ") + SDL_GetError();
    // The destructor does nothing when _device is 0, so the subsystem started above has to be
    // given back here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  d->_channels = have.channels;
  d->_mixer = std::make_unique<AudioMixer>(have.freq);
  const char* driver = SDL_GetCurrentAudioDriver();
  d->_name = std::string("SDL ") + (driver ? driver : "audio");
  SDL_PauseAudioDevice(d->_device, 0);
  return d;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (_device == 0) return;
  // Closing ends the callbacks before the members are destroyed; otherwise the audio thread could
  // mix with a dead _mixer.
  SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  // A frame is one sample for each channel: 4096 bytes of stereo floats are 4096 / (4 * 2) = 512
  // frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * d->_channels);
  d->_mixer->Mix(reinterpret_cast<float*>(stream), frames, d->_channels);
}

void SdlAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
  // A clip's first play renders it: here, not while the sound card waits for the lock.
  if (clip) clip->samples();
  SDL_LockAudioDevice(_device);
  _mixer->Play(std::move(clip), volume, pitch);
  SDL_UnlockAudioDevice(_device);
}

void SdlAudioDevice::StopAll() {
  SDL_LockAudioDevice(_device);
  _mixer->StopAll();
  SDL_UnlockAudioDevice(_device);
}

// While paused, SDL plays silence without calling back, so the voices keep their positions and go
// on from there.
void SdlAudioDevice::SetPaused(bool paused) { SDL_PauseAudioDevice(_device, paused ? 1 : 0); }

void SdlAudioDevice::SetMasterVolume(float volume) {
  SDL_LockAudioDevice(_device);
  _mixer->SetMasterVolume(volume);
  SDL_UnlockAudioDevice(_device);
}

}  // namespace engine
