#pragma once
// The directional light of a scene (the sun). Its forward is the way the light travels.
// Shadows need both the light's own setting and the quality switch
// (QualitySettings::SetShadows), which turns every shadow off at run time.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
  PLIMSETT_COMPONENT(Light)

 public:
  ~Light() override;

  Color color{1.0f, 0.97f, 0.92f, 1.0f};
  float intensity = 0.65f;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.65f;    // [0, 1]: how much light a shadow takes away
  float shadowBias = 0.0015f;      // shadow map depth units
  float shadowNormalBias = 0.03f;  // metres along the surface normal

  // The light the scene is lit by: the first enabled one; null when there is none.
  static Light* sun();

  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine

PLIMSETT_ENUM_NAMES(engine::LightShadows, {engine::LightShadows::None, "None"}, {engine::LightShadows::Hard, "Hard"},
                    {engine::LightShadows::Soft, "Soft"})
