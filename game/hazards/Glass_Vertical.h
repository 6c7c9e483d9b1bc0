#pragma once
// A glass pane or glass floor that bursts into flying shards. A pane breaks once, when
// something enters it; a floor (`isFlor`) only when the player falls through it. Shards near
// the break point fly outwards and spin; far ones drop with a growing fall speed, together
// with the mask; after BREAK_SECONDS the shards are hidden.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Glass_Vertical : public engine::Component {
  PLIMSETT_COMPONENT(Glass_Vertical)

 public:
  static constexpr float BREAK_SECONDS = 2.0f;   // scaled time the shards fly
  static constexpr float NEAR_RADIUS = 3.0f;     // metres: shards closer than this fly outwards
  static constexpr float SHARD_SPEED = 10.0f;    // m/s along a shard's direction
  static constexpr float SPIN_RATE = 20.0f;      // x the drawn spin, degrees per second
  static constexpr float FALL_GAIN = 20.0f;      // m/s² the far shards' fall speed grows by

  bool isFlor = false;
  engine::Ref<engine::GameObject> pieces;
  engine::Ref<engine::GameObject> glass;
  engine::Ref<engine::ParticleSystem> GlassFX;
  engine::Ref<engine::GameObject> frameUp;
  engine::Ref<engine::GameObject> mask;
  float gravityFall = 0.0f;  // m/s, keeps falling across breaks
  bool isBrocken = false;

  // The player fell through this floor at `pos`.
  void BreakFlor(const engine::Vec3& pos);
  // The break sequence, with the break point `pos` (world).
  void GlassBreak(const engine::Vec3& pos);
  bool isBreaking() const { return _t >= 0.0f; }
  const std::vector<engine::Ref<engine::Transform>>& shards() const { return piesesList; }
  const std::vector<float>& closeness() const { return distMask; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void StepShards(float dt);

  std::vector<engine::Ref<engine::Transform>> piesesList;  // the shards, children of `pieces`
  std::vector<engine::Vec3> velocityAngular;               // degrees per second, per shard
  std::vector<engine::Vec3> velocity;                      // per shard, appended at each break
  std::vector<float> distMask;                             // [0, 1] per shard, likewise
  float _t = -1.0f;                                        // [0, 1] through the sequence; -1 idle
};

}  // namespace game
