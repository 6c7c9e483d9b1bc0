// Navigation costs: baking the mesh of a 60 m office corridor with 40 obstacles (desks,
// pillars, plants, water coolers), loading the same mesh from its baked file instead (what a
// scene load does when the file is up to date: key of the input, checksum, tile checks,
// Detour set-up), and one engine frame with 20 agents walking it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBakeInput.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/navigation/NavigationSystem.h"

using namespace engine;

namespace {

constexpr float CORRIDOR_LENGTH = 60.0f;  // metres along z
constexpr float CORRIDOR_WIDTH = 8.0f;    // metres along x
constexpr int OBSTACLES = 40;

struct Box {
  Vec3 center;  // bottom centre
  Vec3 size;
  float yaw;
};

// Obstacles in a fixed, office-like layout: every 1.5 m a desk, pillar, plant or water cooler,
// alternating sides, some turned.
std::vector<Box> CorridorObstacles() {
  std::vector<Box> boxes;
  const Vec3 kinds[] = {{1.6f, 0.75f, 0.8f}, {0.6f, 3.0f, 0.6f}, {0.5f, 1.2f, 0.5f}, {0.4f, 1.1f, 0.4f}};
  for (int i = 0; i < OBSTACLES; ++i) {
    const Vec3 size = kinds[i % 4];
    // Even i goes to negative x, odd i to positive, and every third one sits nearer the middle: i
    // = 0, 1, 2, 3 give -1.2, 2.6, -2.6, 1.2.
    const float side = (i % 2 == 0 ? -1.0f : 1.0f) * (i % 3 == 0 ? 1.2f : 2.6f);
    // Runs from z = -28.5 for i = 0 to 28.05 for i = 39, inside the floor's ends at -30 and 30.
    // More obstacles or a wider spacing would run off the floor.
    const float z = -CORRIDOR_LENGTH * 0.5f + 1.5f + static_cast<float>(i) * 1.45f;
    boxes.push_back(Box{{side, 0.0f, z}, size, static_cast<float>((i * 37) % 90)});
  }
  return boxes;
}

NavMeshBakeInput CorridorInput() {
  NavMeshBakeInput input;
  input.sourceName = "corridor";
  // Centred 0.1 below zero and 0.2 thick, so the walking surface lies at y = 0, where the
  // obstacles' bottoms are.
  input.walkables.push_back(NavMeshBakeInput::MakeBox(Mat4(1.0f), {0, -0.1f, 0}, {CORRIDOR_WIDTH, 0.2f, CORRIDOR_LENGTH}));
  for (const Box& b : CorridorObstacles()) {
    // The turn applies first and the move second, so each box spins about its own vertical axis.
    // The other order would swing it around the corridor's origin.
    const Mat4 m = glm::translate(Mat4(1.0f), b.center) * glm::mat4_cast(AngleAxis(b.yaw, VEC3_UP));
    // Box centres are local and b.center is on the floor, hence the lift by half the height: 0.375
    // for the 0.75 m desk.
    input.obstacles.push_back(NavMeshBakeInput::MakeBox(m, {0, b.size.y * 0.5f, 0}, b.size));
  }
  return input;
}

void BM_BakeOfficeCorridor(benchmark::State& state) {
  const NavMeshBakeInput input = CorridorInput();
  int polygons = 0;
  for (auto _ : state) {
    std::string error;
    auto mesh = NavMeshBaker::Bake(input, error);
    if (!mesh) state.SkipWithError(error.c_str());
    // SkipWithError does not leave the loop body, so this line still runs after a failed bake and
    // has to cope with a null mesh.
    polygons = mesh ? mesh->polygonCount() : 0;
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BakeOfficeCorridor)->Unit(benchmark::kMillisecond);

void BM_LoadBakedOfficeCorridor(benchmark::State& state) {
  const NavMeshBakeInput input = CorridorInput();
  std::string error;
  const std::vector<unsigned char> tile = NavMeshBaker::BakeTileData(input, error);
  // Baking and encoding happen once, before the timed loop, and the bytes stay in memory: the loop
  // times Decode without any disk access.
  const std::vector<unsigned char> encoded = NavMeshFile::Encode(input.Key(), tile);
  const std::string bytes(encoded.begin(), encoded.end());
  int polygons = 0;
  for (auto _ : state) {
    const NavMeshFile::ReadResult read = NavMeshFile::Decode(bytes, input);
    if (!read.mesh) state.SkipWithError(read.message.c_str());
    polygons = read.mesh ? read.mesh->polygonCount() : 0;
    benchmark::DoNotOptimize(read.mesh);
  }
  state.counters["polygons"] = polygons;
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadBakedOfficeCorridor)->Unit(benchmark::kMicrosecond);

// Builds the same corridor as CorridorInput, but from scene objects in a running engine. _agents
// and _goals are parallel: entry i of _goals is the z that agent i is heading for.
class CorridorWorld {
 public:
  explicit CorridorWorld(int agentCount) {
    _dataDir = (std::filesystem::temp_directory_path() / "plimsett-bench-navigation").string();
    std::filesystem::create_directories(_dataDir);
    Log::SetStderrLevel(LogLevel::Error);
    EngineConfig config;
    config.dataDir = _dataDir;
    _engine = std::make_unique<Engine>(config);

    auto* floor = GameObject::Create("Floor");
    auto* w = floor->AddComponent<NavMeshWalkable>();
    w->size = {CORRIDOR_WIDTH, 0.2f, CORRIDOR_LENGTH};
    w->center = {0, -0.1f, 0};
    for (const Box& b : CorridorObstacles()) {
      auto* go = GameObject::Create("Obstacle");
      go->transform()->SetPositionAndRotation(b.center, AngleAxis(b.yaw, VEC3_UP));
      auto* o = go->AddComponent<NavMeshObstacle>();
      o->size = b.size;
      o->center = {0, b.size.y * 0.5f, 0};
    }
    // The floor and obstacles must exist by now, as the bake works on the scene as it stands. The
    // walkers are added afterwards.
    _engine->GetSystem<NavigationSystem>()->BakeActiveScene();
    for (int i = 0; i < agentCount; ++i) {
      auto* go = GameObject::Create("Walker");
      const bool north = i % 2 == 0;
      // x cycles through -3 to 3, within the 8 m width. Even walkers start at z = -27 and odd ones
      // at 27, so two streams walk towards each other.
      go->transform()->SetPosition({-3.0f + static_cast<float>(i % 7), 0, north ? -27.0f : 27.0f});
      auto* agent = go->AddComponent<NavMeshAgent>();
      agent->stoppingDistance = 0.3f;
      _agents.push_back(agent);
      _goals.push_back(north ? 27.0f : -27.0f);
    }
  }
  ~CorridorWorld() {
    _agents.clear();
    // The engine was given _dataDir, so it goes before the folder is deleted.
    _engine.reset();
    std::error_code ec;
    // The error_code overload reports a failed delete instead of throwing, which from a destructor
    // would end the program.
    std::filesystem::remove_all(_dataDir, ec);
  }

  // One frame; agents that arrived turn around, so that all keep walking.
  void Frame() {
    for (size_t i = 0; i < _agents.size(); ++i) {
      NavMeshAgent* a = _agents[i];
      const Vec3 p = a->transform()->position();
      // Covers the first frame and an agent that has lost its path: the goal's z is kept, and x is
      // spread by index, such as 0 for i = 1 and 3 for i = 2.
      if (!a->hasPath() && !a->pathPending()) {
        a->SetDestination({-3.0f + static_cast<float>((i * 3) % 7), 0, _goals[i]});
      } else if (!a->pathPending() && a->remainingDistance() <= 0.4f) {
        _goals[i] = -_goals[i];
        a->SetDestination({p.x, 0, _goals[i]});
      }
    }
    // A fixed step, so a frame simulates the same time however fast the machine is.
    _engine->Tick(1.0 / 60.0);
  }
  int walking() const {
    int n = 0;
    for (const NavMeshAgent* a : _agents) n += glm::length(a->velocity()) > 0.5f ? 1 : 0;
    return n;
  }

 private:
  std::string _dataDir;
  std::unique_ptr<Engine> _engine;
  std::vector<NavMeshAgent*> _agents;
  std::vector<float> _goals;
};

void BM_FrameWithWalkingAgents(benchmark::State& state) {
  CorridorWorld world(static_cast<int>(state.range(0)));
  // 120 frames are two simulated seconds, run before timing starts.
  for (int i = 0; i < 120; ++i) world.Frame();  // everyone under way
  for (auto _ : state) world.Frame();
  // A snapshot after the last frame. A count well below the number of agents means the timing
  // covered many that were standing or slow.
  state.counters["walking"] = world.walking();
}
BENCHMARK(BM_FrameWithWalkingAgents)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
