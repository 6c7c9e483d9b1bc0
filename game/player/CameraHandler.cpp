#include "game/player/CameraHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerMovement.h"

namespace game {

using engine::Vec3;

namespace {
float EaseInCubic(float t) { return t * t * t; }
float EaseOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

void CameraHandler::Start() {
  GameManager::PlayerDead = false;
}

// Subscribed for the component's whole life: at the knock-out the camera is moved onto the
// double, which is still hidden at that moment, and a subscription tied to being enabled
// would drop out in the middle of the very event it waits for.
void CameraHandler::Awake() {
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnPlayerGetHit.Subscribe(this, &CameraHandler::EnableCamRotation);
    _subscribed = true;
  }
}

void CameraHandler::OnDestroy() {
  if (_facesOnPose) {
    _facesOnPose = false;
    if (engine::PuppetMaster* rig = doubleRig.get()) rig->posed.Unsubscribe(this, &CameraHandler::FaceKiller);
  }
  if (!_subscribed) return;
  _subscribed = false;
  if (GameEvents* events = GameEvents::Instance()) events->OnPlayerGetHit.Unsubscribe(this, &CameraHandler::EnableCamRotation);
}

void CameraHandler::EnableCamRotation() {
  GameManager::PlayerDead = true;
  if (engine::Camera* cam = _mainCamera.get()) cam->nearClipPlane = DEAD_NEAR_CLIP;
  if (engine::PuppetMaster* rig = doubleRig.get(); rig && !_facesOnPose) {
    rig->posed.Subscribe(this, &CameraHandler::FaceKiller);
    _facesOnPose = true;
  }
}

void CameraHandler::LookAtDwarf(engine::Transform* point) {
  _specialPoint = point;
  _withLimit = true;
}

void CameraHandler::ResetSpecialPoint(bool withReset) {
  _specialPoint.Reset();
  _withLimit = false;
  if (withReset) {
    _resetElapsed = 0.0f;
    _resetFrom = transform()->localRotation();
  }
}

void CameraHandler::LookDown(bool isLookDown) {
  _tilts.push_back(Tilt{isLookDown ? LOOK_DOWN_DEGREES : -LOOK_DOWN_DEGREES, 0.0f, isLookDown, false});
}

void CameraHandler::TurnTowards(const Vec3& point, bool withLimit) {
  Vec3 d = point - transform()->position();
  if (withLimit && d.y <= 0.0f) d.y = 0.0f;
  if (glm::dot(d, d) < 1e-10f) return;
  const float t = std::min(1.0f, engine::Time::deltaTime() * TURN_RATE);
  transform()->SetRotation(glm::slerp(transform()->rotation(), engine::LookRotation(glm::normalize(d)), t));
}

void CameraHandler::Update() {
  const float dt = engine::Time::deltaTime();
  // Tilts of the camera's parent about its own x axis; each adds only its own change, so
  // overlapping tilts sum.
  engine::Transform* pivot = transform()->parent();
  std::vector<Tilt> started;
  for (size_t i = 0; i < _tilts.size();) {
    Tilt& tilt = _tilts[i];
    const float before = std::min(1.0f, tilt.elapsed / LOOK_DOWN_SECONDS);
    tilt.elapsed += dt;
    if (tilt.holding) {
      if (tilt.elapsed >= LOOK_DOWN_SECONDS) {
        started.push_back(Tilt{-tilt.degrees, tilt.elapsed - LOOK_DOWN_SECONDS, false, false});
        _tilts.erase(_tilts.begin() + static_cast<long>(i));
        continue;
      }
      ++i;
      continue;
    }
    const float after = std::min(1.0f, tilt.elapsed / LOOK_DOWN_SECONDS);
    if (pivot) pivot->Rotate(Vec3(tilt.degrees * (EaseInCubic(after) - EaseInCubic(before)), 0.0f, 0.0f), engine::Space::Self);
    if (after >= 1.0f) {
      if (tilt.thenReturn) {
        tilt.holding = true;
        tilt.elapsed -= LOOK_DOWN_SECONDS;
        ++i;
      } else {
        _tilts.erase(_tilts.begin() + static_cast<long>(i));
      }
      continue;
    }
    ++i;
  }
  _tilts.insert(_tilts.end(), started.begin(), started.end());

  if (_resetElapsed >= 0.0f) {
    _resetElapsed += dt;
    const float t = std::min(1.0f, _resetElapsed / 0.5f);
    transform()->SetLocalRotation(glm::slerp(_resetFrom, engine::Quat(1, 0, 0, 0), EaseOutQuad(t)));
    if (t >= 1.0f) _resetElapsed = -1.0f;
  }

  if (engine::Transform* p = _specialPoint.get()) TurnTowards(p->position(), _withLimit);
}

// The knocked-out camera rides on the falling double's head. The ragdoll's mapping moves the
// head onto its limb after every LateUpdate (and puts the animated pose back at the end of the
// frame), so the camera turns once the double is posed: turned before, the mapping would carry
// it off the attacker, as far as the limp body lies from the animated one (down at its own
// legs, say).
void CameraHandler::LateUpdate() {
  if (!_facesOnPose) FaceKiller();
}

void CameraHandler::FaceKiller() {
  PlayerMovement* movement = playerMovement.get();
  if (movement && GameManager::PlayerDead && !movement->EnemyDwarf) {
    transform()->SetLocalPosition(Vec3(0.0f));
    TurnTowards(movement->GetKillerPosition(), false);
  }
}

void CameraHandler::VisitFields(engine::FieldVisitor& v) {
  v("playerMovement", playerMovement);
  v("_mainCamera", _mainCamera);
  v("doubleRig", doubleRig);
}

PLIMSETT_REGISTER_COMPONENT(CameraHandler)

}  // namespace game
