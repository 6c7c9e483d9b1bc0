// The player's rig: the character that walks the level, with the first-person camera on a
// pivot that tilts for look-downs.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/render/Camera.h"
#include "game/core/PlayerComponent.h"
#include "game/prefabs/OfficeDimensions.h"

namespace game {
namespace {

using engine::GameObject;

void BuildPlayerRig(GameObject& root) {
  root.AddComponent<PlayerComponent>();
  GameObject* pivot = GameObject::Create("CameraPivot", root.transform());
  pivot->transform()->SetLocalPosition({0, office::EYE_HEIGHT, 0});
  GameObject* camObject = GameObject::Create("Camera", pivot->transform());
  camObject->SetTag("MainCamera");
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->fieldOfView = 62.0f;
  cam->nearClipPlane = 0.05f;  // the weapon is held close to the eye
  cam->farClipPlane = 200.0f;
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  cam->backgroundColor = engine::Color::FromHex(0xdcd6ca);
}

}  // namespace

PLIMSETT_REGISTER_PREFAB("PlayerRig", BuildPlayerRig)

}  // namespace game
