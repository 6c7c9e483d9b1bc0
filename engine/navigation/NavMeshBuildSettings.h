#pragma once
// How a navigation mesh is baked: the size of the agents that walk on it and the resolution of
// the voxel grid it is made from. A scene sets them under "settings": {"navigation": {...}};
// missing keys keep the defaults below.

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "engine/data/DataError.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.3f;        // metres; walls and obstacles are kept this far from agent centres
  float agentHeight = 1.8f;        // metres; lower ceilings are not walkable
  float agentClimb = 0.4f;         // metres; highest step an agent walks up
  float agentMaxSlope = 45.0f;     // degrees; steeper surfaces are not walkable
  float cellSize = 0.1f;           // metres, horizontal voxel size; finer is slower to bake
  float cellHeight = 0.05f;        // metres, vertical voxel size
  float minRegionArea = 0.5f;      // square metres; smaller isolated patches are dropped
  float mergeRegionArea = 4.0f;    // square metres; smaller regions merge with neighbours
  float maxEdgeLength = 12.0f;     // metres; longer polygon edges are split
  float maxEdgeError = 1.3f;       // cells; how far a simplified border may stray from the voxels
  float detailSampleDistance = 0.6f;  // metres; height detail sampling, 0 = flat polygons
  float detailSampleMaxError = 0.05f; // metres

  // Largest grid a bake accepts (cells along one side): a level that needs more must use a
  // coarser cellSize. Keeps a mistyped cellSize from exhausting memory.
  static constexpr int MAX_GRID_SIDE = 4096;

  void VisitFields(FieldVisitor& v);
  bool operator==(const NavMeshBuildSettings&) const = default;

  // Reads scene settings' "navigation" object (absent = defaults). Faults (wrong types, unknown
  // keys, values out of range) go to `context`; the result keeps defaults where a value was bad.
  static NavMeshBuildSettings FromSceneSettings(const nlohmann::json& sceneSettings, const DataContext& context);
  // Range checks; reports through `context` and returns false on the first bad value set.
  bool Validate(const DataContext& context) const;
};

}  // namespace engine
