/*
 * Gives one bone of the double its mesh and material; the bone's index also picks the mesh, so
 * that list must follow the rig's bone order.
 */
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/EnemyLooks.h"
#include "game/prefabs/OfficeMeshes.h"

namespace game::player_pieces {

// The double wears the plain office look.
void AddDoubleLook(engine::GameObject& bone, int index) {
  auto* r = bone.AddComponent<engine::MeshRenderer>();
  r->SetMesh(EnemyLookMeshes(GameView::human_head)[static_cast<size_t>(index)]);
  r->SetSharedMaterial(office::VertexColourMaterial());
}

}  // namespace game::player_pieces
