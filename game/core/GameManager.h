#pragma once
// Starts the game, decides which scene holds the current level, preloads the next level while
// the win panel is up, switches between the levels and the office scene, handles restart and
// loss, applies the remote configuration and holds the global play flags.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "game/core/EconomicConfig.h"
#include "game/core/GameSettings.h"
#include "game/core/PlayerSettings.h"
#include "game/services/VibrationConfig.h"
#include "game/services/VibrationPlace.h"

namespace game {

class GameManager : public engine::Component {
  PLIMSETT_COMPONENT(GameManager)

 public:
  static GameManager* Instance() { return _instance.get(); }

  // Play is running: walking, enemies, the swing control and the level timer advance.
  static inline bool CanPlay = false;
  // The camera shows the knocked-out view.
  static inline bool PlayerDead = false;
  static inline bool PlayLose = false;
  static inline bool CanPickUpStaff = true;
  static inline int BossMode = 0;

  game::GameSettings* GameSettings() const { return _settings.get(); }
  game::PlayerSettings* PlayerSettings() const { return _playerSettings.get(); }
  game::VibrationConfig* VibrationConfig() const { return _vibrationConfig.get(); }
  game::EconomicConfig* EconomicConfig() const { return _economicConfig.get(); }

  void LoadFirstLevel();
  void NextLevel();
  void Restart();
  void OnWin();
  void OnHitPlayer();
  void SetPlayLose();
  void OnStartGame();
  // Loads the office scene and opens its panel; awaitable.
  engine::Task LoadMetaScene();
  // Back from the office: loads the current level scene and opens the start panel.
  void LoadGameScene();
  void PlayVibration(VibrationPlace place);
  void DebugNextLevel();
  void DebugPrevLevel();
  void DebugOpenStore();
  void RemoteConfigsUpdatedEvent();

  // The pending background load of a level scene, if any (tests, dumps).
  const std::shared_ptr<engine::AsyncOperation>& PendingLoad() const { return _asyncLoad; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task LoadFirstLevelTask();
  engine::Task NextLevelTask();
  engine::Task RestartTask();
  engine::Task LoadGameSceneTask();
  engine::Task ShowPanel(float time, int panel);
  engine::Task ShowLoss();
  void PreloadLevel(int levelComplete);
  void MetaTutorialCheck();
  void PickGift();
  bool GiftIndexNamesAnItem() const;
  void ApplyFirstStart();
  void ApplyLaterStart();
  void OpenPanel(int id);
  void SubscribeGameEvents(bool subscribe);

  engine::AssetRef<engine::AssetBase> _storePageSettings;  // the store's pages (a store catalog)
  engine::AssetRef<game::GameSettings> _settings;
  engine::AssetRef<engine::AssetBase> _weaponsConfig;  // gives the first gift
  engine::AssetRef<game::PlayerSettings> _playerSettings;
  engine::AssetRef<game::VibrationConfig> _vibrationConfig;
  engine::AssetRef<game::EconomicConfig> _economicConfig;
  std::string _metaTutorialPrefab;  // prefab of the office tutorial overlay; empty = none

  std::shared_ptr<engine::AsyncOperation> _asyncLoad;
  engine::TaskHandle _lostScreenTimer;
  engine::Ref<engine::GameObject> _metaTutorial;
  engine::EventHandle _remoteConfigHandle;
  bool _subscribedToEvents = false;
  bool _metaLoading = false;
  bool _levelWon = false;  // from the win until the next level starts

  static inline engine::Ref<GameManager> _instance;
};

}  // namespace game
