/*
 * Breaks a pane or floor into shards and moves them by hand, without rigid bodies. Start lists the
 * shards and draws their spins; GlassBreak swaps the visible parts, computes a direction and a
 * closeness for each shard and sets _t to 0, which makes Update call StepShards until the time is
 * up. The per-shard vectors share one index with piesesList, so that list must keep its order
 * after Start.
 */
#include "game/hazards/Glass_Vertical.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/player/WeaponDamage.h"

namespace game {

using engine::Vec3;

namespace {
void Show(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.get()) go->SetActive(on);
}
void Vibrate(VibrationPlace place) {
  if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(place);
}
}  // namespace

void Glass_Vertical::Start() {
  Show(glass, true);
  Show(pieces, false);
  Show(mask, false);
  piesesList.clear();
  velocityAngular.clear();
  if (engine::GameObject* p = pieces.get()) {
    for (engine::Transform* shard : p->transform()->children()) {
      piesesList.emplace_back(shard);
      // Drawn in the same loop as the shard list, so the two stay index for index.
      velocityAngular.emplace_back(engine::Random::Range(-30.0f, 0.0f), engine::Random::Range(-10.0f, 10.0f),
                                   engine::Random::Range(-10.0f, 10.0f));
    }
  }
}

void Glass_Vertical::OnTriggerEnter(engine::Collider& other) {
  // Floors ignore whatever enters them and break only through BreakFlor.
  if (isFlor || isBrocken) return;
  isBrocken = true;
  const engine::Bounds b = other.bounds();
  // The other object's origin may lie outside its collider, so it is clamped to the bounds: an
  // origin at height 0 with bounds from 1 to 2 gives a break height of 1.
  const Vec3 at = glm::clamp(other.gameObject()->transform()->position(), b.min(), b.max());
  GlassBreak(at);
  if (other.gameObject()->GetComponent<WeaponDamage>()) Vibrate(VibrationPlace::BitWithGlass);
}

void Glass_Vertical::BreakFlor(const Vec3& pos) {
  GlassBreak(pos);
  Vibrate(VibrationPlace::FallDawn);
}

void Glass_Vertical::GlassBreak(const Vec3& pos) {
  engine::Log::Info("{}: breaks at frame {}", gameObject()->path(), engine::Time::frameCount());
  for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
  Show(glass, false);
  Show(pieces, true);
  Show(frameUp, false);
  Show(mask, true);
  // The shards stay where the pane was; the burst plays at the break point.
  if (engine::ParticleSystem* fx = GlassFX.get()) {
    fx->transform()->SetPosition(pos);
    fx->Play();
  }
  // One metre behind the break point along forward, so the shards fan out: one exactly at the
  // break point heads straight forward, others lean away to the sides.
  const Vec3 origin = pos - transform()->forward();
  for (const auto& ref : piesesList) {
    const engine::Transform* shard = ref.get();
    // A missing shard still gets entries, which keeps the indices aligned.
    const Vec3 at = shard ? shard->position() : pos;
    const Vec3 away = at - origin;
    const float len = glm::length(away);
    const Vec3 noise(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                     engine::Random::Range(-1.0f, 1.0f));
    // A unit direction plus up to 0.5 of noise on each axis; the length test avoids dividing by
    // zero.
    velocity.push_back((len > 1e-5f ? away / len : Vec3(0.0f)) + 0.5f * noise);
    // Closeness falls linearly from 1 at the break point to 0 at NEAR_RADIUS: a shard 1.5 m away
    // gets 0.5, one 4 m away is clamped to 0.
    distMask.push_back(std::clamp((NEAR_RADIUS - glm::distance(at, pos)) / NEAR_RADIUS, 0.0f, 1.0f));
  }
  _t = 0.0f;
}

void Glass_Vertical::StepShards(float dt) {
  // Negative means downwards: starting from 0, a step of 0.1 s gives -2 m/s and a fall of 0.2 m.
  gravityFall -= FALL_GAIN * dt;
  const Vec3 fall = engine::VEC3_UP * gravityFall * dt;
  for (size_t i = 0; i < piesesList.size(); ++i) {
    engine::Transform* shard = piesesList[i].get();
    if (!shard) continue;
    // Entries of the first break serve every later one.
    const float near = distMask[i];
    if (near > 0.01f) {
      shard->Translate(velocity[i] * dt * SHARD_SPEED, engine::Space::World);
    } else {
      shard->Translate(fall, engine::Space::World);
    }
    // Spin fades with distance: a drawn 30 degrees becomes 300 degrees per second at closeness
    // 0.5, and a shard at 0 does not turn.
    shard->Rotate(velocityAngular[i] * dt * SPIN_RATE * near, engine::Space::Self);
  }
  if (engine::GameObject* m = mask.get()) m->transform()->Translate(fall, engine::Space::World);
}

void Glass_Vertical::Update() {
  // A keyboard shortcut for trying the effect out; phones have no keyboard.
  if (engine::Input::GetKeyDown(engine::KeyCode::A))
    if (engine::GameObject* p = pieces.get()) GlassBreak(p->transform()->position());
  if (_t < 0.0f) return;
  const float dt = engine::Time::deltaTime();
  StepShards(dt);
  // Counted as a fraction of BREAK_SECONDS, so a step of 0.1 s adds 0.05.
  _t += dt / BREAK_SECONDS;
  if (_t >= 1.0f) {
    _t = -1.0f;
    Show(pieces, false);
  }
}

void Glass_Vertical::VisitFields(engine::FieldVisitor& v) {
  v("isFlor", isFlor);
  v("pieces", pieces);
  v("glass", glass);
  v("GlassFX", GlassFX);
  v("frameUp", frameUp);
  v("mask", mask);
  v("gravityFall", gravityFall);
}

PLIMSETT_REGISTER_COMPONENT(Glass_Vertical)

}  // namespace game
