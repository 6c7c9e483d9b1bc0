#pragma once
// Everything a bake needs, copied out of a scene on the main thread so that the bake itself
// can run on a worker: the settings and the world-space corners of every marked box.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataError.h"
#include "engine/data/Sha256.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

class Scene;

// Eight corners; bit 0 of the index picks +x, bit 1 +y, bit 2 +z (of the local box).
using NavMeshBox = std::array<Vec3, 8>;

struct NavMeshBakeInput {
  NavMeshBuildSettings settings;
  std::vector<NavMeshBox> walkables;
  std::vector<NavMeshBox> obstacles;
  std::string sourceName;  // scene name, for messages

  // Collects the enabled NavMeshWalkable and NavMeshObstacle boxes of objects that are active
  // (each object and its parents active) among the scene's roots; works on built scenes that
  // are not loaded yet. Settings come from the scene's "navigation" settings; their faults are
  // appended to `errors` (null: logged).
  static NavMeshBakeInput FromScene(const Scene& scene, std::vector<DataError>* errors = nullptr);

  // Same settings, boxes and scene name: the bake would give the same mesh.
  bool operator==(const NavMeshBakeInput&) const = default;

  // Fingerprint of what decides the mesh: settings and boxes (exact bits), not the name. A
  // baked mesh file carries the key of the input it was made from.
  Sha256Digest Key() const;
  // Raised when the bake gives a different mesh for the same input, so that every baked mesh
  // file counts as stale.
  static constexpr uint32_t BAKE_VERSION = 1;

  static NavMeshBox MakeBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size);
};

}  // namespace engine
