#pragma once
// A view into the world. Cameras draw in order of `depth`; one with a higher depth and
// clearFlags Depth (or Nothing) is an overlay camera drawn on top of the others.
//
// Screen points are pixels with the origin at the bottom-left (as Input reports them); the
// z of a screen point is the distance in metres along the camera's forward.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  PLIMSETT_COMPONENT(Camera)

 public:
  ~Camera() override;

  float fieldOfView = 60.0f;     // vertical, degrees
  float nearClipPlane = 0.3f;    // metres
  float farClipPlane = 1000.0f;  // metres
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;
  int cullingMask = -1;  // bit per layer
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height, metres
  Rect rect{0, 0, 1, 1};          // part of the screen, [0, 1] from the bottom-left

  // The enabled camera tagged "MainCamera", else the enabled camera of lowest depth; null
  // when there is none.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  // Pixels of the screen this camera draws to.
  Rect pixelRect() const;
  float aspect() const;

  // GL conventions: view space looks down -Z, clip depth in [-1, 1].
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;  // [0, 1] across the camera's rect
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Ray ScreenPointToRay(const Vec2& screen) const;
  Ray ScreenPointToRay(const Vec3& screen) const { return ScreenPointToRay(Vec2(screen)); }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine

PLIMSETT_ENUM_NAMES(engine::CameraClearFlags, {engine::CameraClearFlags::Skybox, "Skybox"},
                    {engine::CameraClearFlags::SolidColor, "SolidColor"}, {engine::CameraClearFlags::Depth, "Depth"},
                    {engine::CameraClearFlags::Nothing, "Nothing"})
