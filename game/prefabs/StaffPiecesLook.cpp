/*
 * Gives office objects their renderers and builds the short particle bursts. The two look
 * functions differ in material and shadows, and both return the renderer for further changes.
 * AddBurst sets what the kinds share, then lets the switch fill in or override the rest.
 */
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/prefabs/OfficeMeshes.h"
#include "game/prefabs/StaffPieces.h"

namespace game::staff {

namespace {
// The static is created on the first call and then reused, so all glass shares one material and a
// change to it shows on every pane.
std::shared_ptr<engine::Material> GlassMaterial() {
  static std::shared_ptr<engine::Material> m = engine::Material::Create("Lit/Transparent", engine::Color(0.8f, 0.92f, 0.97f, 0.3f));
  return m;
}
}  // namespace

engine::MeshRenderer* AddStaffLook(engine::GameObject& go, const std::shared_ptr<engine::Mesh>& mesh) {
  auto* r = go.AddComponent<engine::MeshRenderer>();
  r->SetMesh(mesh);
  r->SetSharedMaterial(office::VertexColourMaterial());
  return r;
}

engine::MeshRenderer* AddGlassLook(engine::GameObject& go, const std::shared_ptr<engine::Mesh>& mesh) {
  auto* r = go.AddComponent<engine::MeshRenderer>();
  r->SetMesh(mesh);
  r->SetSharedMaterial(GlassMaterial());
  // Without this, the see-through panes could throw shadows like solid objects.
  r->castShadows = false;
  return r;
}

engine::ParticleSystem* AddBurst(engine::GameObject& go, Burst kind) {
  auto* ps = go.AddComponent<engine::ParticleSystem>();
  ps->looping = false;
  // Off by default so that a burst waits for its cue; the player's rig turns it on for the struck
  // puff, whose copies should play as soon as they appear.
  ps->playOnAwake = false;
  ps->rateOverTime = 0.0f;
  ps->shape = engine::ParticleShape::Sphere;
  switch (kind) {
    case Burst::Glass:
      ps->duration = 0.5f;
      // All 40 glints leave at time 0, below the cap of 48. Some live up to 0.9 s, so they outlast
      // the 0.5 s duration.
      ps->bursts = {{0.0f, 40}};
      ps->startLifetime = {0.4f, 0.9f};
      ps->startSpeed = {1.5f, 4.5f};
      ps->startSize = {0.03f, 0.08f};
      ps->startColor = engine::Color(0.9f, 0.97f, 1.0f, 0.9f);
      ps->startColorAlt = engine::Color(0.7f, 0.88f, 0.95f, 0.8f);
      ps->gravityModifier = 1.0f;
      ps->shapeRadius = 0.3f;
      ps->maxParticles = 48;
      ps->SetSharedMaterial(engine::Material::Create("Particles/Additive", engine::Color::White()));
      break;
    case Burst::Muzzle:
      ps->duration = 0.6f;
      ps->bursts = {{0.0f, 30}};
      ps->startLifetime = {0.3f, 0.8f};
      ps->startSpeed = {1.0f, 3.5f};
      ps->startSize = {0.15f, 0.4f};
      ps->startColor = engine::Color::FromHex(0xffc860);
      ps->startColorAlt = engine::Color(0.55f, 0.55f, 0.55f, 0.8f);
      ps->drag = 2.5f;
      // Replaces the sphere set above, so the flash and smoke leave in one direction instead of
      // all round.
      ps->shape = engine::ParticleShape::Cone;
      ps->shapeAngle = 30.0f;
      ps->shapeRadius = 0.2f;
      ps->maxParticles = 40;
      // Additive blending can only brighten what is behind it, so the grey smoke needs alpha
      // blending.
      ps->SetSharedMaterial(engine::Material::Create("Particles/Alpha", engine::Color::White()));
      break;
    case Burst::Struck:
      ps->duration = 0.3f;
      ps->bursts = {{0.0f, 16}};
      ps->startLifetime = {0.15f, 0.35f};
      ps->startSpeed = {2.0f, 5.0f};
      ps->startSize = {0.05f, 0.12f};
      ps->startColor = engine::Color::FromHex(0xfff7d0);
      ps->startColorAlt = engine::Color::FromHex(0xffffff);
      // The strongest drag of the three kinds, with short lives, keeps the puff close to the point
      // of the strike.
      ps->drag = 3.0f;
      ps->shapeRadius = 0.05f;
      ps->maxParticles = 24;
      ps->SetSharedMaterial(engine::Material::Create("Particles/Additive", engine::Color::White()));
      break;
  }
  return ps;
}

}  // namespace game::staff
