// The player's rig: the character that walks the level (navigation agent, kinematic body,
// trigger volume), the first-person camera on a pivot that tilts for look-downs, and the
// weapon holder with the hard and floppy weapons and the trail.

#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/render/Camera.h"
#include "game/core/PlayerComponent.h"
#include "game/core/PlayerHandler.h"
#include "game/player/CameraHandler.h"
#include "game/player/HardWeapon.h"
#include "game/player/PlayerBodies.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMovement.h"
#include "game/player/RubberWeapon.h"
#include "game/player/SwordMove.h"
#include "game/player/WeaponDamage.h"
#include "game/player/WeaponHandler.h"
#include "game/prefabs/OfficeDimensions.h"
#include "game/prefabs/PlayerPieces.h"
#include "game/prefabs/StaffPieces.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Where the weapon is held, in the camera's space: low on the right, a little ahead.
constexpr Vec3 WEAPON_HOLD{0.2f, -0.42f, 0.45f};

void BuildPlayerRig(GameObject& root) {
  root.AddComponent<PlayerComponent>();
  auto* handler = root.AddComponent<PlayerHandler>();
  player_pieces::AddCharacterBody(root);
  auto* movement = root.AddComponent<PlayerMovement>();
  root.AddComponent<PlayerHealth>();

  GameObject* pivot = GameObject::Create("CameraPivot", root.transform());
  pivot->transform()->SetLocalPosition({0, office::EYE_HEIGHT, 0});
  GameObject* camObject = GameObject::Create("Camera", pivot->transform());
  auto* cam = player_pieces::AddCamera(*camObject);
  auto* camHandler = camObject->AddComponent<CameraHandler>();
  camHandler->playerMovement = movement;
  camHandler->_mainCamera = cam;

  GameObject* holder = GameObject::Create("WeaponHolder", camObject->transform());
  holder->transform()->SetLocalPosition(WEAPON_HOLD);
  auto* weapons = holder->AddComponent<WeaponHandler>();
  weapons->config = engine::AssetDatabase::Load<WeaponsConfig>(WeaponsConfig::ASSET_PATH);
  GameObject* swing = GameObject::Create("Swing", holder->transform());
  swing->AddComponent<SwordMove>();

  GameObject* hard = GameObject::Create("HardWeapon", swing->transform());
  player_pieces::AddHardWeaponLook(*hard);
  player_pieces::AddHardWeaponBody(*hard);
  auto* damage = hard->AddComponent<WeaponDamage>();
  damage->playerMainTrans = root.transform();
  // The spark template stays switched off inside the rig; the weapon plays its own copy.
  GameObject* sparks = GameObject::Create("HitSparks", holder->transform());
  player_pieces::AddHitSparks(*sparks);
  sparks->SetActive(false);
  damage->hitFX = sparks;
  // The puff where the weapon meets something thrown at the player; copied at each strike.
  GameObject* puff = GameObject::Create("StruckPuff", holder->transform());
  staff::AddBurst(*puff, staff::Burst::Struck)->playOnAwake = true;
  puff->SetActive(false);
  damage->hitFlyFX = puff;
  weapons->_hardWeapon = hard->AddComponent<HardWeapon>();

  GameObject* rubber = GameObject::Create("RubberWeapon", swing->transform());
  weapons->_rubberWeapon = rubber->AddComponent<RubberWeapon>();

  GameObject* trailObject = GameObject::Create("Trail", swing->transform());
  trailObject->transform()->SetLocalPosition({0, 0, 0.9f});  // near the tip of a common weapon
  weapons->_trail = player_pieces::AddTrail(*trailObject);

  handler->_weaponHandler = weapons;
  handler->_cameraHandler = camHandler;
  engine::GameObject* doublePoint = player_pieces::BuildDouble(root);
  handler->_camHandler = doublePoint->transform();
  if (auto* fake = doublePoint->GetComponentInParent<FakeBody>(true)) camHandler->doubleRig = fake->_ragdoll.get();
}

}  // namespace

PLIMSETT_REGISTER_PREFAB("PlayerRig", BuildPlayerRig)

}  // namespace game
