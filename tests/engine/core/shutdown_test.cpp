/*
 * Restarts the engine while components destroy and deactivate other objects from their own
 * OnDisable and OnDestroy, and while objects kept across scenes are alive; reaching the end is the
 * pass condition.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Takes a companion object with it, as a weapon takes its floppy tip.
class Owner : public Component {
  PLIMSETT_COMPONENT(Owner)
 public:
  Ref<GameObject> companion;
  void OnDisable() override {
    // The companion may have been torn down first, and then reads absent.
    if (companion) companion->SetActive(false);
  }
  void OnDestroy() override {
    if (companion) Destroy(companion.get());
  }
};

class ShutdownTest : public testing_support::EngineTest {};

TEST_F(ShutdownTest, CallbacksMayDestroyAndDeactivateWhileTheEngineShutsDown) {
  for (int i = 0; i < 3; ++i) {
    GameObject* owner = GameObject::Create("Owner");
    owner->AddComponent<Owner>()->companion = Ref<GameObject>(GameObject::Create("Companion"));
    DontDestroyOnLoad(GameObject::Create("Keeper"));
  }
  Tick();
  RestartEngine();  // must not crash
  Tick();
  SUCCEED();
}

}  // namespace
