/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between world, viewport and screen in both directions. pixelRect is the base: aspect
 * comes from it, the projection uses aspect, and the screen conversions apply its offset and size
 * around the viewport ones. Enabling puts the camera in RenderRegistry, whose list main searches;
 * disabling and destruction take it out.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(Camera)

Camera::~Camera() { RenderRegistry::Remove(this); }

void Camera::OnEnable() { RenderRegistry::Add(this); }
void Camera::OnDisable() { RenderRegistry::Remove(this); }

Camera* Camera::main() {
  Camera* lowest = nullptr;
  for (Camera* c : RenderRegistry::cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    // The strict comparison keeps the camera that comes first in the list when depths are equal.
    if (!lowest || c->depth < lowest->depth) lowest = c;
  }
  return lowest;
}

const std::vector<Camera*>& Camera::allCameras() { return RenderRegistry::cameras(); }

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // At least one pixel each way, so aspect and ScreenToWorldPoint have a nonzero divisor. On a
  // 1920x1080 screen, rect {0.5, 0, 0.5, 1} gives x 960, width 960 and height 1080.
  return Rect{rect.x * w, rect.y * h, std::max(1.0f, rect.width * w), std::max(1.0f, rect.height * h)};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.width / r.height;
}

Mat4 Camera::worldToCameraMatrix() const {
  const Mat4 rotation = glm::mat4_cast(glm::conjugate(transform()->rotation()));
  // glm::translate multiplies on the right, so the position is subtracted before the inverse
  // rotation applies. The transform's scale takes no part.
  const Mat4 toLocal = glm::translate(rotation, -transform()->position());
  // Camera space here is left-handed with +Z forward; GL looks down -Z.
  return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * toLocal;
}

Mat4 Camera::projectionMatrix() const {
  const float n = std::max(nearClipPlane, 1e-4f);
  // Far must stay beyond near or the depth terms divide by zero: near 0.3 with far 0.1 gives far
  // 0.301.
  const float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize;
    const float w = h * aspect();
    return glm::ortho(-w, w, -h, h, n, f);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f)), aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.0f);
  // In perspective, w is zero for points level with the eye and negative behind it, where x and y
  // come out mirrored; callers tell by a negative z.
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const float distance = glm::dot(world - transform()->position(), transform()->forward());
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 v = WorldToViewportPoint(world);
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const float nx = viewport.x * 2.0f - 1.0f;
  const float ny = viewport.y * 2.0f - 1.0f;
  Vec3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z};
  } else {
    // Half the view height at one metre: 60 degrees gives 0.577, so the top edge at z = 10 lies
    // 5.77 m above the axis.
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    local = {nx * t * aspect() * viewport.z, ny * t * viewport.z, viewport.z};
  }
  return transform()->position() + transform()->rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Rect r = pixelRect();
  return ViewportToWorldPoint({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) return Ray(nearPoint, transform()->forward());
  return Ray(nearPoint, nearPoint - transform()->position());
}

void Camera::VisitFields(FieldVisitor& v) {
  v("fieldOfView", fieldOfView);
  v("nearClipPlane", nearClipPlane);
  v("farClipPlane", farClipPlane);
  v("clearFlags", clearFlags);
  v("backgroundColor", backgroundColor);
  v("depth", depth);
  v("cullingMask", cullingMask);
  v("orthographic", orthographic);
  v("orthographicSize", orthographicSize);
  // Rect travels as a Vec4 and is copied back afterwards, so a visitor that writes fields changes
  // it too.
  Vec4 r{rect.x, rect.y, rect.width, rect.height};
  v("rect", r);
  rect = Rect{r.x, r.y, r.z, r.w};
}

}  // namespace engine
