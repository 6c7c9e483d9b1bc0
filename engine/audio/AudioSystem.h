#pragma once
// Sound effects: plays clips on the audio device and records what it played. Windowed runs
// use the sound card (SDL audio) when there is one; headless runs and machines without sound
// use a null device, and the record is the same either way, so tests and --dump-state can
// say what a player would have heard. Sound pauses with the program (Application::isPaused).

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioClip;
class AudioDevice;

class AudioSystem final : public EngineSystem {
 public:
  static constexpr size_t HISTORY = 256;  // the most recent sounds kept in the record

  struct PlayedSound {
    uint64_t frame = 0;
    double time = 0.0;  // scaled seconds
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
  };

  AudioSystem();
  ~AudioSystem() override;
  const char* SystemName() const override { return "AudioSystem"; }
  static AudioSystem* Get();

  // Starts a sound; false (and nothing recorded) when muted or without a playable clip.
  // volume [0, 1]; pitch > 0, 1 = as made.
  bool Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f);
  void StopAll();

  // Muted: every sound stops and new ones are not played (the player's sound switch).
  void SetMuted(bool muted);
  bool muted() const { return _muted; }
  bool paused() const { return _paused; }
  void SetMasterVolume(float volume);

  const std::deque<PlayedSound>& history() const { return _history; }
  // Sounds of that clip played since the start (not bounded like the history).
  int PlayedCount(const std::string& clip) const;
  int totalPlayed() const { return _total; }

  AudioDevice& device() { return *_device; }
  // Replaces the device (tests); null installs the null device.
  void SetDevice(std::unique_ptr<AudioDevice> device);

  void OnBeforeInput() override { FollowApplicationPause(); }
  void OnFrameEnd() override { FollowApplicationPause(); }
  void OnDumpState(nlohmann::json& state) override;

 private:
  void FollowApplicationPause();

  std::unique_ptr<AudioDevice> _device;
  bool _muted = false;
  bool _paused = false;
  float _masterVolume = 0.8f;
  std::deque<PlayedSound> _history;
  std::map<std::string, int> _counts;
  int _total = 0;
};

}  // namespace engine
