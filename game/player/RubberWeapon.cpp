/*
 * Simulates the floppy weapon as a chain of points and poses one scene object between each pair of
 * neighbours. ShowShape fixes the number and length of the pieces and dresses the objects;
 * LateUpdate then moves the points and places the pieces on them. Both point arrays hold one entry
 * more than there are pieces, so a change of count or length has to be followed by ResetChain.
 * Until a shape has been shown there are no pieces and LateUpdate does nothing.
 */
#include "game/player/RubberWeapon.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/player/WeaponColliders.h"
#include "game/player/SwordMove.h"
#include "game/player/WeaponDamage.h"
#include "game/player/WeaponMeshes.h"

namespace game {

using engine::Vec3;

void RubberWeapon::Start() { IsRubberWeapon = true; }

// Points left from before the weapon was disabled would make the chain whip across to its new
// place.
void RubberWeapon::OnEnable() { ResetChain(); }

void RubberWeapon::ShowShape(const WeaponShape& shape, std::shared_ptr<engine::Material> material) {
  _count = std::clamp(shape.segments, 2, MAX_SEGMENTS);
  // Keeps the total length when the segment count is clamped: 20 segments of 0.05 become 12 pieces
  // of about 0.083, still 1.0 in all.
  _segmentLength = SegmentLength(WeaponShape{shape}) * static_cast<float>(shape.segments) / static_cast<float>(_count);
  WeaponShape cut = shape;
  cut.segments = _count;
  // The full pool is made on the first call, so later shapes with more pieces only need to switch
  // objects on.
  while (static_cast<int>(_segments.size()) < MAX_SEGMENTS) {
    // Pieces live at the root of the scene: their poses come from the chain, not a parent.
    auto* go = engine::GameObject::Create("RubberPiece " + std::to_string(_segments.size()), transform());
    go->AddComponent<engine::MeshRenderer>();
    weapon_colliders::AddPiece(*go);
    auto* damage = go->AddComponent<WeaponDamage>();
    // The pieces spark like the rigid weapon does.
    if (auto* sword = gameObject()->GetComponentInParent<SwordMove>())
      if (auto* rigid = sword->GetComponentInChildren<WeaponDamage>(true); rigid && rigid != damage) damage->hitFX = rigid->hitFX;
    _segments.emplace_back(go);
  }
  // Thin weapons still get a collider radius of at least 0.06.
  const float radius = std::max(0.06f, std::max(shape.headWidth, shape.headThickness) * 0.5f);
  for (int i = 0; i < MAX_SEGMENTS; ++i) {
    engine::GameObject* go = _segments[static_cast<size_t>(i)].get();
    if (!go) continue;
    go->SetActive(i < _count);
    if (i >= _count) continue;
    if (auto* r = go->GetComponent<engine::MeshRenderer>()) {
      r->SetMesh(BuildWeaponSegmentMesh(cut, i));
      r->SetSharedMaterial(material);
    }
    // The grip's piece does not hit: it is inside the hand.
    weapon_colliders::SetPiece(*go, radius, _segmentLength, static_cast<float>(i) * _segmentLength >= shape.handleLength * 0.5f);
  }
  // The old points no longer fit the new count and length.
  ResetChain();
}

void RubberWeapon::ResetChain() {
  _points.assign(static_cast<size_t>(_count) + 1, transform()->position());
  for (int i = 0; i <= _count; ++i)
    _points[static_cast<size_t>(i)] = transform()->TransformPoint(Vec3(0, 0, _segmentLength * static_cast<float>(i)));
  // Equal positions in both arrays mean zero velocity, so the chain starts at rest.
  _previous = _points;
}

// Verlet integration: a point's velocity is not stored but is the difference between its current
// and previous position.
void RubberWeapon::LateUpdate() {
  if (_count <= 0 || _points.size() != static_cast<size_t>(_count) + 1) return;
  const float dt = std::max(engine::Time::deltaTime(), 1e-4f);
  // Makes the damping independent of the frame rate: with 0.86, a 60 Hz frame keeps 0.86 of the
  // velocity and a 30 Hz frame 0.86², about 0.74.
  const float keep = std::pow(damping, dt * 60.0f);
  // At the default stiffness a 60 Hz frame closes 9/60 = 0.15 of the gap to the straight pose. The
  // cap at 1 keeps a long frame from overshooting it.
  const float pull = std::min(1.0f, stiffness * dt);
  const Vec3 base = transform()->position();
  const Vec3 forward = transform()->forward();
  // The first point is pinned to the grip; the loops start at 1 and leave it alone.
  _points[0] = base;
  _previous[0] = base;
  for (int i = 1; i <= _count; ++i) {
    Vec3& p = _points[static_cast<size_t>(i)];
    const Vec3 velocity = (p - _previous[static_cast<size_t>(i)]) * keep;
    // Must come after the velocity is taken and before p moves, or the motion of this frame is
    // lost.
    _previous[static_cast<size_t>(i)] = p;
    p += velocity + Vec3(0, -sag, 0) * dt * dt;
    const Vec3 rest = base + forward * (_segmentLength * static_cast<float>(i));
    p += (rest - p) * pull;
  }
  // Works from the grip outwards, each point measured from its already corrected neighbour, so one
  // pass gives exact lengths. _previous is left alone, so the correction feeds into the next
  // frame's velocity.
  for (int i = 1; i <= _count; ++i) {  // pieces keep their length
    const Vec3 a = _points[static_cast<size_t>(i) - 1];
    Vec3 d = _points[static_cast<size_t>(i)] - a;
    const float len = glm::length(d);
    // Two points that coincide give no direction; the weapon's forward avoids a division by zero.
    d = len > 1e-5f ? d / len : forward;
    _points[static_cast<size_t>(i)] = a + d * _segmentLength;
  }
  const Vec3 up = transform()->up();
  for (int i = 0; i < _count; ++i) {
    engine::GameObject* go = _segments[static_cast<size_t>(i)].get();
    if (!go) continue;
    const Vec3 a = _points[static_cast<size_t>(i)], b = _points[static_cast<size_t>(i) + 1];
    // The piece's origin sits on its inner point with +z towards the outer one, which matches the
    // capsule offset set in SetPiece.
    go->transform()->SetPositionAndRotation(a, engine::LookRotation(b - a, up));
  }
}

void RubberWeapon::VisitFields(engine::FieldVisitor& v) {
  v("stiffness", stiffness);
  v("damping", damping);
  v("sag", sag);
}

PLIMSETT_REGISTER_COMPONENT(RubberWeapon)

}  // namespace game
