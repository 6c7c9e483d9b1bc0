/*
 * Checks that a CharacterJoint holds its anchor point, keeps twist within its limits, and enters
 * and leaves the world along with the bodies it links. The tests place boxes so that the anchor's
 * world position is known, step the world, then measure how far the anchor has strayed or count
 * the constraints. Joints and bodies are set up first and checked only after a step, since that is
 * when the changes show in the world.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;
using testing_support::MakeBox;

namespace {

class JointTest : public testing_support::PhysicsTest {};

// Twist (about the joint axis) of `q` in degrees, in (-180, 180].
float TwistAbout(const Quat& q, const Vec3& axis) {
  // Keeps only the part of the rotation's vector that lies along the axis, which together with w
  // is the twist once normalised. The axis must have unit length, or the projection is scaled
  // wrongly.
  const Vec3 v(q.x, q.y, q.z);
  const Vec3 p = axis * glm::dot(v, axis);
  Quat twist(q.w, p.x, p.y, p.z);
  // After a half turn about a perpendicular axis, w and the projection are both zero: the twist is
  // undefined, and normalising would divide by zero.
  if (glm::length(glm::vec4(twist.x, twist.y, twist.z, twist.w)) < 1e-6f) return 0;
  twist = glm::normalize(twist);
  float angle = glm::degrees(2.0f * std::atan2(glm::dot(Vec3(twist.x, twist.y, twist.z), axis), twist.w));
  // Doubling the atan2 result can give up to 360 degrees either way. A 45 degree twist stored as
  // the negated quaternion comes out as 2 * -157.5 = -315, and adding 360 brings it back to 45.
  if (angle > 180) angle -= 360;
  if (angle < -180) angle += 360;
  return angle;
}

TEST_F(JointTest, AnchoredBodyHangsFromItsAnchorAndSwings) {
  GameObject* bob = MakeBox("Bob", {1, 5, 0}, {0.2f, 0.2f, 0.2f});
  auto* joint = bob->AddComponent<CharacterJoint>();
  joint->SetAnchor({-1, 0, 0});  // the world point (0, 5, 0)
  joint->SetSwingLimits(85, 180);
  joint->SetTwistLimits(-180, 180);
  float lowest = 5;
  for (int i = 0; i < 100; ++i) {
    Step();
    const Vec3 p = bob->transform()->position();
    EXPECT_NEAR(glm::distance(p, Vec3(0, 5, 0)), 1.0f, 0.01f) << "step " << i;
    lowest = std::min(lowest, p.y);
  }
  // The arm is 1 m long and starts level, so a drop of 0.9 m means it turned by about 64 degrees.
  EXPECT_LT(lowest, 4.1f) << "it swung down";
  EXPECT_EQ(PhysicsWorld::Instance()->constraintCount(), 1);
}

TEST_F(JointTest, TwistStaysWithinItsLimitsUnlessLimitsAreOff) {
  for (const bool limits : {true, false}) {
    GameObject* base = MakeBox("Base", {0, 5, 0});
    base->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* arm = MakeBox("Arm", {0, 3.9f, 0}, {0.2f, 1, 0.2f});
    auto* rb = arm->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* joint = arm->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(base->GetComponent<Rigidbody>());
    // The arm's centre is at 3.9, so this is the world point (0, 4.4, 0), at the arm's top end.
    // The final distance check uses the same point.
    joint->SetAnchor({0, 0.5f, 0});
    joint->SetAxis({0, 1, 0});  // twist about the arm
    joint->SetSwingAxis({1, 0, 0});
    joint->SetTwistLimits(-30, 45);
    joint->SetSwingLimits(10, 10);
    joint->SetLimitsEnabled(limits);
    Step();
    rb->SetAngularVelocity({0, 6, 0});  // would be ~340° in a second
    float most = 0;
    for (int i = 0; i < 50; ++i) {
      Step();
      most = std::max(most, TwistAbout(arm->transform()->rotation(), {0, 1, 0}));
      // With limits on, the spin is renewed each step to keep the arm pressing against the 45
      // degree stop. With limits off, the single push before the loop has to carry it past 90.
      if (limits) {
        rb->SetAngularVelocity({0, 6, 0});
      }
    }
    if (limits) {
      EXPECT_LT(most, 50.0f);
      EXPECT_GT(most, 40.0f) << "it reached the high limit";
    } else {
      EXPECT_GT(most, 90.0f);
    }
    EXPECT_NEAR(glm::distance(arm->transform()->TransformPoint({0, 0.5f, 0}), Vec3(0, 4.4f, 0)), 0.0f, 0.01f)
        << "the anchor holds";
    // The next pass builds its boxes in the same places, so this pair has to be gone first.
    Destroy(base);
    Destroy(arm);
    Step();
  }
}

TEST_F(JointTest, JointFollowsItsBodiesInAndOutOfTheWorld) {
  GameObject* a = MakeBox("A", {0, 5, 0});
  GameObject* b = MakeBox("B", {1, 5, 0});
  auto* joint = b->AddComponent<CharacterJoint>();
  joint->SetConnectedBody(a->GetComponent<Rigidbody>());
  Step();
  EXPECT_EQ(PhysicsWorld::Instance()->constraintCount(), 1);
  // The joint sits on b, which stays active; losing the connected body alone must take the
  // constraint out, and its return must bring it back.
  a->SetActive(false);
  Step();
  EXPECT_EQ(PhysicsWorld::Instance()->constraintCount(), 0);
  a->SetActive(true);
  Step();
  EXPECT_EQ(PhysicsWorld::Instance()->constraintCount(), 1);
  Destroy(a);
  Step(3);
  EXPECT_EQ(PhysicsWorld::Instance()->constraintCount(), 0) << "a destroyed connected body ends the joint";
  EXPECT_TRUE(b->GetComponent<Rigidbody>()->isInWorld());
}

TEST_F(JointTest, AddingAColliderKeepsTheJointAnchoredWhereItWas) {
  GameObject* a = MakeBox("A", {0, 5, 0});
  a->GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* b = MakeBox("B", {0, 3.5f, 0});
  auto* joint = b->AddComponent<CharacterJoint>();
  joint->SetConnectedBody(a->GetComponent<Rigidbody>());
  joint->SetAnchor({0, 0.75f, 0});
  Step(10);
  // A second collider shifts B's centre of mass: the joint must be rebuilt around it.
  GameObject* weight = GameObject::Create("Weight", b->transform());
  // Two equal boxes 1 m apart put the centre of mass 0.5 m below B's origin. A joint frame still
  // measured from the old centre would miss the anchor at y = 3.5 + 0.75 = 4.25 by that much.
  weight->transform()->SetLocalPosition({0, -1, 0});
  weight->AddComponent<BoxCollider>();
  Step(100);
  EXPECT_NEAR(glm::distance(b->transform()->TransformPoint({0, 0.75f, 0}), Vec3(0, 4.25f, 0)), 0.0f, 0.01f);
}

}  // namespace
