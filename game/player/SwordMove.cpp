/*
 * Feeds the primary pointer to SwingControl frame by frame and writes the pose it returns to this
 * object's transform. A press that begins on the UI is ignored until it ends. Once the weapon is
 * thrown, Update stops touching the transform, which then belongs to the throw's tweens.
 */
#include "game/player/SwordMove.h"

#include "engine/core/Screen.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/boss/BossComponent.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerSettings.h"
#include "game/player/WeaponHandler.h"

namespace game {

using engine::Input;

void SwordMove::Awake() {
  _weaponHandler = gameObject()->GetComponentInParent<WeaponHandler>();
  if (auto* trail = GetComponentInChildren<engine::TrailRenderer>(true)) _trail = trail->gameObject();
  // With a single touch, a second finger cannot disturb the drag.
  Input::SetMultiTouchEnabled(false);
  _swing.SetScreenWidth(static_cast<float>(engine::Screen::width()));
  _swing.SetOriginalRoll(_originalRotation.z);
  if (auto* boss = engine::FindObjectOfType<BossComponent>(true)) _bossTransform = boss->transform();
}

// Without a GameManager or its settings the defaults of SwingSettings apply. It is called on each
// held frame, so changed settings take effect during a drag.
SwingSettings SwordMove::Settings() const {
  SwingSettings s;
  GameManager* gm = GameManager::Instance();
  const PlayerSettings* p = gm ? gm->PlayerSettings() : nullptr;
  if (!p) return s;
  s.rotationVelocity = p->RotationVelocity();
  s.moveVelocity = p->MoveVelocity();
  s.lerpSpeed = p->LerpSpeed();
  s.movePositionMaxLenght = p->MovePositionMaxLenght();
  s.minDeltaY = p->MinDeltaY();
  s.maxDeltaY = p->MaxDeltaY();
  s.minDeltaX = p->MinDeltaX();
  s.maxDeltaX = p->MaxDeltaX();
  return s;
}

void SwordMove::Update() {
  if (_isThrow) return;
  engine::Transform* t = transform();
  const WeaponPose current{t->localPosition(), t->localRotation()};
  const engine::Vec2 pointer = Input::mousePosition();
  // The press frame only records the starting point; turning begins with the next held frame.
  // Testing for a new press first also lets it decide _pressOnUi afresh.
  if (Input::GetMouseButtonDown(0)) {
    // A press that lands on a button or panel belongs to the UI, for its whole length.
    _pressOnUi = engine::ui::EventSystem::pressStartedOnUI();
    if (!_pressOnUi) _swing.Press(pointer, current);
  } else if (_pressOnUi) {
    // The release of a UI press is used up here, so it does not reach SwingControl.
    if (!Input::GetMouseButton(0)) _pressOnUi = false;
  } else if (Input::GetMouseButton(0)) {
    const WeaponPose next = _swing.Hold(pointer, current, engine::Time::deltaTime(), Settings());
    t->SetLocalPositionAndRotation(next.localPosition, next.localRotation);
  } else if (Input::GetMouseButtonUp(0)) {
    // Sets the swing strength to zero, so a weapon that is let go no longer counts as swinging.
    _swing.Release(current);
  }
}

void SwordMove::VisitFields(engine::FieldVisitor& v) { v("_originalRotation", _originalRotation); }

PLIMSETT_REGISTER_COMPONENT(SwordMove)

}  // namespace game
