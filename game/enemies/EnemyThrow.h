#pragma once
// A throwing enemy's attack (kinds Throw and Ricochet): once its pack is up and the player
// within throwDistance, it throws throwCount objects, throwTime apart, holding the player in
// place meanwhile. A simple throw picks one of throwTemplates; a ricochet throw its ball. Two
// seconds after the last throw the player walks on, unless that ball was struck back (then
// the thrower's knock-out moves the player on).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/Countdown.h"
#include "game/enemies/EnemyType.h"

namespace game {

class EnemyAnimations;
class EnemyBody;
class PlayerMovement;
class ThrowBall;

class EnemyThrow : public engine::Component {
  PLIMSETT_COMPONENT(EnemyThrow)

 public:
  static constexpr float SIMPLE_WIND_UP = 0.5f;    // seconds, scaled, from the throw's start to the release
  static constexpr float RICOCHET_WIND_UP = 0.75f;
  static constexpr float RELEASE_SECONDS = 2.0f;   // scaled, after the last throw

  float throwCount = 2.0f;
  engine::Ref<engine::Transform> spawnPoint;
  std::vector<engine::Ref<engine::GameObject>> throwTemplates;
  engine::Ref<engine::GameObject> ballTemplate;
  float throwTime = 3.0f;       // seconds between throws
  float throwDistance = 10.0f;  // metres: the player must be closer
  engine::Ref<EnemyAnimations> enemyAnimations;

  void OnActivate(EnemyType type);
  bool isActive() const { return _isActive; }
  bool isSimpleThrow() const { return _isSimpleThrow; }
  bool isThrowing() const { return _windUp.running() || _release.running(); }
  int thrown() const { return _thrown; }
  ThrowBall* lastThrown() const { return _last.get(); }

  void Awake() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void StartThrow();
  void Release();
  bool ThrowerDown() const;

  engine::Ref<PlayerMovement> _player;
  engine::Ref<EnemyBody> _body;
  float _timer = 3.0f;  // seconds since the last throw
  bool _isActive = false;
  bool _isSimpleThrow = false;
  Countdown _windUp;   // scaled
  Countdown _release;  // scaled
  engine::Ref<ThrowBall> _last;
  int _thrown = 0;
};

}  // namespace game
