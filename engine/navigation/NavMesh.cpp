/*
 * Forwards navigation queries to a given mesh or, when none is given, to the mesh of the running
 * NavigationSystem. BakeScene supplies a mesh for a scene, which callers can pass to those
 * queries.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshBakeInput.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

NavMeshData* NavMesh::active() {
  NavigationSystem* system = NavigationSystem::Instance();
  return system ? system->navMesh() : nullptr;
}

bool NavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, const NavMeshData* mesh) {
  // Null always selects the active mesh, so a caller must check a null BakeScene result before
  // passing it on, or the query answers for another scene.
  if (!mesh) mesh = active();
  if (!mesh) {
    hit = NavMeshHit{};
    return false;
  }
  return mesh->SamplePosition(source, hit, maxDistance);
}

bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path, const NavMeshData* mesh) {
  if (!mesh) mesh = active();
  if (!mesh) {
    path.Clear();
    return false;
  }
  return mesh->CalculatePath(source, target, path);
}

std::shared_ptr<NavMeshData> NavMesh::BakeScene(const Scene& scene, std::vector<DataError>& errors) {
  const NavMeshBakeInput input = NavMeshBakeInput::FromScene(scene, &errors);
  if (input.walkables.empty()) return nullptr;
  // The same mesh as a bake gives, read from the scene's up-to-date baked file.
  if (auto baked = NavMeshFile::ReadForScene(scene.path(), input); baked.mesh) return baked.mesh;
  std::string error;
  auto mesh = NavMeshBaker::Bake(input, error);
  // The error is labelled with the scene's path, or its name when it has no path.
  if (!error.empty())
    errors.push_back(DataError{scene.path().empty() ? scene.name() : scene.path(), "", "", "", "navigation mesh: " + error});
  return mesh;
}

}  // namespace engine
