#pragma once
// Makes the game's sound effects. One long-lived instance (start-up scene, survives scene
// loads) plays the occasions it is asked for (GameSounds::Play) through the sound table, and
// listens itself to what the game already tells: the level events, haptic occasions, button
// clicks, the coin and bucks balances and the weapon's swing strength. The player's sound
// switch (Saves::SoundSetting, 1 = on) mutes the audio system.

#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "game/core/BossMode.h"
#include "game/sound/SoundConfig.h"

namespace game {

class SwordMove;

class SoundController : public engine::Component {
  PLIMSETT_COMPONENT(SoundController)

 public:
  static SoundController* Instance() { return _instance.get(); }

  bool Play(SoundPlace place, float volumeScale = 1.0f);
  bool PlayForVibration(VibrationPlace place);
  SoundConfig* Config() const { return _config.get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ApplySoundSetting(int value);
  void SubscribeGameEvents();
  void UnsubscribeGameEvents();
  void OnBalance(int& cached, int value, SoundPlace up);
  void OnLevelStart() { Play(SoundPlace::LevelStart); }
  void OnKnockOut() { Play(SoundPlace::KnockOut); }
  void OnLevelWin() { Play(SoundPlace::LevelWin); }
  void OnLevelLose() { Play(SoundPlace::LevelLose); }
  void OnBossStart(BossMode) { Play(SoundPlace::BossStart); }
  void ListenToSwing();
  float NextJitter();  // [-1, 1]

  engine::AssetRef<SoundConfig> _config;
  float _swingThreshold = 10.0f;    // swing strength (DeltaMouse) that makes a whoosh: the hit threshold
  float _swingFullStrength = 60.0f; // strength at which the whoosh is at full volume

  engine::Ref<SwordMove> _sword;
  bool _swingAbove = false;  // the swing strength is at or above the threshold
  int _coins = 0, _bucks = 0;
  uint32_t _random = 0x9E3779B9u;
  std::map<SoundPlace, double> _lastPlayed;  // unscaled seconds
  engine::EventHandle _soundSettingHandle, _coinsHandle, _bucksHandle, _clickHandle;
  bool _subscribedToEvents = false;

  static inline engine::Ref<SoundController> _instance;
};

}  // namespace game
