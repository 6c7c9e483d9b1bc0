/*
 * Checks transform maths and hierarchy against poses worked out by hand: Euler angles in degrees,
 * world and local poses under a parent, reparenting, and looking at a target. The last two tests
 * cover pose batches, in which the subtrees below written transforms are marked as changed at a
 * read or at the end of the batch, not at each write.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TransformTest : public testing_support::EngineTest {};

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 30}, {350, 15, 270}, {45, 90, 0}};
  for (const Vec3& e : cases) {
    const Quat q = QuatFromEuler(e);
    // Compares rotations and not angles, because different triples can describe the same rotation,
    // such as 350 and -10 degrees of pitch.
    const Quat back = QuatFromEuler(EulerFromQuat(q));
    EXPECT_LT(QuatAngle(q, back), 0.01f) << e.x << " " << e.y << " " << e.z;
  }
  // Yaw turns forward to the right, pitch tips it down, roll turns up to the left.
  ExpectNear(QuatFromEuler({0, 90, 0}) * VEC3_FORWARD, {1, 0, 0});
  ExpectNear(QuatFromEuler({90, 0, 0}) * VEC3_FORWARD, {0, -1, 0});
  ExpectNear(QuatFromEuler({0, 0, 90}) * VEC3_UP, {-1, 0, 0});
}

TEST_F(TransformTest, HierarchyComposesPoses) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->transform()->SetLocalPosition({0, 0, 1});
  // Scale 2 stretches the local offset 1 to 2, and the 90 degree yaw turns it from z to x: 10 + 2
  // = 12.
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  child->transform()->SetPosition({10, 5, 0});
  ExpectNear(child->transform()->localPosition(), {0, 2.5f, 0});
  ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
  GameObject* a = GameObject::Create("A");
  a->transform()->SetPosition({5, 0, 0});
  a->transform()->SetEulerAngles({0, 180, 0});
  GameObject* item = GameObject::Create("Item");
  item->transform()->SetPosition({1, 1, 1});

  item->transform()->SetParent(a->transform(), true);
  ExpectNear(item->transform()->position(), {1, 1, 1});
  // The offset from A is (-4, 1, 1); undoing its half turn flips x and z, which gives (4, 1, -1).
  ExpectNear(item->transform()->localPosition(), {4, 1, -1});

  item->transform()->SetParent(nullptr, true);
  item->transform()->SetLocalPosition({0, 0, 2});
  // With false the local pose is kept and the world pose changes: the half turn sends local z 2 to
  // -2, at A's x of 5.
  item->transform()->SetParent(a->transform(), false);
  ExpectNear(item->transform()->localPosition(), {0, 0, 2});
  ExpectNear(item->transform()->position(), {5, 0, -2});
  EXPECT_EQ(a->scene()->GetRootGameObjects().size(), 1u);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  GameObject* cam = GameObject::Create("Cam");
  cam->transform()->SetPosition({0, 2, -5});
  cam->transform()->LookAt(Vec3{0, 2, 5});
  ExpectNear(cam->transform()->forward(), {0, 0, 1});
  cam->transform()->LookAt(Vec3{3, 2, -5});
  ExpectNear(cam->transform()->forward(), {1, 0, 0});
  ExpectNear(cam->transform()->up(), {0, 1, 0});
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  testing_support::LogCapture log;
  // This would close a loop, A under B under A. The call leaves the parent as it was and logs
  // once.
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(log.count(), 1u);
}

}  // namespace

namespace {

TEST_F(TransformTest, PoseBatchMarksEachWrittenSubtreeOnceAndReadsStaySeeingTheWrites) {
  // A small rig: hips -> spine -> head, hips -> leg; and a bystander elsewhere.
  GameObject* hips = GameObject::Create("Hips");
  GameObject* spine = GameObject::Create("Spine", hips->transform());
  GameObject* head = GameObject::Create("Head", spine->transform());
  GameObject* leg = GameObject::Create("Leg", hips->transform());
  GameObject* bystander = GameObject::Create("Bystander");
  spine->transform()->SetLocalPosition({0, 1, 0});
  head->transform()->SetLocalPosition({0, 0.5f, 0});
  auto stamp = [](GameObject* go) { return go->transform()->changeStamp(); };
  const uint64_t headBefore = stamp(head), legBefore = stamp(leg), bystanderBefore = stamp(bystander);
  {
    PoseBatch batch;
    hips->transform()->SetLocalPosition({1, 0, 0});
    spine->transform()->SetLocalRotation(AngleAxis(90.0f, VEC3_FORWARD));
    // The hips put the spine at (1, 1, 0). Its quarter turn sends the head's 0.6 from up to left,
    // so the head is at x = 1 - 0.6 = 0.4, y = 1.
    head->transform()->SetLocalPosition({0, 0.6f, 0});
    // A read under a written bone sees every write made so far.
    EXPECT_NEAR(glm::distance(head->transform()->position(), Vec3(0.4f, 1.0f, 0)), 0.0f, 1e-5f);
    // Turning back to zero after that read leaves the head straight above the spine: y = 1 + 0.6 =
    // 1.6 once the batch ends.
    spine->transform()->SetLocalRotation(AngleAxis(0.0f, VEC3_FORWARD));
    leg->transform()->SetLocalPosition({0, -1, 0});
  }
  EXPECT_NEAR(glm::distance(head->transform()->position(), Vec3(1.0f, 1.6f, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(leg->transform()->position(), Vec3(1.0f, -1.0f, 0)), 0.0f, 1e-5f);
  // Changed once for the read inside the batch and once at its end, however many writes.
  EXPECT_EQ(stamp(head), headBefore + 2);
  // The leg was not read itself, but the read of the head settled the pending hips, and the leg
  // lies below them.
  EXPECT_EQ(stamp(leg), legBefore + 2);
  EXPECT_EQ(stamp(bystander), bystanderBefore) << "nothing above it was written";
}

TEST_F(TransformTest, APendingTransformDestroyedInsideABatchIsForgotten) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  Transform::BeginPoseBatch();
  b->transform()->SetLocalPosition({0, 2, 0});
  World::Get().DestroyImmediate(b);
  // B is still pending from its write when it is destroyed; ending the batch must skip it and
  // still apply this write to A.
  a->transform()->SetLocalPosition({3, 0, 0});
  Transform::EndPoseBatch();
  EXPECT_NEAR(a->transform()->position().x, 3.0f, 1e-6f);
}

}  // namespace
