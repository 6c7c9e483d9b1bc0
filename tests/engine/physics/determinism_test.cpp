/*
 * Checks that the simulation repeats exactly: the same scene, played twice with an engine restart
 * in between, must end in the same bits. Run builds stacked boxes, flying balls, a pusher and a
 * ragdoll, drives them by step number alone and flattens the final states into floats. Bodies are
 * gathered in a fixed order, so the same index in both results belongs to the same body and the
 * test can compare raw memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/HumanoidSkeleton.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/ragdoll/Ragdoll.h"
#include "engine/ragdoll/RagdollBuilder.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;
using testing_support::MakeBall;
using testing_support::MakeBox;
using testing_support::MakeFloor;

namespace {

class DeterminismTest : public testing_support::PhysicsTest {
 protected:
  // Builds a busy scene, runs 500 steps and returns every body's pose, as raw floats.
  std::vector<float> Run() {
    MakeFloor();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 24; ++i) {
      // Four columns 0.9 apart and six layers 1.05 apart: box 23 gets x = 3 * 0.9 - 1.3 = 1.4 and
      // y = 0.6 + 5 * 1.05 = 5.85. Boxes 0.8 wide therefore start with gaps between them.
      const float x = static_cast<float>(i % 4) * 0.9f - 1.3f, y = 0.6f + static_cast<float>(i / 4) * 1.05f;
      GameObject* box = MakeBox("Box" + std::to_string(i), {x, y, 2.0f + 0.1f * static_cast<float>(i % 3)},
                                {0.8f, 0.8f, 0.8f}, 1.0f + 0.1f * static_cast<float>(i));
      bodies.push_back(box->GetComponent<Rigidbody>());
    }
    for (int i = 0; i < 6; ++i) {
      GameObject* ball = MakeBall("Ball" + std::to_string(i), {-3.0f + static_cast<float>(i), 4.0f, -2.0f}, 0.3f);
      auto* rb = ball->GetComponent<Rigidbody>();
      rb->SetVelocity({0.5f, 0, 1.5f});
      rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
      bodies.push_back(rb);
    }
    GameObject* pusher = MakeBox("Pusher", {-6, 0.5f, 2}, {1, 1, 3});
    pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    HumanoidSkeleton skeleton = HumanoidSkeleton::Create("Worker");
    skeleton.root->SetPosition({0, 0, -1});
    PuppetMaster* puppet = RagdollBuilder::BuildHumanoid(*skeleton.root);
    for (const Muscle& m : puppet->muscles()) bodies.push_back(m.rigidbody.get());

    for (int step = 0; step < 500; ++step) {
      // The position comes from the step number, not from elapsed time, so both runs push alike:
      // from x = -6 to -6 + 0.02 * 499 = 3.98, through the boxes around z = 2.
      pusher->transform()->SetPosition({-6 + 0.02f * static_cast<float>(step), 0.5f, 2});
      if (step == 100) puppet->GetComponent<Ragdoll>()->GoLimp(0.3f);
      if (step == 120) puppet->GetComponent<Ragdoll>()->ApplyImpulse("Chest", {40, 60, 250});
      Step();
    }
    std::vector<float> out;
    for (Rigidbody* rb : bodies) {
      const Vec3 p = rb->transform()->position();
      const Quat q = rb->transform()->rotation();
      const Vec3 v = rb->velocity();
      // Ten floats per body, with z third; the stride of 10 and the offset i + 2 in the test
      // depend on this layout.
      out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z});
    }
    return out;
  }
};

TEST_F(DeterminismTest, TwoIdenticalRunsGiveBitIdenticalPosesAfter500Steps) {
  const std::vector<float> first = Run();
  RestartEngine();
  const std::vector<float> second = Run();
  // The memcmp below reads first.size() floats from both buffers, so a size mismatch has to stop
  // the test here.
  ASSERT_EQ(first.size(), second.size());
  // Bytes are compared, not values, so even 0.0 against -0.0 counts as a difference.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The scene did something worth comparing.
  float spread = 0;
  for (size_t i = 0; i < first.size(); i += 10) spread = std::max(spread, std::abs(first[i + 2] - 2.0f));
  EXPECT_GT(spread, 1.0f);
}

}  // namespace
