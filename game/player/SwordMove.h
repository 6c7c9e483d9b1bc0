#pragma once
// The weapon holder before the camera: the user's drag yaws, pitches and shifts the weapon,
// and the drag of the current frame is the swing's strength (DeltaMouse).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/player/SwingControl.h"
#include "game/player/WeaponHitRules.h"

namespace game {

class WeaponHandler;

class SwordMove : public engine::Component {
  PLIMSETT_COMPONENT(SwordMove)

 public:
  engine::Vec3 _originalRotation{0, 0, 0};  // degrees; z is the weapon's fixed roll

  const engine::Vec3& DeltaMouse() const { return _swing.DeltaMouse(); }
  bool IsThrow() const { return _isThrow; }
  bool IsThrowDown() const { return _isThrowDown; }
  // The character reached the boss room: the weapon flies at the boss; the pointer is
  // ignored from now on.
  void ThrowInBoss();
  // The thrown weapon touched the boss: it drops there, and the character walks on.
  void StopThrow();
  WeaponHandler* weaponHandler() const { return _weaponHandler.get(); }
  // The weapon's hit lock, shared by all its colliders (a floppy weapon has several).
  HitLock& hitLock() { return _hitLock; }

  void Awake() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  SwingSettings Settings() const;
  // The weapon on its own from now on: detached, falling, pushed off the boss.
  void DropWeapon();

  SwingControl _swing;
  HitLock _hitLock;
  bool _isThrow = false;
  bool _pressOnUi = false;  // the current press started on UI: no swing until it ends
  engine::Ref<WeaponHandler> _weaponHandler;
  engine::Ref<engine::GameObject> _trail;
  engine::Sequence _boss;  // the throw's flight
  bool _isThrowDown = false;
  engine::Ref<engine::Transform> _bossTransform;
};

}  // namespace game
