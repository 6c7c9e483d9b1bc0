// The camera's moves in the boss finales (the rest is in CameraHandler.cpp). Each is a tween
// of the camera's local position, started and not awaited.

#include "engine/tween/Tween.h"
#include "game/player/CameraHandler.h"

namespace game {

namespace {
constexpr float SLIDE_SECONDS = 1.0f;
constexpr float BACK_SECONDS = 0.5f;
}  // namespace

void CameraHandler::Slide(const engine::Vec3& localOffset, float seconds) {
  engine::DOLocalMove(transform(), localOffset, seconds).SetRelative(true);
}

void CameraHandler::LookAtScanner(engine::Transform* point) {
  _specialPoint = point;
  Slide({0.0f, 0.0f, 2.0f}, SLIDE_SECONDS);
}

void CameraHandler::LookAtPapper(engine::Transform* point) {
  _specialPoint = point;
  Slide({0.0f, 0.0f, 1.0f}, SLIDE_SECONDS);
}

void CameraHandler::LookAtPress(engine::Transform* point) {
  _specialPoint = point;
  Slide({-5.0f, 0.0f, 0.0f}, SLIDE_SECONDS);
}

void CameraHandler::ScannerMoveBack() {
  _specialPoint.Reset();
  Slide({0.0f, 0.0f, -1.0f}, BACK_SECONDS);
}

}  // namespace game
