/*
 * Checks a floppy chain of physics bodies hung from a hand that the tests move by code. The
 * fixture builds a bat as a child of the hand, and the tests step the physics and compare the
 * simulated limbs with the link bones they are driven towards. They cover stiffness, lag behind a
 * moving hand, and bodies being added and removed as the object is switched off, copied or
 * destroyed.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/BodyChain.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

class ChainTest : public testing_support::PhysicsTest {
 protected:
  // A hand (moved by code) holding a floppy bat that points up.
  BodyChain* MakeBat(float stiffness, Vec3 at = {0, 1.5f, 0}) {
    GameObject* hand = GameObject::Create("Hand");
    // Tilted a little: a perfectly upright chain would balance forever.
    hand->transform()->SetPositionAndRotation(at, AngleAxis(10, VEC3_FORWARD));
    GameObject* bat = GameObject::Create("Bat", hand->transform());
    auto* chain = bat->AddComponent<BodyChain>();
    ChainSettings s;
    // Six links of 0.12 m make a bat 0.72 m long. Limb 0 is the handle and limb 5 the tip.
    s.linkCount = 6;
    s.linkLength = 0.12f;
    s.stiffness = stiffness;
    chain->SetSettings(s);
    // The settings must be in place before the rebuild, which makes the links from them.
    chain->Rebuild();
    return chain;
  }
  static Vec3 LimbPosition(const BodyChain& c, int i) {
    return c.puppet()->muscles()[static_cast<size_t>(i)].rigidbody->transform()->position();
  }
};

TEST_F(ChainTest, StiffnessDecidesWhetherTheBatStandsOrFlops) {
  BodyChain* stiff = MakeBat(1.0f, {0, 1.5f, 0});
  // Three metres to the side, out of reach of the first bat.
  BodyChain* floppy = MakeBat(0.0f, {3, 1.5f, 0});
  Step(100);
  EXPECT_GT(LimbPosition(*stiff, 5).y, 1.5f + 0.4f) << "held nearly straight up";
  EXPECT_LT(LimbPosition(*floppy, 5).y, 1.5f) << "hangs down";
  EXPECT_LT(glm::distance(LimbPosition(*floppy, 0), Vec3(3, 1.5f, 0)), 0.01f) << "the handle stays in the hand";
}

TEST_F(ChainTest, BatFollowsASwingingHandAndItsTipLagsBehind) {
  BodyChain* bat = MakeBat(0.4f);
  Transform* hand = bat->transform()->parent();
  Step(50);
  float handleError = 0, tipLag = 0;
  for (int i = 0; i < 25; ++i) {
    hand->SetPosition({0.08f * static_cast<float>(i), 1.5f, 0});  // 4 m/s
    Step();
    handleError = std::max(handleError, glm::distance(LimbPosition(*bat, 0), hand->position()));
    // The link bone moves rigidly with the hand, so its distance from the simulated limb is the
    // lag. The peak is kept because the lag varies during the swing.
    tipLag = std::max(tipLag, glm::distance(LimbPosition(*bat, 5), bat->link(5)->position()));
  }
  EXPECT_LT(handleError, 0.02f);
  EXPECT_GT(tipLag, 0.05f) << "the tip wobbles behind";
  Step(150);
  EXPECT_LT(glm::distance(LimbPosition(*bat, 5), bat->link(5)->position()), 0.12f) << "and settles back";
}

TEST_F(ChainTest, ChainGoesAndComesWithItsObject) {
  BodyChain* bat = MakeBat(0.5f);
  Step();
  EXPECT_EQ(PhysicsWorld::Instance()->bodyCount(), 6);
  bat->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(PhysicsWorld::Instance()->bodyCount(), 0);
  // The hand moves while the bat has no bodies, so the rebuilt handle must start at the new place
  // and not where it was taken out.
  bat->transform()->parent()->SetPosition({4, 1, 0});
  bat->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(PhysicsWorld::Instance()->bodyCount(), 6);
  EXPECT_LT(glm::distance(LimbPosition(*bat, 0), Vec3(4, 1, 0)), 0.01f);

  GameObject* copy = Instantiate(*bat->gameObject());
  Step();
  EXPECT_EQ(PhysicsWorld::Instance()->bodyCount(), 12) << "the copy built its own bodies";
  int links = 0;
  // Only active children count, so link bones left over from the original would show up as a
  // second active child.
  for (Transform* child : copy->transform()->children()) links += child->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(links, 1) << "with one set of link bones";

  Destroy(copy);
  // Destroying the hand takes the bat with it, as its child.
  Destroy(bat->transform()->parent()->gameObject());
  Step(2);
  EXPECT_EQ(PhysicsWorld::Instance()->collisionObjectCount(), 0);
}

}  // namespace
