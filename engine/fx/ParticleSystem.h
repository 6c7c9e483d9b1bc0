#pragma once
// Billboard particles: emitted over time and in bursts from a point, sphere or cone, with
// colour and size over their lifetime, gravity, drag, and an optional pull towards a target
// (coins flying to a counter). Each system draws in one call.
//
// Simulation follows scaled time unless useUnscaledTime is set (effects on a paused screen).
// Random choices use the system's own seed, so effects never disturb the game's random
// sequence and a headless run repeats exactly.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/events/Event.h"
#include "engine/fx/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace engine {

class Transform;

enum class ParticleShape { Point, Sphere, Hemisphere, Cone };
enum class ParticleSpace { World, Local };

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
  void VisitFields(FieldVisitor& v) {
    v("time", time);
    v("count", count);
  }
};

class ParticleSystem : public RendererComponent {
  PLIMSETT_COMPONENT(ParticleSystem)

 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // Main.
  float duration = 1.0f;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;         // seconds
  Vec2 startLifetime{1.0f, 1.0f};  // seconds, random between x and y
  Vec2 startSpeed{2.0f, 3.0f};     // metres per second
  Vec2 startSize{0.2f, 0.3f};      // metres across
  Vec2 startRotation{0.0f, 0.0f};  // degrees
  float rotationSpeed = 0.0f;      // degrees per second
  Color startColor = Color::White();
  Color startColorAlt = Color::White();  // each particle picks a colour between the two
  float gravityModifier = 0.0f;          // x 9.81 m/s^2 down
  float drag = 0.0f;                     // fraction of speed lost per second
  int maxParticles = 200;
  ParticleSpace simulationSpace = ParticleSpace::World;
  bool useUnscaledTime = false;
  int randomSeed = 0;  // 0: derived from the object

  // Emission.
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;

  // Shape, around the object's forward (+Z) for cones.
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.1f;  // metres
  float shapeAngle = 25.0f;  // cone half-angle, degrees

  // Over lifetime (t = age / lifetime).
  Gradient colorOverLifetime;
  Curve sizeOverLifetime;

  // Attraction: after attractionDelay seconds of its life a particle steers towards the
  // target at attractionSpeed, turning by attractionStrength m/s^2, and ends on arrival.
  Ref<Transform> attractionTarget;
  float attractionDelay = 0.0f;     // seconds
  float attractionSpeed = 8.0f;     // metres per second
  float attractionStrength = 30.0f; // metres per second per second
  float arrivalRadius = 0.15f;      // metres

  // Raised once per particle that reached the attraction target.
  Event<>& particleArrived() { return _arrived; }

  void Play();
  // Stops emitting; the particles alive live out their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles now (a burst), playing or not.
  void Emit(int count);
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _playing && _emitting; }
  // Playing, or particles still alive.
  bool isAlive() const { return _playing || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  int arrivedCount() const { return _arrivedTotal; }
  // Advances the simulation by `dt` seconds (LateUpdate does this every frame).
  void Simulate(float dt);

  Material* sharedMaterial() const { return _material.get(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This component's own material (copied from the shared one on first use).
  Material* material();

  struct Particle {
    Vec3 position;  // world or local space, as simulationSpace says
    Vec3 velocity;
    Color color;
    float size;
    float rotation;  // degrees
    float age;
    float lifetime;
  };
  const std::vector<Particle>& particles() const { return _particles; }
  // The billboards as drawn, rebuilt by PrepareForRender.
  const Mesh& mesh() const { return *_mesh; }

  void Awake() override;
  void LateUpdate() override;
  void PrepareForRender() override;
  void CollectDraws(DrawCollector& collector) const override;
  void VisitFields(FieldVisitor& v) override;

 private:
  float Random01();
  float RandomRange(const Vec2& range) { return range.x + (range.y - range.x) * Random01(); }
  Vec3 RandomUnitVector();
  void EmitOne();
  void EmitAged(float age, const Vec3& gravity);
  // Advances one particle; false when it ends (old age or arrival).
  bool Step(Particle& p, float dt, const Vec3& gravity, bool attract, const Vec3& targetPos, int& arrivals);

  std::vector<Particle> _particles;
  std::shared_ptr<Mesh> _mesh;
  AssetRef<Material> _material;
  bool _instanced = false;
  Event<> _arrived;
  bool _playing = false;
  bool _emitting = false;
  float _time = 0.0f;  // seconds since Play, delay included
  float _emitCarry = 0.0f;
  bool _inclusiveStart = false;  // the first emitting step also takes bursts at its start
  uint64_t _rng = 0;
  int _arrivedTotal = 0;
  std::vector<uint32_t> _indexPattern;
};

}  // namespace engine

PLIMSETT_ENUM_NAMES(engine::ParticleShape, {engine::ParticleShape::Point, "Point"},
                    {engine::ParticleShape::Sphere, "Sphere"}, {engine::ParticleShape::Hemisphere, "Hemisphere"},
                    {engine::ParticleShape::Cone, "Cone"})
PLIMSETT_ENUM_NAMES(engine::ParticleSpace, {engine::ParticleSpace::World, "World"}, {engine::ParticleSpace::Local, "Local"})
