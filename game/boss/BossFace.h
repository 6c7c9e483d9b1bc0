#pragma once
// One face of the boss: the face's material, the resting texture and the flashed one.

#include "engine/data/Asset.h"
#include "engine/data/FieldVisitor.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"

namespace game {

struct BossSpecialView {
  engine::AssetRef<engine::Material> faceMaterial;
  engine::AssetRef<engine::Texture> texture1;  // resting
  engine::AssetRef<engine::Texture> texture2;  // flashed

  engine::Material* FaceMaterial() const { return faceMaterial.get(); }
  const std::shared_ptr<engine::Texture>& Texture1() const { return texture1.shared(); }
  const std::shared_ptr<engine::Texture>& Texture2() const { return texture2.shared(); }

  void VisitFields(engine::FieldVisitor& v) {
    v("faceMaterial", faceMaterial);
    v("texture1", texture1);
    v("texture2", texture2);
  }
};

}  // namespace game
