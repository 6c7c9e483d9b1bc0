#pragma once
// Small pieces shared by the task tests: a component to own tasks, a system that records the
// physics stages, and a frame-count probe.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace task_tests {

// Owns tasks in the tests; does nothing by itself.
class TaskOwner : public engine::Component {
  PLIMSETT_COMPONENT(TaskOwner)
};

// Stands in for the physics system: counts steps and "delivers contacts" after each step.
class PhysicsProbe : public engine::EngineSystem {
 public:
  const char* SystemName() const override { return "PhysicsProbe"; }
  void OnPhysicsStep(float) override { ++steps; }
  void OnPhysicsStepDone() override { contactsDeliveredForStep = steps; }
  int steps = 0;
  int contactsDeliveredForStep = 0;
};

class TaskTest : public testing_support::EngineTest {
 protected:
  engine::GameObject* MakeObject(const std::string& name = "Owner") {
    engine::GameObject* go = engine::GameObject::Create(name);
    owner = go->AddComponent<TaskOwner>();
    return go;
  }
  uint64_t frame() const { return engine::Time::frameCount(); }

  TaskOwner* owner = nullptr;
};

}  // namespace task_tests
