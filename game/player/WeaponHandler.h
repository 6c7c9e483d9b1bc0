#pragma once
// Shows the selected weapon in the character's hand: the rigid ("hard") weapon object or the
// floppy ("rubber") one, with the weapon's shape, surface and trail colour. Selecting a
// weapon anywhere in the game swaps it at once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "game/player/WeaponsConfig.h"

namespace engine {
class Material;
class MeshRenderer;
class TrailRenderer;
}  // namespace engine

namespace game {

class HardWeapon;
class RubberWeapon;

class WeaponHandler : public engine::Component {
  PLIMSETT_COMPONENT(WeaponHandler)

 public:
  static constexpr float TRAIL_SECONDS = 0.22f;  // trail life at trailLength 1
  engine::AssetRef<WeaponsConfig> config;
  engine::Ref<HardWeapon> _hardWeapon;
  engine::Ref<RubberWeapon> _rubberWeapon;
  engine::Ref<engine::TrailRenderer> _trail;  // the swing's trail; its own material is tinted

  bool IsHard() const { return _isHard; }
  const std::string& currentId() const { return _currentId; }
  // Shows the weapon with that id; an unknown id keeps the current weapon (and says so).
  void OnChange(const std::string& id);
  void SetMesh(const WeaponShape& mesh, const std::string& material, bool isHard);
  // Debug cycling through the list: stores the next or previous id as the selection.
  void ChangeToNext(bool next);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  std::shared_ptr<engine::Material> SurfaceMaterial(const std::string& preset, bool isHard) const;
  void OnSelectionChanged(const std::string& id) { OnChange(id); }

  std::shared_ptr<engine::Material> hardMaterial;
  std::shared_ptr<engine::Material> notHardMaterial;
  std::shared_ptr<engine::Material> _trailMaterial;
  bool _isHard = true;
  std::string _currentId;
  engine::EventHandle _selectionHandle;
};

}  // namespace game
