#pragma once
// The level's play time on screen, for testers timing levels: m:ss:t from the start of play,
// yellow from 26 to 34 seconds and red after (the length a level should have). Shown only in
// development builds. Real (unscaled) time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace game {

class TimerLevelDebug : public engine::Component {
  PLIMSETT_COMPONENT(TimerLevelDebug)

 public:
  static constexpr int YELLOW_FROM = 26;  // seconds
  static constexpr int RED_AFTER = 34;

  void OnTimeStart();
  // A lost level keeps its time; a restored one counts on from it.
  void OnGameOver(int loseType);
  void OnRestoreGameTimer();
  float timer() const { return _timer; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnStop();

  engine::Ref<engine::ui::Text> _text;
  double _lastTime = 0.0;  // unscaled seconds
  bool _isStartTimer = false;
  int _minutes = 0;
  int _seconds = 0;
  float _miliseconds = 0.0f;  // tenths of a second
  float _timer = 0.0f;        // seconds
  float _lastTimeLose = 0.0f; // seconds carried over
  bool _subscribed = false;
};

}  // namespace game
