/*
 * Keeps enabled lights in RenderRegistry and picks the sun from that list. Disabling and
 * destruction both remove the light, so the registry is not left with a dead pointer. When several
 * are enabled, list order decides, not intensity.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(Light)

Light::~Light() { RenderRegistry::Remove(this); }

void Light::OnEnable() { RenderRegistry::Add(this); }
void Light::OnDisable() { RenderRegistry::Remove(this); }

Light* Light::sun() {
  for (Light* l : RenderRegistry::lights())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

Vec3 Light::direction() const { return transform()->forward(); }

void Light::VisitFields(FieldVisitor& v) {
  v("color", color);
  v("intensity", intensity);
  v("shadows", shadows);
  v("shadowStrength", shadowStrength);
  v("shadowBias", shadowBias);
  v("shadowNormalBias", shadowNormalBias);
}

}  // namespace engine
