/*
 * Dresses the player's rig with what is seen: the camera, the weapon's renderer, its trail and the
 * hit sparks. Each function adds one component to an object the caller has already made, and none
 * depends on another, so their order is free.
 */
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/prefabs/PlayerPieces.h"

namespace game::player_pieces {

engine::Camera* AddCamera(engine::GameObject& go) {
  go.SetTag("MainCamera");
  auto* cam = go.AddComponent<engine::Camera>();
  cam->fieldOfView = 62.0f;
  cam->nearClipPlane = 0.05f;  // the weapon is held close to the eye
  cam->farClipPlane = 200.0f;
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  cam->backgroundColor = engine::Color::FromHex(0xdcd6ca);
  return cam;
}

void AddHardWeaponLook(engine::GameObject& go) { go.AddComponent<engine::MeshRenderer>(); }

engine::TrailRenderer* AddTrail(engine::GameObject& go) {
  auto* trail = go.AddComponent<engine::TrailRenderer>();
  // Trail points live 0.22 s, so a faster swing leaves a longer streak: at 10 m/s, about 2.2 m.
  trail->time = 0.22f;
  trail->startWidth = 0.3f;
  trail->endWidth = 0.02f;
  trail->minVertexDistance = 0.03f;
  trail->SetSharedMaterial(engine::Material::Create("Trail/Additive", engine::Color::White()));
  return trail;
}

void AddHitSparks(engine::GameObject& go) {
  auto* ps = go.AddComponent<engine::ParticleSystem>();
  ps->looping = false;
  ps->playOnAwake = false;
  // With a zero rate and no burst set here, the number of sparks must come from the code that
  // plays them; maxParticles caps it at 64.
  ps->rateOverTime = 0.0f;
  ps->duration = 0.3f;
  ps->startLifetime = {0.15f, 0.35f};
  ps->startSpeed = {2.5f, 6.0f};
  ps->startSize = {0.04f, 0.1f};
  ps->startColor = engine::Color::FromHex(0xfff3b0);
  ps->startColorAlt = engine::Color::FromHex(0xffa640);
  ps->gravityModifier = 0.6f;
  ps->drag = 2.0f;
  ps->maxParticles = 64;
  ps->shape = engine::ParticleShape::Sphere;
  ps->shapeRadius = 0.05f;
  ps->SetSharedMaterial(engine::Material::Create("Particles/Additive", engine::Color::White()));
}

}  // namespace game::player_pieces
