#pragma once
// Owns the navigation mesh of the active scene and moves the agents on it (stage 6 of the
// frame, order 400, after the animators).
//
// A scene loaded through the SceneManager takes the mesh baked ahead of time for it
// (NavMeshFile) when that file was made from the scene's walkable and obstacle boxes and
// settings as they are now; otherwise (no file, a stale or damaged one, logged once per file)
// it is baked in the background: when the scene has been built (before activation) its boxes
// are copied out and Recast runs on a worker thread, one bake at a time, and the scene manager holds the scene's activation
// back until the bake is done. The mesh is taken over when the scene's first agent wakes or,
// at the latest, when the scene activates. With deterministic loading (headless runs, tests)
// activation does not wait for workers: the main thread then joins the bake as the scene
// activates, unless a loading screen holding activation back gave it the time. A scene without
// walkable boxes has no mesh. Scenes made by code call BakeActiveScene().

#include <nlohmann/json_fwd.hpp>

#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBakeInput.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;
class NavMeshData;

class NavigationSystem : public EngineSystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;
  static NavigationSystem* Instance();

  const char* SystemName() const override { return "NavigationSystem"; }
  void OnAnimate() override;
  void OnSceneBuilt(Scene& scene) override;
  // Not before the scene's background bake has finished.
  bool IsReadyToActivate(const Scene& scene) const override { return isBakeDone(scene); }
  void OnSceneActivated(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;
  void OnDumpState(nlohmann::json& state) override;

  // Bakes the active scene now and puts every agent on the new mesh (keeping destinations).
  // False, with the reason logged, when nothing walkable is marked or the bake fails; the
  // agents then have no mesh.
  bool BakeActiveScene();
  // Uses a mesh baked elsewhere (null: no navigation). `owner` is the scene whose unloading
  // drops it (null: kept until replaced).
  void SetNavMesh(std::shared_ptr<NavMeshData> mesh, Scene* owner);
  NavMeshData* navMesh() const { return _mesh.get(); }
  // True once the background bake of a built scene has finished (or it needs none).
  bool isBakeDone(const Scene& scene) const;
  // Built scenes whose bake is still running (a loading screen may wait for 0).
  int bakesInProgress() const;
  // Meshes baked since the system started; a scene that took an earlier mesh or a baked mesh
  // file adds none.
  int bakesStarted() const { return _bakesStarted; }
  size_t agentCount() const { return _agents.size(); }

 private:
  friend class NavMeshAgent;
  struct BakeResult {
    std::shared_ptr<NavMeshData> mesh;
    std::string error;
  };
  struct PendingBake {
    Scene* scene;
    std::string name;
    std::string path;
    int buildIndex;
    std::shared_future<BakeResult> result;
  };

  // Agent side.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool RequestDestination(NavMeshAgent& agent, const Vec3& target);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, const Vec3& position, bool keepDestination);
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
  float ComputeRemaining(const NavMeshAgent& agent) const;
  std::vector<Vec3> PathCorners(const NavMeshAgent& agent) const;

  bool Place(NavMeshAgent& agent, const Vec3& position);
  void RemoveFromCrowd(NavMeshAgent& agent);
  void RebuildCrowd(int minCapacity);
  void PlaceAll();
  void ApplyParameters(NavMeshAgent& agent);
  void WriteBack(NavMeshAgent& agent, float dt);
  void ParkStillAgents(float dt);
  // After the update: what it made of the agents standing still on a path that it ran.
  void RecordStillAgents();
  bool TakePendingBake(const Scene* scene);
  // The scene's baked mesh file when it matches `input`; null (reported once per file) else.
  std::shared_ptr<NavMeshData> TakeBakedFile(const Scene& scene, const NavMeshBakeInput& input);
  void RememberBake(NavMeshBakeInput input, std::shared_future<BakeResult> result);
  void Install(PendingBake& bake);
  bool Matches(const PendingBake& bake, const Scene& scene) const;

  std::shared_ptr<NavMeshData> _mesh;
  Scene* _meshScene = nullptr;
  dtCrowd* _crowd = nullptr;
  int _crowdCapacity = 0;
  float _crowdMaxRadius = 0.0f;
  std::vector<NavMeshAgent*> _agents;  // enabled agents, in the order they were enabled
  std::vector<PendingBake> _pending;   // built scenes awaiting activation, oldest first
  std::shared_future<BakeResult> _lastBake;
  // The last few bakes and what they were made from: a scene built again unchanged (the
  // office between levels, a level played again) takes its mesh from here. Newest last.
  struct RecentBake {
    NavMeshBakeInput input;
    std::shared_future<BakeResult> result;
  };
  std::vector<RecentBake> _recentBakes;
  int _bakesStarted = 0;
  std::set<std::string> _reportedFiles;  // baked mesh files found missing, stale or damaged
  std::vector<unsigned int> _pathScratch;  // polygon references of a path being rewritten
  // The last destination put on the mesh (the same mesh polygon and point until the mesh changes).
  struct SnappedPoint {
    bool valid = false;
    Vec3 target{0, 0, 0};
    Vec3 nearest{0, 0, 0};
    uint64_t ref = 0;
  };
  SnappedPoint _lastSnap;
  std::vector<dtCrowdAgent*> _parked;  // left out of the running update
  std::vector<dtCrowdAgent*> _crowdScratch;
  std::vector<uint32_t> _stillScratch;
};

}  // namespace engine
