#pragma once
// The boss reward panel: the boss's reward in coins, the multiplier bar, the multiplied reward
// for a rewarded video (or free), counted into the coin balance, then the next level. It runs
// whenever its object is enabled; a video closed without reward starts the offer anew.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/tasks/Task.h"
#include "game/core/EconomicConfig.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class FinishBonusView;

class WinBossPanel : public engine::Component {
  PLIMSETT_COMPONENT(WinBossPanel)

 public:
  static constexpr float NEXT_LEVEL_DELAY = 3.0f;  // seconds before the decline button fades in
  static constexpr float FADE_SECONDS = 0.5f;
  static constexpr float COUNT_SECONDS = 0.5f;
  static constexpr float PAUSE_SECONDS = 1.0f;     // after the shown count, and after the pay-out

  // The boss reward for `levelComplete` won levels.
  static int BossCoins(const EconomicConfig& config, int levelComplete);

  engine::AssetRef<EconomicConfig> economicConfig;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::ui::Text> buttonRewardText;
  engine::Ref<engine::ui::Text> freeButtonRewardText;
  engine::Ref<FinishBonusView> bonusView;
  engine::Ref<engine::ui::Button> nextLevelButton;
  engine::Ref<engine::ui::Button> rewardButton;
  engine::Ref<engine::ui::Button> freeRewardButton;
  engine::Ref<engine::GameObject> coinsFX;
  engine::Ref<engine::GameObject> buttonBlock;
  bool _isFree = false;  // the multiplier needs no video

  int coins() const { return _coins; }
  int bonus() const { return _bonus; }
  bool isAction() const { return _isAction; }
  bool isPaying() const { return _paying; }

  void OnNextLevelButtonClick();
  void OnRewardButton();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void SetupAction();
  engine::Task StartAction();
  engine::Task FadeInNextLevel();
  void OnRewardVideo();
  engine::Task PayOut();
  void OnRewardSkip();
  void OnVideoFailed(const std::string& reason);
  void StopWatchingVideo();
  void CancelOffer();
  void OnNextLevel();

  int _bonus = 1;
  int _coins = 0;
  engine::CancellationSource _cts;
  bool _isAction = false;
  bool _wasCancel = false;
  bool _watchingVideo = false;
  bool _paying = false;
  bool _wired = false;
};

}  // namespace game
