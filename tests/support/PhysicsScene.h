#pragma once
// Small physics scenes for tests: a floor, boxes and balls, and stepping by whole physics
// steps (a 0.02 s frame runs exactly one fixed step).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// A static box whose top face is at y = topY.
inline engine::GameObject* MakeFloor(float topY = 0.0f, engine::Vec3 size = {40, 1, 40}) {
  auto* go = engine::GameObject::Create("Floor");
  go->transform()->SetPosition({0, topY - size.y * 0.5f, 0});
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  return go;
}

inline engine::GameObject* MakeBox(const std::string& name, engine::Vec3 position, engine::Vec3 size = {1, 1, 1},
                                   float mass = 1.0f, engine::Transform* parent = nullptr) {
  auto* go = parent ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  go->AddComponent<engine::Rigidbody>()->SetMass(mass);
  return go;
}

inline engine::GameObject* MakeBall(const std::string& name, engine::Vec3 position, float radius = 0.5f,
                                    float mass = 1.0f) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
  go->AddComponent<engine::Rigidbody>()->SetMass(mass);
  return go;
}

class PhysicsTest : public EngineTest {
 protected:
  static constexpr double STEP = 0.02;
  // Runs `steps` frames of exactly one physics step each.
  void Step(int steps = 1) { Tick(steps, STEP); }
};

}  // namespace testing_support
