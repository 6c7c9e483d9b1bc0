/*
 * Builds weapon meshes out of boxes, cylinders, cones and spheres, either as one rigid mesh or as
 * one piece of a floppy weapon. Both builders draw the handle themselves and hand a range along
 * the weapon to AddHead, which draws only what belongs to that range. AddHead works in
 * whole-weapon coordinates, so the segment builder shifts its output back to the piece's own
 * origin. SegmentLength sets where one piece ends and the next begins.
 */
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
  // Must be above zero, since positions along the head are divided by it.
  const float L = s.headLength;
  const float w = s.headWidth, t = s.headThickness;
  b.SetColor(s.headColor);
  auto along = [&](float z) { return std::clamp((z - headStart) / L, 0.0f, 1.0f); };  // 0 at the joint, 1 at the tip
  // These fractions tell which end of the head the range touches. Parts that exist once, such as a
  // guard, tip or knot, are added only when a0 is about 0 or a1 about 1; the 0.001 margin absorbs
  // rounding when z0 and z1 come from summed segment lengths.
  const float a0 = along(z0), a1 = along(z1);
  const float mid = (z0 + z1) * 0.5f, len = z1 - z0;
  switch (s.head) {
    case WeaponHead::Blade: {
      // The width follows the middle of the range: a whole blade gets 1 - 0.6 * 0.5 = 0.7 of
      // headWidth, while a piece covering the last quarter gets 1 - 0.6 * 0.875 = 0.475.
      const float taper = 1.0f - 0.6f * (a0 + a1) * 0.5f;
      b.AddBox({0, 0, mid}, {w * taper, t, len});
      if (a1 >= 0.999f) b.AddCone({0, 0, z1}, {0, 0, z1 + w * 0.6f}, w * 0.45f * taper, 4);
      if (a0 <= 0.001f) b.AddBox({0, 0, z0}, {w * 2.2f, t * 2.0f, 0.03f});  // cross-guard
      break;
    }
    case WeaponHead::Bat:
      // One radius per range, taken at its far end, so a floppy bat thickens in steps from piece
      // to piece.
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
      // The comparisons count as 0 or 1: the axis is pulled in by half a width only at the head's
      // own ends, not at the joints between pieces.
      b.AddCapsule({0, 0, z0 + w * 0.5f * (a0 <= 0.001f)}, {0, 0, z1 - w * 0.5f * (a1 >= 0.999f)}, w * 0.5f, 14, 4);
      break;
    case WeaponHead::Umbrella: {
      b.SetColor(s.handleColor);
      b.AddCylinder({0, 0, z0}, {0, 0, z1}, s.handleRadius * 0.5f, 8);
      b.SetColor(s.headColor);
      // The folded canopy: a long cone from just above the joint to near the tip.
      const float base = headStart + L * 0.12f, top = headStart + L * 0.94f;
      if (z0 <= base && z1 >= top) b.AddCone({0, 0, base}, {0, 0, top}, w * 0.5f, 10);
      if (a1 >= 0.999f) b.AddSphere({0, 0, z1}, s.handleRadius * 0.6f, 8, 4);  // ferrule
      break;
    }
    case WeaponHead::Keyboard: {
      b.AddBox({0, 0, mid}, {w, t, len});
      // Rows of key caps on the upper face, in the handle's colour.
      b.SetColor(s.handleColor);
      // The smaller limit wins: with a width of 0.08 and a length of 0.8, 0.016 beats 0.067, so
      // rows stand 0.0208 apart.
      const float key = std::min(w / 5.0f, L / 12.0f);
      for (float z = z0 + key; z + key * 0.5f < z1; z += key * 1.3f)
        for (int column = -1; column <= 1; ++column)
          b.AddBox({column * w * 0.3f, t * 0.5f + key * 0.15f, z}, {w * 0.24f, key * 0.3f, key});
      break;
    }
    case WeaponHead::Plunger:
      b.SetColor(s.handleColor);
      b.AddCylinder({0, 0, z0}, {0, 0, z1 - w * 0.3f * (a1 >= 0.999f)}, s.handleRadius, 10);
      b.SetColor(s.headColor);
      if (a1 >= 0.999f) {
        // The cup is centred where the stick was cut short, 0.3 widths before the tip.
        b.AddSphere({0, 0, z1 - w * 0.3f}, w * 0.5f, 14, 8);
        b.AddCylinder({0, 0, z1 - w * 0.3f}, {0, 0, z1}, w * 0.5f, 14);  // the cup's flat rim
      }
      break;
    case WeaponHead::Swatter:
      b.SetColor(s.handleColor);
      b.AddCylinder({0, 0, z0}, {0, 0, z1 - w * (a1 >= 0.999f)}, s.handleRadius * 0.6f, 8);
      b.SetColor(s.headColor);
      if (a1 >= 0.999f) b.AddBox({0, 0, z1 - w * 0.55f}, {w, t, w * 1.1f});
      break;
    case WeaponHead::Golf:
      b.AddCylinder({0, 0, z0}, {0, 0, z1}, s.handleRadius * 0.6f, 8);
      if (a1 >= 0.999f) b.AddRoundedBox({w * 0.3f, 0, z1 - w * 0.2f}, {w, w * 0.45f, w * 0.45f}, w * 0.15f, 3);
      break;
    case WeaponHead::Paddle:
      b.SetColor(s.handleColor);
      b.AddCylinder({0, 0, z0}, {0, 0, z1 - w * (a1 >= 0.999f)}, s.handleRadius, 10);
      b.SetColor(s.headColor);
      // The axis runs through the thickness, which turns the cylinder into a disc; its centre lies
      // half a width back, so the rim ends exactly at the tip.
      if (a1 >= 0.999f) b.AddCylinder({0, -t * 0.5f, z1 - w * 0.5f}, {0, t * 0.5f, z1 - w * 0.5f}, w * 0.5f, 20);
      break;
    case WeaponHead::Tie: {
      // Narrow at the knot, widest near the end, then a point.
      auto width = [&](float a) { return w * (0.35f + 0.65f * std::min(a / 0.85f, 1.0f)); };
      const float end = a1 >= 0.999f ? z1 - w * 0.4f : z1;
      // A last piece shorter than the 0.4-width point leaves no room for the strip, and the test
      // avoids a box of negative length.
      if (end > z0) b.AddBox({0, 0, (z0 + end) * 0.5f}, {width((a0 + a1) * 0.5f), t, end - z0});
      if (a0 <= 0.001f) b.AddBox({0, 0, z0 + w * 0.15f}, {w * 0.5f, t * 2.5f, w * 0.3f});  // the knot
      if (a1 >= 0.999f) b.AddCone({0, 0, end}, {0, 0, z1}, w * 0.7f, 4);
      break;
    }
    case WeaponHead::Chicken: {
      // Body over the first 60 %, a thin neck, the head and beak at the end.
      auto r = [&](float a) {
        // With a width of 0.08 the body radius peaks at 0.04 for a = 0.3, never falls below
        // 0.0144, and drops to 0.0096 on the neck.
        return a < 0.6f ? std::max(w * 0.18f, w * 0.5f * std::sin(a / 0.6f * 3.14159f)) : w * 0.12f;
      };
      const float headAt = z1 - w * 0.22f;
      const float end = a1 >= 0.999f ? headAt : z1;
      if (end > z0) b.AddCylinder({0, 0, z0}, {0, 0, end}, std::max(r(a0), r(std::min(a1, 0.999f))), 12);
      if (a1 >= 0.999f) {
        b.AddSphere({0, 0, headAt}, w * 0.22f, 12, 8);
        b.SetColor(s.handleColor);
        b.AddCone({w * 0.15f, 0, headAt}, {w * 0.42f, 0, headAt}, w * 0.08f, 6);  // beak
        b.SetColor(s.headColor);
        b.AddBox({0, w * 0.2f, headAt}, {w * 0.04f, w * 0.12f, w * 0.18f});  // comb
      }
      break;
    }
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

// A segment count of zero or less is treated as one piece.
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
    // Set only after the handle is drawn, because the handle's coordinates already start at the
    // piece's origin and would otherwise be shifted twice.
    b.SetTransform(glm::translate(engine::Mat4(1.0f), Vec3(0, 0, -z0)));
    AddHead(b, s, std::max(z0, s.handleLength), z1, s.handleLength);
  }
  return b.Build(fmt::format("weapon_segment_{}", index));
}

}  // namespace game
