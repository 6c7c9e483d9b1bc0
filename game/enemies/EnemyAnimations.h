#pragma once
// The named parameters through which an office enemy's animator is driven: idle pose, walk,
// punches, throws, hit reactions.

#include "engine/core/Component.h"
#include "game/enemies/AnimationType.h"

namespace game {

class EnemyAnimations : public engine::Component {
  PLIMSETT_COMPONENT(EnemyAnimations)

 public:
  static constexpr const char* IDLE = "Idle";
  static constexpr const char* IDLE_ID = "IdleId";
  static constexpr const char* WALK = "Walk";
  static constexpr const char* PUNCH_LEFT = "Punch_Left";
  static constexpr const char* PUNCH_RIGHT = "Punch_Right";
  static constexpr const char* THROW = "Throw";
  static constexpr const char* HIT_DOUBLE = "HitDouble";
  static constexpr const char* HIT_TRIPLE = "HitTriple";
  static constexpr const char* SWORD_SLASH = "SwordSlash";
  static constexpr const char* SWORD_WALK = "SwordWalk";
  static constexpr const char* RICOCHET_THROW = "RicoshetThrow";

  // The idle pose this enemy shows: the authored type, or the raw id when the type is None.
  int IdlePoseId() const;

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  AnimationType _animationType = AnimationType::None;
  int _animationId = 0;
};

}  // namespace game
