#pragma once
// A small walkable world built in code: floors, obstacles and agents.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/support/EngineFixture.h"

namespace navigation_testing {

using engine::Vec3;

class NavigationTest : public testing_support::EngineTest {
 protected:
  // A floor whose top is at `top.y`, `size` x by z metres, 0.2 m thick.
  engine::GameObject* Floor(const Vec3& top, float sizeX, float sizeZ) {
    auto* go = engine::GameObject::Create("Floor");
    go->transform()->SetPosition(top);
    auto* w = go->AddComponent<engine::NavMeshWalkable>();
    w->size = {sizeX, 0.2f, sizeZ};
    w->center = {0, -0.1f, 0};
    return go;
  }
  // A box standing on the floor at y = 0, footprint centred on (x, z).
  engine::GameObject* Obstacle(float x, float z, float sizeX, float sizeZ, float height = 1.0f) {
    auto* go = engine::GameObject::Create("Obstacle");
    go->transform()->SetPosition({x, 0, z});
    auto* o = go->AddComponent<engine::NavMeshObstacle>();
    o->size = {sizeX, height, sizeZ};
    o->center = {0, height * 0.5f, 0};
    return go;
  }
  engine::NavMeshAgent* Agent(const Vec3& position, const char* name = "Agent") {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->AddComponent<engine::NavMeshAgent>();
  }
  engine::NavigationSystem& nav() { return *engine().GetSystem<engine::NavigationSystem>(); }

  // Ticks frames of 1/60 s until `done` holds or `seconds` have passed; false on time-out.
  // `everyFrame` runs after each frame.
  bool RunUntil(const std::function<bool()>& done, float seconds,
                const std::function<void()>& everyFrame = nullptr) {
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
      Tick();
      if (everyFrame) everyFrame();
      if (done()) return true;
    }
    return false;
  }
};

inline float Horizontal(const Vec3& a, const Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace navigation_testing
