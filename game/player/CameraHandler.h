#pragma once
// The first-person camera's extra moves: looking at special points, dipping to look down at
// marked places, and, once the player is knocked out, keeping the attacker in view.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
class PuppetMaster;
}

namespace game {

class PlayerMovement;

class CameraHandler : public engine::Component {
  PLIMSETT_COMPONENT(CameraHandler)

 public:
  static constexpr float LOOK_DOWN_DEGREES = 35.0f;
  static constexpr float LOOK_DOWN_SECONDS = 0.5f;  // scaled time per tilt and for the hold
  static constexpr float TURN_RATE = 10.0f;
  static constexpr float DEAD_NEAR_CLIP = 0.3f;     // metres

  engine::Ref<PlayerMovement> playerMovement;
  engine::Ref<engine::Camera> _mainCamera;
  // The knocked-out double the camera rides on: once it falls, the camera faces the attacker
  // when the double's bones have their drawn pose for the frame.
  engine::Ref<engine::PuppetMaster> doubleRig;

  void LookAtDwarf(engine::Transform* point);
  // Boss finales (CameraHandlerBoss.cpp): each turns the camera towards `point` and slides it
  // along its own axes.
  void LookAtScanner(engine::Transform* point);
  void LookAtPapper(engine::Transform* point);
  void LookAtPress(engine::Transform* point);
  void ScannerMoveBack();
  void ResetSpecialPoint(bool withReset);
  // Tilts the camera's parent down, holds, and tilts back; tilts of markers passed in quick
  // succession add up and unwind the same way.
  void LookDown(bool isLookDown);
  bool isLookingAtSpecialPoint() const { return static_cast<bool>(_specialPoint); }
  engine::Transform* specialPoint() const { return _specialPoint.get(); }
  int activeTilts() const { return static_cast<int>(_tilts.size()); }

  void Start() override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  struct Tilt {
    float degrees;    // signed total
    float elapsed;    // scaled seconds
    bool thenReturn;  // a look-down that holds and tilts back
    bool holding;
  };
  void EnableCamRotation();
  void FaceKiller();
  void TurnTowards(const engine::Vec3& point, bool withLimit);
  void Slide(const engine::Vec3& localOffset, float seconds);

  engine::Ref<engine::Transform> _specialPoint;
  bool _withLimit = false;
  bool _subscribed = false;
  bool _facesOnPose = false;  // subscribed to the double's pose
  std::vector<Tilt> _tilts;
  float _resetElapsed = -1.0f;  // scaled seconds into a rotation reset; -1 = none
  engine::Quat _resetFrom{1, 0, 0, 0};
};

}  // namespace game
