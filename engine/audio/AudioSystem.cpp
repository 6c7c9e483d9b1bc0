/*
 * Passes requests to play sounds on to one device and keeps a record of those accepted. The device
 * is replaced by a silent one when none is available, so the other methods use it without a null
 * check. Volume and pause state are kept here as well, so that a new device can take them over.
 */
#include "engine/audio/AudioSystem.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

PLIMSETT_REGISTER_SYSTEM(AudioSystem, 700)

AudioSystem::AudioSystem() {
  // Headless runs must sound the same on every machine: none at all.
  if (!Application::isHeadless()) {
    std::string error;
    if (auto sdl = SdlAudioDevice::Open(error)) {
      Log::Info("audio: {}", sdl->name());
      _device = std::move(sdl);
    } else {
      Log::Warning("audio: {}; playing without sound", error);
    }
  }
  if (!_device) _device = std::make_unique<NullAudioDevice>();
  _device->SetMasterVolume(_masterVolume);
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Get() {
  Engine* e = Engine::TryGet();
  return e ? e->GetSystem<AudioSystem>() : nullptr;
}

// Returns true for an accepted request, even when the device is the silent one. Refused requests,
// including those made while muted, leave no trace in the history or counts.
bool AudioSystem::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
  if (_muted || !clip || !clip->playable() || !(volume > 0.0f) || !(pitch > 0.0f)) return false;
  // The name is read here, before the clip is moved into the device call below.
  PlayedSound p{Time::frameCount(), Time::time(), clip->name(), volume, pitch};
  _history.push_back(p);
  // Only the history is capped; the counts and the total keep growing.
  if (_history.size() > HISTORY) _history.pop_front();
  ++_counts[p.clip];
  ++_total;
  _device->Play(std::move(clip), volume, pitch);
  return true;
}

void AudioSystem::StopAll() { _device->StopAll(); }

void AudioSystem::SetMuted(bool muted) {
  if (muted == _muted) return;
  _muted = muted;
  if (muted) _device->StopAll();
}

void AudioSystem::SetMasterVolume(float volume) {
  _masterVolume = volume;
  _device->SetMasterVolume(volume);
}

int AudioSystem::PlayedCount(const std::string& clip) const {
  auto it = _counts.find(clip);
  return it == _counts.end() ? 0 : it->second;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  _device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
  _device->SetMasterVolume(_masterVolume);
  // A device swapped in during a pause must start out paused, as FollowApplicationPause acts only
  // on a change.
  _device->SetPaused(_paused);
}

// Compares with the last state seen, so calling it repeatedly reaches the device and the log only
// when the pause flips.
void AudioSystem::FollowApplicationPause() {
  const bool paused = Application::isPaused();
  if (paused == _paused) return;
  _paused = paused;
  _device->SetPaused(paused);
  Log::Info("audio: {}", paused ? "paused" : "playing again");
}

void AudioSystem::OnDumpState(nlohmann::json& state) {
  nlohmann::json& a = state["audio"];
  a["device"] = _device->name();
  a["muted"] = _muted;
  a["paused"] = _paused;
  a["total"] = _total;
  a["played"] = nlohmann::json::object();
  for (const auto& [clip, count] : _counts) a["played"][clip] = count;
}

}  // namespace engine
