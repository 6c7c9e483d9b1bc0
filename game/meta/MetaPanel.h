#pragma once
// The office's screen (panel Meta): the close button that leaves the office, the hint that
// asks the player to move until the avatar first does, the ring that fills while the avatar
// stands in a place's buy zone or in the reward chest (full: the purchase starts, or the
// chest's video is offered), and the button that buys an unaffordable place for a video.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"

namespace engine::ui {
class Button;
class Image;
class Joystick;
}  // namespace engine::ui

namespace game {

class MetaController;
class MetaPlace;

class MetaPanel : public engine::Component {
  PLIMSETT_COMPONENT(MetaPanel)

 public:
  static constexpr const char* OPEN_PLACE = "open_meta_place";
  static constexpr const char* META_BONUS_CHEST = "meta_bonus_chest";

  void OnBuyPlace(bool isOn, MetaPlace* metaPlace);
  void OnChest(bool isOn, MetaPlace* metaPlace);
  void OnNoMoney(bool isOn, MetaPlace* metaPlace);

  void CloseMeta();
  void ShowRewardVideo();
  void BuyPlace();
  void BuyPlaceForReward();
  void ShowReward();
  void AddBucks();
  void TurnOffTutorial();

  bool IsTimerRunning() const { return _timer.isRunning(); }
  float FillAmount() const;
  MetaPlace* PlaceInReach() const { return _metaPlace.get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  enum class Action { BuyPlace, ShowReward };

  void StartTimer(Action action, MetaPlace* metaPlace);
  void StopTimer(MetaPlace* metaPlace);
  engine::Task ActionTimer();
  void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
  void SetRewardButtonShown(bool shown);

  engine::Ref<MetaController> _metaController;
  engine::Ref<engine::ui::Button> _closeMetaButton;
  engine::Ref<engine::ui::Button> _openForRewardVideoButton;
  engine::Ref<engine::ui::Image> _fillImage;
  engine::Ref<engine::GameObject> _actionTimer;
  engine::Ref<engine::GameObject> _tutorialMove;
  engine::Ref<engine::ui::Joystick> _joystick;
  engine::Ref<MetaPlace> _metaPlace;
  engine::Ref<MetaPlace> _videoPlace;  // the place the running video would buy
  engine::TaskHandle _timer;
  Action _action = Action::BuyPlace;
  engine::EventHandle _closeHandle, _videoHandle;
};

}  // namespace game
