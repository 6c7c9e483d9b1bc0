/*
 * Gives an object its visible part: a renderer with a mesh looked up by name and one of two shared
 * materials.
 */
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/prefabs/OfficeMeshes.h"
#include "game/prefabs/OfficePieces.h"

namespace game::office {

engine::MeshRenderer* AddLook(engine::GameObject& go, const char* mesh, bool castShadows, bool lit) {
  auto* r = go.AddComponent<engine::MeshRenderer>();
  r->SetMesh(engine::MeshLibrary::Get(mesh));
  r->SetSharedMaterial(lit ? VertexColourMaterial() : UnlitVertexColourMaterial());
  r->castShadows = castShadows;
  // Without lighting, received shadows would make no sense either.
  if (!lit) r->receiveShadows = false;
  return r;
}

}  // namespace game::office
