/*
 * Carries the player from level to level across scene loads. Start writes or repairs the saved
 * values and, in the start-up scene, begins loading the current level with its activation held
 * back. LoadFirstLevel releases that scene; after that each win raises the saved level count and
 * preloads the next scene, which NextLevel releases. A hit starts a countdown to OnGameLose that
 * Restart and LoadMetaScene stop. The tasks share _asyncLoad, the held load, and CanPlay, which
 * other classes read to know whether the level is being played.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/core/GameManager.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/data/FileRead.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/core/IAdvertisingAdapter.h"
#include "game/core/IFirstGiftSource.h"
#include "game/core/IMetaTutorial.h"
#include "game/core/IStoreCatalog.h"
#include "game/core/LevelScenes.h"
#include "game/core/RemoteInt.h"
#include "game/core/Saves.h"
#include "game/core/StoreUnlock.h"
#include "game/core/StoreCatalogRules.h"
#include "game/services/EventsAnalytics.h"
#include "game/sound/GameSounds.h"
#include "platform/Services.h"
#include "platform/ads/PublisherFacade.h"
#include "platform/analytics/AnalyticsService.h"
#include "game/ui/MoveTutorial.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"

namespace game {

namespace {

constexpr int TARGET_FRAME_RATE = 120;
constexpr int TWEEN_CAPACITY = 1000;
constexpr int SEQUENCE_CAPACITY = 1000;
constexpr float LOSS_DELAY = 3.0f;  // seconds, scaled time, hit -> OnGameLose
// A held load counts as ready from here on: LoadFirstLevelTask stops waiting at 0.9 and then
// allows activation, without asking for 1.
constexpr float LOAD_READY_PROGRESS = 0.9f;

// Applies one remote integer to a saved value; a text that is not an integer keeps the
// saved value, says so, and leaves the other keys to be applied.
void ApplyRemoteInt(const char* key, PrefsInt& value) {
  const std::string text = platform::Services::Analytics().GetRemoteValue(key, std::to_string(value.Value()));
  if (const auto parsed = ParseRemoteInt(text)) {
    value.SetValue(*parsed);
  } else {
    engine::Log::Warning("remote config: {} = '{}' is not an integer; {} stays", key, engine::ShortName(text),
                         value.Value());
  }
}

// Whether a prefab can be made without asking the library to report a missing one.
bool PrefabAvailable(const std::string& name) {
  // With the error code, a file system failure reads as a missing prefab instead of throwing.
  std::error_code ec;
  return engine::PrefabLibrary::HasBuilder(name) ||
         std::filesystem::exists(engine::Application::contentPath() + "/prefabs/" + name + ".json", ec);
}

// The wait is made outside the co_await expression: GCC 12 destroys a capturing temporary
// inside a co_await operand twice.
engine::WaitUntilAwaiter LoadEnded(std::shared_ptr<engine::AsyncOperation> load) {
  // The copy of the shared pointer keeps the operation alive for the whole wait, even when
  // _asyncLoad is reset or given a newer load meanwhile.
  return engine::WaitUntil([load] { return load->isDone(); });
}

IAdvertisingAdapter* FindAdvertisingAdapter() { return engine::FindObjectOfType<IAdvertisingAdapter>(); }

}  // namespace

void GameManager::VisitFields(engine::FieldVisitor& v) {
  v("storePageSettings", _storePageSettings);
  v("settings", _settings);
  v("weaponsConfig", _weaponsConfig);
  v("playerSettings", _playerSettings);
  v("vibrationConfig", _vibrationConfig);
  v("economicConfig", _economicConfig);
  v("metaTutorial", _metaTutorialPrefab);
}

void GameManager::Awake() {
  // A duplicate leaves here, before CanPlay is cleared: one that came with a newly loaded scene
  // would otherwise halt a running level.
  if (!engine::SingletonAwake(this, _instance)) return;
  CanPlay = false;
  platform::Services::Analytics().Initialize();
}

void GameManager::OnEnable() {
  if (Instance() == this) SubscribeGameEvents(true);
}

void GameManager::OnDisable() { SubscribeGameEvents(false); }

void GameManager::SubscribeGameEvents(bool subscribe) {
  GameEvents* events = GameEvents::Instance();
  // The flag lets OnDisable and OnDestroy both ask to unsubscribe: the second call finds nothing
  // to change. Without a hub the flag stays as it was, so a later OnEnable tries again.
  if (!events || subscribe == _subscribedToEvents) return;
  if (subscribe) {
    events->OnGameLose.Subscribe(this, &GameManager::SetPlayLose);
    events->OnNextLevel.Subscribe(this, &GameManager::NextLevel);
    events->OnRestartEvent.Subscribe(this, &GameManager::Restart);
    events->OnWinFinish.Subscribe(this, &GameManager::OnWin);
    events->OnBossWin.Subscribe(this, &GameManager::OnWin);
    events->OnGameStart.Subscribe(this, &GameManager::OnStartGame);
    events->OnPlayerGetHit.Subscribe(this, &GameManager::OnHitPlayer);
  } else {
    events->OnGameLose.Unsubscribe(this, &GameManager::SetPlayLose);
    events->OnNextLevel.Unsubscribe(this, &GameManager::NextLevel);
    events->OnRestartEvent.Unsubscribe(this, &GameManager::Restart);
    events->OnWinFinish.Unsubscribe(this, &GameManager::OnWin);
    events->OnBossWin.Unsubscribe(this, &GameManager::OnWin);
    events->OnGameStart.Unsubscribe(this, &GameManager::OnStartGame);
    events->OnPlayerGetHit.Unsubscribe(this, &GameManager::OnHitPlayer);
  }
  _subscribedToEvents = subscribe;
}

void GameManager::Start() {
  if (Instance() != this) return;
  engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
  {
    // A first start writes a dozen defaults: one flush for all of them, so the store holds
    // all or none of them (and "FirstApplicationStart" only with them).
    engine::PreferenceStore::FlushBatch batch(engine::PreferenceStore::Get());
    if (_vibrationConfig) _vibrationConfig->Init();
    if (Saves::IsFirstApplicationStart()) ApplyFirstStart();
    else ApplyLaterStart();
  }
  engine::SetTweensCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);

  const int activeIndex = engine::SceneManager::Get().activeSceneBuildIndex();
  // Started in a level or in the office, the scene is already there and needs only its panel. In
  // the start-up scene the level is loaded ahead and waits for LoadFirstLevel.
  if (activeIndex != STARTUP_SCENE_INDEX) {
    OpenPanel(static_cast<int>(activeIndex == META_SCENE_INDEX ? PanelId::Meta : PanelId::StartPanel));
  } else if (!_asyncLoad) {
    PreloadLevel(Saves::LevelComplete().Value());
  }

  _remoteConfigHandle =
      platform::Services::Analytics().OnRemoteConfigUpdated().Subscribe([this] { RemoteConfigsUpdatedEvent(); });
}

void GameManager::OnDestroy() {
  SubscribeGameEvents(false);
  // The subscribed lambda holds a plain this pointer, so it has to be taken off before the manager
  // is gone.
  if (_remoteConfigHandle)
    platform::Services::Analytics().OnRemoteConfigUpdated().Unsubscribe(_remoteConfigHandle);
  _remoteConfigHandle = {};
}

void GameManager::ApplyFirstStart() {
  Saves::SelectedStoreItem().SetValue("0");
  Saves::ApplicationVersion().SetValue(engine::Application::version());
  // A missing weapons config, or one that is no gift source, makes the cast null and leaves
  // GiftIndex as it is.
  if (auto* gifts = dynamic_cast<IFirstGiftSource*>(_weaponsConfig.get())) Saves::GiftIndex().SetValue(gifts->GetFirstGift());
  Saves::BossMode().SetValue(static_cast<int>(game::BossMode::Scanner));
}

void GameManager::ApplyLaterStart() {
  if (Saves::BossMode().Value() == 0) Saves::BossMode().SetValue(static_cast<int>(game::BossMode::Scanner));
  if (Saves::GiftIndex().Value().empty() || !GiftIndexNamesAnItem()) PickGift();
  const int level = Saves::LevelComplete().Value();
  // Only a saved 4 is corrected, and only once the level number is past it: at level number 4 it
  // stays, at 5 it is replaced by NextGiftLevelAfter.
  if (Saves::NextGiftLevel().Value() == 4 && LevelNumber(level) >= 5) Saves::NextGiftLevel().SetValue(NextGiftLevelAfter(level));
}

bool GameManager::GiftIndexNamesAnItem() const {
  const auto* catalog = dynamic_cast<const IStoreCatalog*>(_storePageSettings.get());
  if (!catalog) return true;  // no store to check against
  const std::string& gift = Saves::GiftIndex().Value();
  for (const IItemSettings* item : catalog->AllItems())
    if (item && item->Id() == gift) return true;
  // A store update removed the item the gift bar was filling towards: draw a new one.
  engine::Log::Warning("GameManager: the saved gift \"{}\" is no store item any more; drawing a new gift", gift);
  return false;
}

void GameManager::PickGift() {
  auto* catalog = dynamic_cast<IStoreCatalog*>(_storePageSettings.get());
  if (!catalog) return;  // no store in this build: the gift stays as it is
  Saves::GiftIndex().SetValue(store_rules::DrawId(store_rules::LockedItemsForSale(*catalog)));
}

void GameManager::PreloadLevel(int levelComplete) {
  // Replaces whatever load _asyncLoad held. The new scene is held back until LoadFirstLevelTask or
  // NextLevelTask allows its activation.
  _asyncLoad = engine::SceneManager::Get().LoadSceneAsync(SafeLevelSceneIndex(levelComplete));
  _asyncLoad->SetAllowSceneActivation(false);
}

void GameManager::OpenPanel(int id) {
  if (auto* ui = UI::Instance()) ui->Open(id);
  else engine::Log::Warning("GameManager: no panel manager to open panel {}", id);
}

void GameManager::LoadFirstLevel() { engine::RunTask(LoadFirstLevelTask(), engine::DestroyToken(*this)); }

engine::Task GameManager::LoadFirstLevelTask() {
  if (!_asyncLoad) PreloadLevel(Saves::LevelComplete().Value());
  auto load = _asyncLoad;
  if (load->progress() < LOAD_READY_PROGRESS) {
    // Named, not a temporary of the co_await expression (see LoadEnded).
    auto built = engine::WaitUntil([load] { return load->progress() >= LOAD_READY_PROGRESS || load->isDone(); });
    co_await built;
  }
  // The start panel opens without waiting for the activation to finish; NextLevelTask, in
  // contrast, waits for isDone and one more frame.
  load->SetAllowSceneActivation(true);
  OpenPanel(static_cast<int>(PanelId::StartPanel));
  MetaTutorialCheck();
}

void GameManager::MetaTutorialCheck() {
  const int level = Saves::LevelComplete().Value();
  const int metaStart = Saves::MetaStartLevel().Value();
  // A metaStart of 0 turns the tutorial off. Otherwise the count must have reached it and be a
  // multiple of 5: with metaStart 7, counts 7 to 9 fail and 10 is the first to pass, given some
  // hard currency and a MetaTutorial value still at 0.
  if (metaStart == 0 || Saves::MetaTutorial().Value() != 0 || level < metaStart || level % 5 != 0 ||
      Saves::HardCurrency().Value() <= 0)
    return;
  UI* ui = UI::Instance();
  // The overlay is a later addition to the build; without it the movement hint stays.
  if (!ui || _metaTutorialPrefab.empty() || !PrefabAvailable(_metaTutorialPrefab) || _metaTutorial)
    return;
  if (auto* moveTutorial = ui->GetComponentInChildren<MoveTutorial>()) moveTutorial->gameObject()->SetActive(false);
  _metaTutorial = engine::PrefabLibrary::Spawn(_metaTutorialPrefab, ui->transform());
}

// Runs for both OnWinFinish and OnBossWin. The count is raised before it is read because the steps
// after it work with the new value: from 7 it goes to 8, and 8 is reported and preloaded. The
// preload starts during the win pause, so the next scene can load while the panel is waited for
// and shown.
void GameManager::OnWin() {
  _levelWon = true;
  Saves::LevelComplete().Add(1);
  const int level = Saves::LevelComplete().Value();
  platform::Services::Publisher().LevelCompleted(level, true);
  if (auto* analytics = EventsAnalytics::Instance())
    analytics->LevelWin(GameEvents::Instance() ? GameEvents::Instance()->timer : 0.0f);
  const float pause = (_settings ? *_settings : game::GameSettings::Defaults()).UIPauseTimeOnWin();
  engine::StartSequence(*this, ShowPanel(pause, static_cast<int>(PanelId::WinPanel)));
  PreloadLevel(level);
}

engine::Task GameManager::ShowPanel(float time, int panel) {
  co_await engine::Delay(time);
  // Play ends here at the latest. After OnWinFinish, GameEvents has its own one-second switch-off;
  // it has no handler for OnBossWin, so a boss win relies on this line.
  CanPlay = false;
  OpenPanel(panel);
}

void GameManager::NextLevel() { engine::RunTask(NextLevelTask(), engine::DestroyToken(*this)); }

engine::Task GameManager::NextLevelTask() {
  const int level = Saves::LevelComplete().Value();
  bool rateUsDue = false;
  const game::GameSettings& settings = _settings ? *_settings : game::GameSettings::Defaults();
  // The rating panel takes the place of the interstitial: on the level set for it, while RateUs is
  // 0, no ad is asked for and the panel opens once the new level is up.
  if (LevelNumber(level) == settings.LevelShowRateUs()) rateUsDue = Saves::RateUs().Value() == 0;
  if (!rateUsDue)
    if (auto* ads = FindAdvertisingAdapter()) ads->ShowInterstitial();

  // Going on without a preloaded scene (no win came first): load the current level now.
  if (!_asyncLoad) PreloadLevel(level);
  auto load = _asyncLoad;
  // Activation has to be allowed before the wait below, since a scene held back does not finish
  // loading.
  load->SetAllowSceneActivation(true);
  if (!load->isDone()) {
    auto loaded = LoadEnded(load);
    co_await loaded;
  }
  // During the wait a new PreloadLevel may have stored another load here; that one must stay for
  // the next NextLevel.
  if (_asyncLoad == load) _asyncLoad.reset();
  if (load->failed()) engine::Log::Error("GameManager: level scene {} failed to load", load->buildIndex());
  co_await engine::EndOfFrame();
  OpenPanel(static_cast<int>(PanelId::StartPanel));
  MetaTutorialCheck();
  if (rateUsDue) {
    Saves::RateUs().SetValue(1);
    OpenPanel(static_cast<int>(PanelId::RateUs));
  }
}

void GameManager::Restart() { engine::RunTask(RestartTask(), engine::DestroyToken(*this)); }

engine::Task GameManager::RestartTask() {
  // The manager outlives the scene, so a loss countdown left running would raise OnGameLose in the
  // restarted level.
  engine::StopSequence(_lostScreenTimer);
  CanPlay = false;
  auto load = engine::SceneManager::Get().LoadScene(engine::SceneManager::Get().activeSceneBuildIndex());
  if (!load->isDone()) {
    auto loaded = LoadEnded(load);
    co_await loaded;
  }
  OpenPanel(static_cast<int>(PanelId::StartPanel));
}

void GameManager::OnHitPlayer() {
  // A level already won stays won: an enemy that reaches the player during the win's pause
  // (a level won by the debug key, a thrown object still in flight) loses nothing.
  if (_levelWon) return;
  CanPlay = false;
  PlayVibration(VibrationPlace::GetDamageFromEnemy);
  _lostScreenTimer = engine::StartSequence(*this, ShowLoss());
}

// Only the first part of the wait: OnGameLose makes GameEvents::GameLose add its own pause. With a
// UIpauseTimeOnLose of 1, the lose panel opens 4 scaled seconds after the hit.
engine::Task GameManager::ShowLoss() {
  co_await engine::Delay(LOSS_DELAY);
  if (auto* events = GameEvents::Instance()) events->OnGameLose.Raise();
}

void GameManager::SetPlayLose() { PlayLose = true; }

// Without this, hits would stay ignored in every level after the first win.
void GameManager::OnStartGame() { _levelWon = false; }

void GameManager::RemoteConfigsUpdatedEvent() {
  ApplyRemoteInt("meta_start", Saves::MetaStartLevel());
  ApplyRemoteInt("meta_inter", Saves::InterAfterMetaExit());
  engine::Log::Info("remote config update. meta_start : {}, meta_inter : {}", Saves::MetaStartLevel().Value(),
                    Saves::InterAfterMetaExit().Value());
}

engine::Task GameManager::LoadMetaScene() {
  UI* ui = UI::Instance();
  // Checked before the countdown and CanPlay are touched, so in a build without the office the
  // running level goes on unchanged.
  if (!ui || !ui->HasPanel(static_cast<int>(PanelId::Meta))) {
    engine::Log::Warning("GameManager: this build has no office game");
    co_return;
  }
  // A second tap while the office loads (or once it is there) loads nothing more.
  if (_metaLoading || engine::SceneManager::Get().activeSceneBuildIndex() == META_SCENE_INDEX) co_return;
  _metaLoading = true;
  // The level is left for the office: a loss it was counting down to must not follow there.
  engine::StopSequence(_lostScreenTimer);
  CanPlay = false;
  auto load = engine::SceneManager::Get().LoadScene(META_SCENE_INDEX);
  if (!load->isDone()) {
    auto loaded = LoadEnded(load);
    co_await loaded;
  }
  _metaLoading = false;
  OpenPanel(static_cast<int>(PanelId::Meta));
}

void GameManager::LoadGameScene() { engine::RunTask(LoadGameSceneTask(), engine::DestroyToken(*this)); }

engine::Task GameManager::LoadGameSceneTask() {
  if (_metaTutorial) {
    // The overlay gets its OnExit before the reference is cleared and the scene is changed; for
    // one without IMetaTutorial only the reference is cleared.
    if (auto* tutorial = _metaTutorial->GetComponent<IMetaTutorial>()) tutorial->OnExit();
  }
  _metaTutorial.Reset();
  auto load = engine::SceneManager::Get().LoadScene(SafeLevelSceneIndex(Saves::LevelComplete().Value()));
  if (!load->isDone()) {
    auto loaded = LoadEnded(load);
    co_await loaded;
  }
  OpenPanel(static_cast<int>(PanelId::StartPanel));
}

void GameManager::PlayVibration(VibrationPlace place) {
  GameSounds::PlayForVibration(place);  // an occasion that is felt is also heard
  if (_vibrationConfig) _vibrationConfig->Vibrate(place);
}

void GameManager::DebugNextLevel() {
  Saves::LevelComplete().Add(1);
  // Must come before NextLevel, which would otherwise release a load stored earlier for the old
  // count.
  PreloadLevel(Saves::LevelComplete().Value());
  NextLevel();
}

void GameManager::DebugPrevLevel() {
  Saves::LevelComplete().Add(-1);
  engine::SceneManager::Get().LoadScene(SafeLevelSceneIndex(Saves::LevelComplete().Value()));
}

void GameManager::DebugOpenStore() { OpenEveryStoreItem(_storePageSettings.get()); }

PLIMSETT_REGISTER_COMPONENT(GameManager)

}  // namespace game
