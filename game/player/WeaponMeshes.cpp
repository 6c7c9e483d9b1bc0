#include "game/player/WeaponMeshes.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/render/MeshBuilder.h"

namespace game {

using engine::MeshBuilder;
using engine::Vec3;

namespace {

// The head between z0 and z1 (metres along the weapon), for the part of it that lies there.
void AddHead(MeshBuilder& b, const WeaponShape& s, float z0, float z1, float headStart) {
  const float L = s.headLength;
  const float w = s.headWidth, t = s.headThickness;
  b.SetColor(s.headColor);
  auto along = [&](float z) { return std::clamp((z - headStart) / L, 0.0f, 1.0f); };  // 0 at the joint, 1 at the tip
  const float a0 = along(z0), a1 = along(z1);
  const float mid = (z0 + z1) * 0.5f, len = z1 - z0;
  switch (s.head) {
    case WeaponHead::Blade: {
      const float taper = 1.0f - 0.6f * (a0 + a1) * 0.5f;
      b.AddBox({0, 0, mid}, {w * taper, t, len});
      if (a1 >= 0.999f) b.AddCone({0, 0, z1}, {0, 0, z1 + w * 0.6f}, w * 0.45f * taper, 4);
      if (a0 <= 0.001f) b.AddBox({0, 0, z0}, {w * 2.2f, t * 2.0f, 0.03f});  // cross-guard
      break;
    }
    case WeaponHead::Bat:
      b.AddCylinder({0, 0, z0}, {0, 0, z1}, s.handleRadius + (w * 0.5f - s.handleRadius) * a1, 14);
      break;
    case WeaponHead::Hammer:
      b.SetColor(s.handleColor);
      b.AddCylinder({0, 0, z0}, {0, 0, z1}, s.handleRadius, 10);
      b.SetColor(s.headColor);
      if (a1 >= 0.999f) b.AddBox({0, 0, z1 - w * 0.5f}, {w * 0.8f, L, w});
      break;
    case WeaponHead::Axe:
      b.SetColor(s.handleColor);
      b.AddCylinder({0, 0, z0}, {0, 0, z1}, s.handleRadius, 10);
      b.SetColor(s.headColor);
      if (a1 >= 0.999f) b.AddBox({w * 0.5f, 0, z1 - w * 0.5f}, {w, t, w * 1.1f});
      break;
    case WeaponHead::Pipe:
    case WeaponHead::Noodle:
      b.AddCylinder({0, 0, z0}, {0, 0, z1}, w * 0.5f, 12);
      break;
    case WeaponHead::Fish: {
      // An oval body, fattest at 40 %, with a fin at the tip.
      auto r = [&](float a) { return std::max(0.01f, w * 0.5f * std::sin(std::min(a, 0.92f) / 0.92f * 3.14159f)); };
      b.AddCylinder({0, 0, z0}, {0, 0, z1}, std::max(r(a0), r(a1)), 12);
      if (a1 >= 0.999f) b.AddBox({0, 0, z1 + w * 0.2f}, {w * 1.1f, t * 0.6f, w * 0.45f});
      break;
    }
    case WeaponHead::Loaf:
      b.AddCapsule({0, 0, z0 + w * 0.5f * (a0 <= 0.001f)}, {0, 0, z1 - w * 0.5f * (a1 >= 0.999f)}, w * 0.5f, 14, 4);
      break;
  }
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildWeaponMesh(const WeaponShape& s) {
  MeshBuilder b;
  b.SetColor(s.handleColor);
  b.AddCylinder({0, 0, 0}, {0, 0, s.handleLength}, s.handleRadius, 12);
  b.AddSphere({0, 0, 0}, s.handleRadius * 1.3f, 10, 6);  // pommel
  AddHead(b, s, s.handleLength, s.totalLength(), s.handleLength);
  return b.Build("weapon");
}

float SegmentLength(const WeaponShape& s) { return s.totalLength() / static_cast<float>(std::max(1, s.segments)); }

std::shared_ptr<engine::Mesh> BuildWeaponSegmentMesh(const WeaponShape& s, int index) {
  const float seg = SegmentLength(s);
  const float z0 = seg * static_cast<float>(index), z1 = z0 + seg;
  MeshBuilder b;
  if (z0 < s.handleLength) {
    b.SetColor(s.handleColor);
    b.AddCylinder({0, 0, 0}, {0, 0, std::min(z1, s.handleLength) - z0}, s.handleRadius, 12);
  }
  if (z1 > s.handleLength) {
    b.SetTransform(glm::translate(engine::Mat4(1.0f), Vec3(0, 0, -z0)));
    AddHead(b, s, std::max(z0, s.handleLength), z1, s.handleLength);
  }
  return b.Build(fmt::format("weapon_segment_{}", index));
}

}  // namespace game
