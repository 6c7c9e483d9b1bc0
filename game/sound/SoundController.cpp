/*
 * Plays sound effects by looking up an occasion's row, checking mute and the repeat interval, and
 * passing clip, volume and pitch to the audio system. Requests come from the GameSounds functions,
 * from subscriptions to saved values, button clicks and game events, and from a check of the
 * weapon swing in each Update. All of them end in Play, which keeps the last play time of each
 * occasion. Awake subscribes to saves and clicks, Start or a later Update to the game events, and
 * OnDestroy undoes both.
 */
#include "game/sound/SoundController.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "game/player/SwordMove.h"
#include "game/sound/GameSounds.h"

namespace game {

namespace {
// At 60 frames a second this means two searches a second rather than one in every frame.
constexpr uint64_t SWORD_LOOKUP_EVERY = 30;  // frames between searches for the weapon while there is none
}

bool GameSounds::Play(SoundPlace place) {
  SoundController* c = SoundController::Instance();
  return c && c->Play(place);
}

bool GameSounds::PlayForVibration(VibrationPlace place) {
  SoundController* c = SoundController::Instance();
  return c && c->PlayForVibration(place);
}

void SoundController::VisitFields(engine::FieldVisitor& v) {
  v("_config", _config);
  v("_swingThreshold", _swingThreshold);
  v("_swingFullStrength", _swingFullStrength);
}

void SoundController::Awake() {
  // A false result means this object is not the instance in use. Returning before the
  // subscriptions keeps a duplicate from playing each sound twice.
  if (!engine::SingletonAwake(this, _instance)) return;
  _soundSettingHandle = Saves::SoundSetting().OnChanged.Subscribe([this](int value) { ApplySoundSetting(value); });
  // The subscription reports only later changes, so the stored setting is applied here once.
  ApplySoundSetting(Saves::SoundSetting().Value());
  // The balances are cached before subscribing. Starting from 0, a first change from 500 to 450
  // would count as a gain.
  _coins = Saves::SoftCurrency().Value();
  _bucks = Saves::HardCurrency().Value();
  _coinsHandle = Saves::SoftCurrency().OnChanged.Subscribe([this](int v) { OnBalance(_coins, v, SoundPlace::CoinCount); });
  _bucksHandle = Saves::HardCurrency().OnChanged.Subscribe([this](int v) { OnBalance(_bucks, v, SoundPlace::BucksCount); });
  _clickHandle = engine::ui::Button::onAnyClick().Subscribe([this](engine::ui::Button&) { Play(SoundPlace::ButtonClick); });
}

void SoundController::Start() { SubscribeGameEvents(); }

void SoundController::OnDestroy() {
  // A duplicate left Awake early and holds no subscriptions, so it has nothing to undo.
  if (_instance.get() != this) return;
  // The callbacks capture this, so they must be removed before the object goes away.
  Saves::SoundSetting().OnChanged.Unsubscribe(_soundSettingHandle);
  Saves::SoftCurrency().OnChanged.Unsubscribe(_coinsHandle);
  Saves::HardCurrency().OnChanged.Unsubscribe(_bucksHandle);
  engine::ui::Button::onAnyClick().Unsubscribe(_clickHandle);
  UnsubscribeGameEvents();
}

void SoundController::ApplySoundSetting(int value) {
  if (auto* audio = engine::AudioSystem::Get()) audio->SetMuted(value <= 0);
}

void SoundController::SubscribeGameEvents() {
  GameEvents* events = GameEvents::Instance();
  // GameEvents may not exist yet, in which case Update tries again. The flag keeps a second call
  // from subscribing the handlers twice.
  if (!events || _subscribedToEvents) return;
  events->OnGameStart.Subscribe(this, &SoundController::OnLevelStart);
  events->OnEnemyDie.Subscribe(this, &SoundController::OnKnockOut);
  events->OnWinFinish.Subscribe(this, &SoundController::OnLevelWin);
  events->OnBossWin.Subscribe(this, &SoundController::OnLevelWin);
  events->OnGameLose.Subscribe(this, &SoundController::OnLevelLose);
  events->OnBossStart.Subscribe(this, &SoundController::OnBossStart);
  _subscribedToEvents = true;
}

void SoundController::UnsubscribeGameEvents() {
  GameEvents* events = GameEvents::Instance();
  if (!events || !_subscribedToEvents) return;
  events->OnGameStart.Unsubscribe(this, &SoundController::OnLevelStart);
  events->OnEnemyDie.Unsubscribe(this, &SoundController::OnKnockOut);
  events->OnWinFinish.Unsubscribe(this, &SoundController::OnLevelWin);
  events->OnBossWin.Unsubscribe(this, &SoundController::OnLevelWin);
  events->OnGameLose.Unsubscribe(this, &SoundController::OnLevelLose);
  events->OnBossStart.Unsubscribe(this, &SoundController::OnBossStart);
  _subscribedToEvents = false;
}

// cached is _coins or _bucks, passed by reference so that one method serves both balances. From
// 100, a change to 103 plays the given sound, a change to 90 plays Spend, and an unchanged value
// is silent.
void SoundController::OnBalance(int& cached, int value, SoundPlace up) {
  // A count-up writes every step: each step ticks (the table keeps them from piling up).
  if (value > cached) Play(up);
  else if (value < cached) Play(SoundPlace::Spend);
  cached = value;
}

void SoundController::Update() {
  if (!_subscribedToEvents) SubscribeGameEvents();
  ListenToSwing();
}

void SoundController::ListenToSwing() {
  // Searches only while no weapon is held in _sword, including after the reference has become
  // empty.
  if (!_sword && engine::Time::frameCount() % SWORD_LOOKUP_EVERY == 0)
    _sword.Reset(engine::FindObjectOfType<SwordMove>());
  SwordMove* sword = _sword.get();
  // The strength keeps its last value after a release: only a held pointer swings.
  const bool swinging = sword && GameManager::CanPlay && engine::Input::GetMouseButton(0);
  const float strength = swinging ? glm::length(sword->DeltaMouse()) : 0.0f;
  const bool above = strength >= _swingThreshold;
  // Sounds only when the strength rises to the threshold, so one long swing makes one whoosh. The
  // strength must drop below it, or the pointer be released, before the next.
  if (above && !_swingAbove) {
    // With the default values, strength 10 gives 0.17, raised to 0.35 so it can be heard; 30 gives
    // 0.5, and 60 or more gives 1. The max() keeps a full strength set below the threshold from
    // being used as the divisor.
    const float loudness = std::clamp(strength / std::max(_swingFullStrength, _swingThreshold), 0.35f, 1.0f);
    Play(SoundPlace::Swing, loudness);
  }
  _swingAbove = above;
}

// A xorshift generator: a non-zero state never becomes zero, while a zero state would stay zero
// forever, so the seed must not be 0. Dividing by 2^31 and subtracting 1 maps the 32-bit state to
// the range -1 to 1.
float SoundController::NextJitter() {
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  return static_cast<float>(_random) / 2147483648.0f - 1.0f;
}

bool SoundController::Play(SoundPlace place, float volumeScale) {
  engine::AudioSystem* audio = engine::AudioSystem::Get();
  const SoundConfig* config = _config.get();
  const SoundSet* row = config ? config->Find(place) : nullptr;
  if (!audio || !row || !row->clip || audio->muted()) return false;
  const double now = engine::Time::unscaledTime();
  // Unscaled time keeps the interval in real seconds when game time is slowed or paused. An
  // occasion that has not played yet has no entry and passes.
  if (auto it = _lastPlayed.find(place); it != _lastPlayed.end() && now - it->second < row->minInterval) return false;
  // A pitchJitter of 0.1 gives a pitch between 0.9 and 1.1.
  const float pitch = 1.0f + row->pitchJitter * NextJitter();
  if (!audio->Play(row->clip.shared(), row->volume * std::clamp(volumeScale, 0.0f, 1.0f), pitch)) return false;
  // Stored only after the audio system accepted the sound, so a failed attempt does not block the
  // next one.
  _lastPlayed[place] = now;
  return true;
}

bool SoundController::PlayForVibration(VibrationPlace place) {
  const SoundConfig* config = _config.get();
  const SoundPlace sound = config ? config->ForVibration(place) : SoundPlace::None;
  // None is stopped here, so a haptic occasion without a sound stays silent even if the table has
  // a row for None.
  return sound != SoundPlace::None && Play(sound);
}

PLIMSETT_REGISTER_COMPONENT(SoundController)

}  // namespace game
