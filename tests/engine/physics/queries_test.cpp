/*
 * Places colliders in a small scene and asks the static Physics queries about them, checking which
 * collider is reported, in what order and at what distance. Several tests query straight after
 * building the scene, so a query has to pick up new transforms, layers and shapes by itself; the
 * others run Step first to move bodies. Layer masks and trigger settings decide what a query may
 * report, while the ignore settings at the end decide which bodies collide during a step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;
using testing_support::MakeBall;
using testing_support::MakeBox;
using testing_support::MakeFloor;

namespace {

class QueriesTest : public testing_support::PhysicsTest {};

// Objects that are given no layer count as layer 0 here, which the masks 1u << 0 below rely on.
constexpr int ENEMY_LAYER = 8;
constexpr int DEBRIS_LAYER = 9;

// Compares owners rather than colliders, for overlap results where membership matters and order
// does not.
bool Has(const std::vector<Collider*>& v, const GameObject* go) {
  return std::any_of(v.begin(), v.end(), [&](Collider* c) { return c->gameObject() == go; });
}

TEST_F(QueriesTest, RaycastFindsTheNearestColliderAndHonoursTheLayerMask) {
  GameObject* nearWall = GameObject::Create("Near");
  nearWall->transform()->SetPosition({0, 0, 5});
  nearWall->AddComponent<BoxCollider>();
  nearWall->SetLayer(ENEMY_LAYER);
  GameObject* farWall = GameObject::Create("Far");
  farWall->transform()->SetPosition({0, 0, 10});
  farWall->AddComponent<BoxCollider>();

  // The default box is one unit wide, so the wall centred at z = 5 has its front face at 5 - 0.5 =
  // 4.5. The normal points back towards the ray's origin, hence -1. Neither wall has a Rigidbody,
  // so the hit reports none.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit)) << "without a step: the query syncs first";
  EXPECT_EQ(hit.collider->gameObject(), nearWall);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(hit.rigidbody(), nullptr);

  // The direction has length 2, so it need not be normalised by the caller. The mask has every bit
  // set but bit 8, which lets the ray pass the near wall and go on to the far one.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, hit, ~(1u << ENEMY_LAYER)));
  EXPECT_EQ(hit.collider->gameObject(), farWall) << "the enemy layer is masked out";
  // The near face is at 4.5, half a unit beyond this limit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f)) << "too short";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no hit";

  const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject(), nearWall);
  EXPECT_EQ(all[1].collider->gameObject(), farWall);
}

TEST_F(QueriesTest, TriggersAreHitOnlyWhenAsked) {
  GameObject* zone = GameObject::Create("Zone");
  zone->transform()->SetPosition({0, 0, 5});
  auto* box = zone->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Physics::ALL_LAYERS, QueryTriggerInteraction::Collide));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Physics::ALL_LAYERS, QueryTriggerInteraction::Ignore));
  // This sets what a query does when it is given no trigger argument. An explicit Collide still
  // finds the zone, as the first overlap below shows, while the plain calls now skip it.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 0.2f, Physics::ALL_LAYERS, QueryTriggerInteraction::Collide).size() == 1);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 0.2f).empty());
}

// The root holds the Rigidbody but no collider of its own. A hit must name the child that was
// struck, yet lead to the root's body.
TEST_F(QueriesTest, RaycastHitsTheRightChildOfACompoundBodyAndItsLayer) {
  GameObject* root = GameObject::Create("Robot");
  root->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* head = GameObject::Create("Head", root->transform());
  head->transform()->SetLocalPosition({0, 2, 0});
  head->AddComponent<SphereCollider>()->SetRadius(0.3f);
  head->SetLayer(ENEMY_LAYER);
  GameObject* body = GameObject::Create("Body", root->transform());
  body->AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 2, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject(), head);
  EXPECT_EQ(hit.rigidbody(), root->GetComponent<Rigidbody>());
  // From x = -5 to the near side of a sphere of radius 0.3 at x = 0 is 5 - 0.3 = 4.7.
  EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
  // The mask is matched against the child's own layer, not the root's. The other child spans y
  // from -0.5 to 0.5, so this ray at y = 2 cannot hit it instead.
  EXPECT_FALSE(Physics::Raycast({-5, 2, 0}, {1, 0, 0}, 10.0f, 1u << 0)) << "the head is on the enemy layer";
  ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10.0f, hit, 1u << 0));
  EXPECT_EQ(hit.collider->gameObject(), body);
}

TEST_F(QueriesTest, RaycastSeesABodyWhereItIsAfterTheStep) {
  GameObject* ball = MakeBall("Ball", {0, 0, 0}, 0.25f);
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 0, 25});  // half a metre per step: more than the radius
  // Four steps of 0.5 m bring the ball to z = 2, where the ray crosses. Had the query still used
  // the pose of one step earlier, z = 1.5 with radius 0.25, it would miss.
  Step(4);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 0, 2}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject(), ball);
}

TEST_F(QueriesTest, OverlapQueriesFindEachColliderOnceInRegistrationOrder) {
  GameObject* a = MakeBox("A", {0, 0, 0});
  GameObject* b = MakeBall("B", {1.2f, 0, 0}, 0.5f);
  GameObject* c = MakeBox("C", {5, 0, 0});
  c->SetLayer(DEBRIS_LAYER);
  for (auto* go : {a, b, c}) go->GetComponent<Rigidbody>()->SetUseGravity(false);
  // The sphere covers x from 0.1 to 1.1. A ends at 0.5 and B begins at 0.7, so it overlaps both
  // and stays clear of C.
  auto found = Physics::OverlapSphere({0.6f, 0, 0}, 0.5f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->gameObject(), a);
  EXPECT_EQ(found[1]->gameObject(), b);
  EXPECT_TRUE(Physics::OverlapSphere({3.2f, 0, 0}, 0.5f).empty());
  // The second argument holds half extents: the box reaches from 3.2 - 2.6 = 0.6 to 5.8. That
  // takes in B and C but stops 0.1 short of A, which ends at 0.5.
  found = Physics::OverlapBox({3.2f, 0, 0}, {2.6f, 0.2f, 0.2f});
  EXPECT_TRUE(Has(found, b) && Has(found, c));
  EXPECT_FALSE(Has(found, a));
  // Quat takes w first, so this is the identity rotation and the mask alone removes C.
  found = Physics::OverlapBox({3.2f, 0, 0}, {2.6f, 0.2f, 0.2f}, Quat(1, 0, 0, 0), ~(1u << DEBRIS_LAYER));
  EXPECT_FALSE(Has(found, c));
  // Rotated 90° about Y the thin box no longer reaches along X.
  EXPECT_TRUE(Physics::OverlapBox({3.2f, 0, 0}, {2.6f, 0.2f, 0.2f}, AngleAxis(90, VEC3_UP)).empty());
  EXPECT_TRUE(Physics::CheckSphere({5, 0.4f, 0}, 0.2f));
}

TEST_F(QueriesTest, SphereCastHitsWhatARayWouldMiss) {
  GameObject* post = GameObject::Create("Post");
  post->transform()->SetPosition({0.4f, 0, 5});
  post->AddComponent<BoxCollider>()->SetSize({0.2f, 3, 0.2f});
  // The post fills x from 0.3 to 0.5, so a ray along x = 0 passes beside it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), post);
  // The distance is how far the sphere's centre travels. It touches the post's edge at x = 0.3, z
  // = 4.9 when the centre is sqrt(0.25 - 0.09) = 0.4 short of it, near z = 4.5.
  EXPECT_GT(hit.distance, 4.0f);
  EXPECT_LT(hit.distance, 4.9f);
}

TEST_F(QueriesTest, ConvexMeshColliderIsTheHullOfItsPoints) {
  GameObject* wedge = GameObject::Create("Wedge");
  // A triangular prism along z whose slanted face is x + y = 2. At x = 0.5 the surface is at y =
  // 1.5, where a plain bounding box would be hit at y = 2.
  std::vector<Vec3> pts = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {2, 0, 2}, {0, 2, 2}};
  wedge->AddComponent<MeshCollider>()->SetPoints(pts);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.5f, 5, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 0.02f) << "on the slanted face";
  // At x = 1.8 the slope is 5 - 0.2 = 4.8 below the origin, so a length of 4.7 falls short and 4.9
  // reaches it.
  EXPECT_FALSE(Physics::Raycast({1.8f, 5, 1}, {0, -1, 0}, 4.7f)) << "the slope is at y = 0.2 there";
  EXPECT_TRUE(Physics::Raycast({1.8f, 5, 1}, {0, -1, 0}, 4.9f));
  const Bounds b = wedge->GetComponent<Collider>()->bounds();
  EXPECT_NEAR(b.min().x, 0.0f, 0.02f);
  EXPECT_NEAR(b.max().y, 2.0f, 0.02f);
}

TEST_F(QueriesTest, LayerMatrixLetsIgnoringLayersPassThrough) {
  MakeFloor();
  GameObject* ghost = MakeBox("Ghost", {0, 2, 0});
  ghost->SetLayer(DEBRIS_LAYER);
  GameObject* solid = MakeBox("Solid", {3, 2, 0});
  // Set as (9, 0) and read back as (0, 9), so the pair has to be stored for both orders.
  Physics::IgnoreLayerCollision(DEBRIS_LAYER, 0, true);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, DEBRIS_LAYER)) << "symmetric";
  Step(60);
  EXPECT_LT(ghost->transform()->position().y, -2.0f);
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
  // Changing an object's layer at run time takes effect at the next step.
  solid->SetLayer(DEBRIS_LAYER);
  // The box was resting on the floor, so the new layer must also end a contact that already
  // exists.
  Step(30);
  EXPECT_LT(solid->transform()->position().y, 0.0f);
}

TEST_F(QueriesTest, IgnoreCollisionBetweenTwoColliders) {
  GameObject* floor = MakeFloor();
  GameObject* box = MakeBox("Box", {0, 2, 0});
  GameObject* other = MakeBox("Other", {3, 2, 0});
  // The exemption is for this one pair: the other box still lands on the same floor.
  Physics::IgnoreCollision(*box->GetComponent<Collider>(), *floor->GetComponent<Collider>());
  Step(60);
  EXPECT_LT(box->transform()->position().y, -2.0f);
  EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(QueriesTest, BadLayerNumbersAreReportedNotApplied) {
  testing_support::LogCapture capture;
  // A mask has 32 layers, and 40 wrapped to 32 bits would be 8. That is why the pair (0, 8) is the
  // one checked for an unwanted change.
  Physics::IgnoreLayerCollision(40, 0, true);
  EXPECT_TRUE(capture.Contains("IgnoreLayerCollision"));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
}

}  // namespace
