/*
 * Keeps the weapon in the hand in step with the stored selection. Awake builds the two fallback
 * materials, OnEnable applies the stored id and subscribes to its changes, and OnDisable drops the
 * subscription. An id goes to OnChange, which looks the weapon up in the config table, lets
 * SetMesh switch between the hard and the rubber object, and tints the trail. ChangeToNext writes
 * only the stored selection, so the swap itself comes back through the subscription.
 */
#include "game/player/WeaponHandler.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Saves.h"
#include "game/player/HardWeapon.h"
#include "game/player/RubberWeapon.h"
#include "game/player/WeaponCycling.h"

namespace game {

namespace {
// Surface presets: the shape's vertex colours under a tint, with a faint glow on metal and
// plastic so that they read as shiny under the office light.
std::shared_ptr<engine::Material> Preset(const std::string& name) {
  using engine::Color;
  if (name == "metal") {
    auto m = engine::Material::Create("Lit", Color(0.95f, 0.97f, 1.0f));
    m->SetColor("_EmissionColor", Color(0.12f, 0.12f, 0.14f));
    return m;
  }
  if (name == "plastic") {
    auto m = engine::Material::Create("Lit", Color::White());
    m->SetColor("_EmissionColor", Color(0.07f, 0.07f, 0.07f));
    return m;
  }
  if (name == "wood") return engine::Material::Create("Lit", Color(1.0f, 0.96f, 0.9f));
  return engine::Material::Create("Lit", Color::White());  // rubber and the defaults
}
}  // namespace

void WeaponHandler::Awake() {
  hardMaterial = Preset("metal");
  notHardMaterial = Preset("rubber");
}

void WeaponHandler::OnEnable() {
  PrefsString& selected = Saves::SelectedStoreItem();
  OnChange(selected.Value());
  _selectionHandle = selected.OnChanged.Subscribe([this](const std::string& id) { OnChange(id); });
}

void WeaponHandler::OnDisable() {
  // The subscribed lambda holds a raw this, so it has to go when the component is disabled.
  // Clearing the handle afterwards keeps a second call from unsubscribing again.
  if (_selectionHandle) Saves::SelectedStoreItem().OnChanged.Unsubscribe(_selectionHandle);
  _selectionHandle = {};
}

// A weapon that names no preset shares the material made in Awake for its kind; a named preset
// builds a new material at each call.
std::shared_ptr<engine::Material> WeaponHandler::SurfaceMaterial(const std::string& preset, bool isHard) const {
  if (preset.empty()) return isHard ? hardMaterial : notHardMaterial;
  return Preset(preset);
}

void WeaponHandler::OnChange(const std::string& id) {
  const WeaponsConfig* weapons = config.get();
  const Weapon* w = weapons ? weapons->GetById(id) : nullptr;
  if (!w) {
    // A save naming a weapon the table lacks (an older build's id): keep what is shown.
    engine::Log::Warning("{}: no weapon with id '{}' in the weapons table", gameObject()->path(), id);
    // The table's first weapon stands in only while nothing has been shown yet; with no table, or
    // an empty one, nothing changes.
    if (_currentId.empty() && weapons && !weapons->weapons.empty()) w = &weapons->weapons.front();
    if (!w) return;
  }
  _currentId = w->id;
  SetMesh(w->mesh, w->material, w->isHard);
  if (engine::TrailRenderer* trail = _trail.get()) {
    // Made once, at first use: tint and length go into a clone, so other users of the shared
    // material keep their look.
    if (!_trailMaterial) {
      _trailMaterial = trail->sharedMaterial() ? trail->sharedMaterial()->Clone() : engine::Material::Create("Trail", engine::Color::White());
      trail->SetSharedMaterial(_trailMaterial);
    }
    _trailMaterial->SetColor("_TintColor", w->trailColor);
    _trailMaterial->SetFloat("_Length", w->trailLength);
    // Trail life scales with the length: a trailLength of 1.5 gives 0.22 * 1.5 = 0.33 seconds.
    trail->time = TRAIL_SECONDS * w->trailLength;
    trail->Clear();
  }
}

void WeaponHandler::SetMesh(const WeaponShape& mesh, const std::string& material, bool isHard) {
  _isHard = isHard;
  HardWeapon* hard = _hardWeapon.get();
  RubberWeapon* rubber = _rubberWeapon.get();
  const auto surface = SurfaceMaterial(material, isHard);
  if (isHard) {
    if (rubber) rubber->gameObject()->SetActive(false);
    if (hard) {
      hard->gameObject()->SetActive(true);
      // Taking over the rubber weapon's world pose lets a change from floppy to rigid go on where
      // the old weapon was; the other branch mirrors this.
      if (rubber) hard->transform()->SetPositionAndRotation(rubber->transform()->position(), rubber->transform()->rotation());
      hard->ShowShape(mesh, surface);
    }
  } else {
    if (hard) hard->gameObject()->SetActive(false);
    if (rubber) {
      rubber->gameObject()->SetActive(true);
      if (hard) rubber->transform()->SetPositionAndRotation(hard->transform()->position(), hard->transform()->rotation());
      rubber->ShowShape(mesh, surface);
    }
  }
}

void WeaponHandler::ChangeToNext(bool next) {
  const int n = config ? config->WeaponsCount() : 0;
  if (n <= 0) return;
  Saves::SelectedStoreItem().SetValue(ChangeWeaponId(Saves::SelectedStoreItem().Value(), n, next));
}

void WeaponHandler::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::S)) ChangeToNext(false);
  if (engine::Input::GetKeyDown(engine::KeyCode::D)) ChangeToNext(true);
}

void WeaponHandler::VisitFields(engine::FieldVisitor& v) {
  v("config", config);
  v("_hardWeapon", _hardWeapon);
  v("_rubberWeapon", _rubberWeapon);
  v("_trail", _trail);
}

PLIMSETT_REGISTER_COMPONENT(WeaponHandler)

}  // namespace game
