#pragma once
// Recast bake: voxelises the walkable boxes, cuts out obstacles, erodes by the agent radius,
// and builds a single-tile Detour mesh. Touches no engine state, so it runs on any thread.

#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBakeInput.h"

namespace engine {

class NavMeshData;

class NavMeshBaker {
 public:
  // The mesh, or null: with `error` empty when there is nothing walkable to bake, with the
  // reason otherwise (settings that give an oversized grid, a Recast step failing).
  static std::shared_ptr<NavMeshData> Bake(const NavMeshBakeInput& input, std::string& error);
  // The same bake up to Detour's packed tile bytes (what a baked mesh file stores); empty
  // when there is no mesh, with `error` as for Bake.
  static std::vector<unsigned char> BakeTileData(const NavMeshBakeInput& input, std::string& error);
};

}  // namespace engine
