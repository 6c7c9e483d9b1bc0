/*
 * Simulates particles on the CPU and turns them into one mesh of camera-facing quads. LateUpdate
 * passes the frame time to Simulate, which moves the living particles through Step, then works out
 * which rate and burst particles were born during the step and adds them through EmitAged and
 * EmitOne. PrepareForRender must run after that and before CollectDraws, which submits the mesh
 * and bounds it built. Everything works on _particles, whose order is not kept.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/DrawCollector.h"
#include "engine/time/Time.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(ParticleSystem)

namespace {

constexpr float GRAVITY = 9.81f;  // metres per second per second

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Built on first use and shared by all systems that fall back to it, so per-system changes must go
// through material(), which clones it.
const std::shared_ptr<Material>& DefaultParticleMaterial() {
  static const std::shared_ptr<Material> m = std::make_shared<Material>("Particles/Alpha");
  return m;
}

}  // namespace

ParticleSystem::ParticleSystem() : _mesh(std::make_shared<Mesh>()) {
  castShadows = false;
  receiveShadows = false;
  _mesh->isDynamic = true;
  _mesh->SetName("Particles");
  _material = AssetRef<Material>(DefaultParticleMaterial());
}

ParticleSystem::~ParticleSystem() = default;

// The first call replaces the shared material with a clone under the same asset path; later calls
// return that clone. SetSharedMaterial clears the flag, so the next call clones again.
Material* ParticleSystem::material() {
  if (!_instanced) {
    const Material* from = _material ? _material.get() : DefaultParticleMaterial().get();
    _material.Set(from->Clone(), _material.path());
    _instanced = true;
  }
  return _material.get();
}

void ParticleSystem::SetSharedMaterial(std::shared_ptr<Material> material) {
  _instanced = false;
  _material = AssetRef<Material>(material ? std::move(material) : DefaultParticleMaterial());
}

float ParticleSystem::Random01() {
  // xorshift64*: small, fast, and private to this system.
  _rng ^= _rng >> 12;
  _rng ^= _rng << 25;
  _rng ^= _rng >> 27;
  const uint64_t r = _rng * 2685821657736338717ull;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

// A uniform height z and a uniform angle cover the sphere evenly, without crowding at the poles.
// The max keeps rounding from putting a negative number under the root.
Vec3 ParticleSystem::RandomUnitVector() {
  const float z = Random01() * 2.0f - 1.0f;
  const float a = Random01() * 2.0f * std::numbers::pi_v<float>;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleSystem::Awake() {
  // Going through uint32_t keeps a negative seed from being sign-extended: -1 becomes 4294967295.
  const uint64_t seed = randomSeed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(randomSeed))
                                        : static_cast<uint64_t>(gameObject()->id().index) * 0x9E3779B97F4A7C15ull;
  // A zero state would stay zero through every shift and multiply, so index 0, whose product is
  // zero, gets the constant instead.
  _rng = seed ? seed : 0x9E3779B97F4A7C15ull;
  if (playOnAwake) Play();
}

// Does nothing while already playing, so it can't restart a running effect. Living particles stay
// and the random sequence continues; only the clock, the fractional carry and the start flag are
// reset.
void ParticleSystem::Play() {
  if (_playing) return;
  _playing = true;
  _emitting = false;
  _time = 0.0f;
  _emitCarry = 0.0f;
  _inclusiveStart = true;
  std::stable_sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  _emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

// Adds one particle at the back of _particles, or nothing when maxParticles is reached. EmitAged
// tells the two apart by the vector's size.
void ParticleSystem::EmitOne() {
  if (static_cast<int>(_particles.size()) >= std::max(0, maxParticles)) return;
  Vec3 position(0.0f), direction(0, 0, 1);
  switch (shape) {
    case ParticleShape::Point: direction = RandomUnitVector(); break;
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      direction = RandomUnitVector();
      if (shape == ParticleShape::Hemisphere && direction.z < 0.0f) direction.z = -direction.z;
      // The cube root spreads positions evenly through the volume: a draw of 0.125 gives half the
      // radius, which encloses an eighth of the sphere.
      position = direction * (shapeRadius * std::cbrt(Random01()));
      break;
    }
    case ParticleShape::Cone: {
      const float a = Random01() * 2.0f * std::numbers::pi_v<float>;
      const float r = std::sqrt(Random01());
      const Vec2 q(r * std::cos(a), r * std::sin(a));
      // The same disc point q sets both position and direction, so particles at the centre go
      // straight and those at the rim lean by the full angle. With 25 degrees and r = 0.5 the lean
      // is about 13 degrees. The clamp keeps the tangent finite.
      const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
      position = Vec3(q.x * shapeRadius, q.y * shapeRadius, 0.0f);
      direction = glm::normalize(Vec3(q.x * spread, q.y * spread, 1.0f));
      break;
    }
  }
  Particle p;
  const float speed = RandomRange(startSpeed);
  if (simulationSpace == ParticleSpace::World) {
    p.position = transform()->TransformPoint(position);
    p.velocity = transform()->TransformDirection(direction) * speed;
  } else {
    p.position = position;
    p.velocity = direction * speed;
  }
  p.color = Color::Lerp(startColor, startColorAlt, Random01());
  p.size = RandomRange(startSize);
  p.rotation = RandomRange(startRotation);
  p.age = 0.0f;
  // The floor keeps age / lifetime in PrepareForRender from dividing by zero.
  p.lifetime = std::max(1e-3f, RandomRange(startLifetime));
  _particles.push_back(p);
}

void ParticleSystem::LateUpdate() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;

  // Particles alive before this step move first; the ones born during it start with the
  // age they would have by its end, so coarse steps give the same effect as fine ones.
  Vec3 gravity(0.0f, -GRAVITY * gravityModifier, 0.0f);
  // Local particles store local velocities, so gravity is turned into that space to keep pulling
  // down in the world.
  if (simulationSpace == ParticleSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
  Transform* target = attractionTarget.get();
  Vec3 targetPos(0.0f);
  if (target) {
    targetPos = target->position();
    if (simulationSpace == ParticleSpace::Local) targetPos = transform()->InverseTransformPoint(targetPos);
  }
  int arrivals = 0;
  // A finished particle is overwritten by the last one, and i stays put so that the moved particle
  // still gets its step.
  for (size_t i = 0; i < _particles.size();) {
    if (Step(_particles[i], dt, gravity, target != nullptr, targetPos, arrivals)) {
      ++i;
    } else {
      _particles[i] = _particles.back();
      _particles.pop_back();
    }
  }

  if (_playing) {
    const float before = _time - startDelay;
    _time += dt;
    const float now = _time - startDelay;
    if (now >= 0.0f) {
      const float cycle = std::max(duration, 1e-3f);
      // Clips the step to the emitting period. With a delay of 0.5, _time at 0.4 and dt = 0.2,
      // before is -0.1 and now is 0.1, so only 0.1 s emits.
      const float from = std::max(before, 0.0f);
      const float to = looping ? now : std::min(now, cycle);
      _emitting = looping || from < cycle;
      if (to > from || _inclusiveStart) {
        if (rateOverTime > 0.0f) {
          const float carry = _emitCarry;
          _emitCarry += rateOverTime * std::max(0.0f, to - from);
          // The k-th particle is born when the running count passes k.
          const int n = static_cast<int>(std::floor(_emitCarry + 1e-4f));
          // With rate 10, carry 0.5 and a step from 1.0 to 1.25, the count reaches 3 and the
          // particles get ages 0.2, 0.1 and 0.
          for (int k = 1; k <= n; ++k) EmitAged(now - (from + (static_cast<float>(k) - carry) / rateOverTime), gravity);
          _emitCarry -= static_cast<float>(n);
        }
        // Bursts whose time in some cycle falls in (before, to]; time 0 counts on the first step.
        const bool inclusive = _inclusiveStart;
        _inclusiveStart = false;
        const auto firstCycle = static_cast<long long>(std::floor(from / cycle));
        const auto lastCycle = looping ? static_cast<long long>(std::floor(now / cycle)) : 0;
        // A long step can span several cycles, so each one is checked. With a cycle of 1 and a
        // burst at 0.2, a step from 0.9 to 1.3 fires it at 1.2 with age 0.1.
        for (long long k = firstCycle; k <= lastCycle; ++k)
          for (const ParticleBurst& b : bursts) {
            if (b.time > cycle) continue;
            const float at = static_cast<float>(k) * cycle + b.time;
            // Excluding the step's start makes a burst on the border of two steps fire once, in
            // the earlier one.
            const bool after = inclusive ? at >= from : at > before;
            if (after && at <= to)
              for (int c = 0; c < b.count; ++c) EmitAged(now - at, gravity);
          }
      }
      if (!looping && now >= cycle) _emitting = false;
    }
  }
  // A one-shot system counts as playing until its last particle is gone; a looping one plays until
  // Stop.
  if (_playing && !looping && !_emitting && _time - startDelay >= duration && _particles.empty()) _playing = false;
  _arrivedTotal += arrivals;
  // Raised after the particle loop, so a handler may call Emit or Clear without disturbing the
  // iteration, and arrivedCount() already includes the whole step.
  for (int i = 0; i < arrivals; ++i) _arrived.Raise();
}

bool ParticleSystem::Step(Particle& p, float dt, const Vec3& gravity, bool attract, const Vec3& targetPos, int& arrivals) {
  p.age += dt;
  if (p.age >= p.lifetime) return false;
  p.velocity += gravity * dt;
  // Without the floor, drag 5 and dt 0.3 would give a factor of -0.5 and reverse the particle
  // instead of stopping it.
  if (drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
  if (attract && p.age >= attractionDelay) {
    const Vec3 to = targetPos - p.position;
    const float d = glm::length(to);
    if (d <= arrivalRadius) {
      ++arrivals;
      return false;
    }
    p.velocity = MoveTowards(p.velocity, to / d * attractionSpeed, attractionStrength * dt);
    // Catches fast particles that would jump over the arrival radius: at 8 m/s and dt 0.05 a
    // particle moves 0.4 m, so a target 0.3 m away counts as reached.
    if (glm::length(p.velocity) * dt >= d) {  // would pass through it this step
      ++arrivals;
      return false;
    }
  }
  p.position += p.velocity * dt;
  p.rotation += rotationSpeed * dt;
  return true;
}

// Emits one particle and moves it ahead by the time since its birth. Gravity must already be in
// simulation space; drag and attraction first act in the next Step.
void ParticleSystem::EmitAged(float age, const Vec3& gravity) {
  const size_t before = _particles.size();
  EmitOne();
  if (_particles.size() == before || age <= 0.0f) return;
  Particle& p = _particles.back();
  // Born and expired within the same step, so it is never shown.
  if (age >= p.lifetime) {
    _particles.pop_back();
    return;
  }
  p.age = age;
  p.position += p.velocity * age + gravity * (0.5f * age * age);
  p.velocity += gravity * age;
  p.rotation += rotationSpeed * age;
}

void ParticleSystem::PrepareForRender() {
  const size_t n = _particles.size();
  if (n == 0) {
    _worldBounds = Aabb{};
    // Empties the mesh once; on later empty frames the indices are already gone and no change is
    // marked.
    if (!_mesh->indices.empty()) {
      _mesh->vertices.clear();
      _mesh->indices.clear();
      _mesh->MarkChanged(Aabb{});
    }
    return;
  }
  const bool local = simulationSpace == ParticleSpace::Local;
  const Mat4 toWorld = local ? transform()->localToWorldMatrix() : Mat4(1.0f);
  auto& verts = _mesh->vertices;
  verts.resize(n * 4);
  Aabb bounds;
  bool first = true;
  static constexpr Vec2 CORNERS[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  static constexpr Vec2 UVS[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (size_t i = 0; i < n; ++i) {
    const Particle& p = _particles[i];
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const uint32_t color = PackColor(Multiply(p.color, colorOverLifetime.Evaluate(t)));
    const float half = 0.5f * p.size * std::max(0.0f, sizeOverLifetime.Evaluate(t));
    // Vertices are in world space for both simulation spaces, which is why CollectDraws passes an
    // identity matrix.
    const Vec3 center = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
    const float c = std::cos(glm::radians(p.rotation)), s = std::sin(glm::radians(p.rotation));
    for (int k = 0; k < 4; ++k) {
      const Vec2 o = CORNERS[k] * half;
      MeshVertex& v = verts[i * 4 + static_cast<size_t>(k)];
      // All four corners sit at the centre; the rotated offset travels in the normal for the quad
      // to be spread in view space.
      v.position = center;
      v.normal = Vec3(o.x * c - o.y * s, o.x * s + o.y * c, 0.0f);  // view-space corner offset
      v.uv = UVS[k];
      v.color = color;
    }
    // Half the diagonal of a square is about 1.414 times half its side, so 1.42 covers any
    // rotation.
    const Aabb b = Aabb::FromCenterExtents(center, Vec3(half * 1.42f));
    if (first) bounds = b;
    bounds.Encapsulate(b.min);
    bounds.Encapsulate(b.max);
    first = false;
  }
  // The pattern only grows and is reused between frames. Dividing before multiplying gives the
  // first vertex of the next quad: 12 indices mean two quads, so base is 8.
  while (_indexPattern.size() < n * 6) {
    const auto base = static_cast<uint32_t>(_indexPattern.size() / 6 * 4);
    for (uint32_t idx : {0u, 1u, 2u, 0u, 2u, 3u}) _indexPattern.push_back(base + idx);
  }
  _mesh->indices.assign(_indexPattern.begin(), _indexPattern.begin() + static_cast<std::ptrdiff_t>(n * 6));
  _mesh->MarkChanged(bounds);
  _worldBounds = bounds;
}

void ParticleSystem::CollectDraws(DrawCollector& collector) const {
  if (_particles.empty()) return;
  const Material* m = _material ? _material.get() : DefaultParticleMaterial().get();
  collector.Add(*this, _mesh.get(), m, Mat4(1.0f), _worldBounds);
}

// These names are the keys in data files, so renaming one breaks existing data. Runtime state such
// as the clock and the particles is left out.
void ParticleSystem::VisitFields(FieldVisitor& v) {
  v("duration", duration);
  v("looping", looping);
  v("playOnAwake", playOnAwake);
  v("startDelay", startDelay);
  v("startLifetime", startLifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("startRotation", startRotation);
  v("rotationSpeed", rotationSpeed);
  v("startColor", startColor);
  v("startColorAlt", startColorAlt);
  v("gravityModifier", gravityModifier);
  v("drag", drag);
  v("maxParticles", maxParticles);
  v("simulationSpace", simulationSpace);
  v("useUnscaledTime", useUnscaledTime);
  v("randomSeed", randomSeed);
  v("rateOverTime", rateOverTime);
  v("bursts", bursts);
  v("shape", shape);
  v("shapeRadius", shapeRadius);
  v("shapeAngle", shapeAngle);
  v("colorOverLifetime", colorOverLifetime);
  v("sizeOverLifetime", sizeOverLifetime);
  v("attractionTarget", attractionTarget);
  v("attractionDelay", attractionDelay);
  v("attractionSpeed", attractionSpeed);
  v("attractionStrength", attractionStrength);
  v("arrivalRadius", arrivalRadius);
  v("material", _material);
  v("sortingOrder", sortingOrder);
}

}  // namespace engine
