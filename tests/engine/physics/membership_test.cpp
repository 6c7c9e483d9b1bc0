// Bodies and colliders join and leave the simulation with their objects and components.

#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;
using testing_support::MakeBox;
using testing_support::MakeFloor;

namespace {

class MembershipTest : public testing_support::PhysicsTest {
 protected:
  PhysicsWorld& world() { return *PhysicsWorld::Instance(); }
};

// Walks one parent and child through each way of leaving and rejoining, with a step before each
// count. bodyCount covers only active Rigidbodies, while collisionObjectCount also includes static
// colliders, so the two differ once a Rigidbody is switched off. The child has its own Rigidbody,
// which is why it counts separately from its parent.
TEST_F(MembershipTest, EnableDisableActivateAndDestroyAddAndRemoveBodies) {
  GameObject* box = MakeBox("Box", {0, 5, 0});
  GameObject* child = MakeBox("Child", {0, 8, 0}, {1, 1, 1}, 1.0f, box->transform());
  Step();
  EXPECT_EQ(world().bodyCount(), 2);
  EXPECT_EQ(world().collisionObjectCount(), 2);

  box->GetComponent<Rigidbody>()->SetEnabled(false);
  Step();
  EXPECT_EQ(world().bodyCount(), 1);
  EXPECT_EQ(world().collisionObjectCount(), 2) << "its box became a static collider";
  EXPECT_EQ(box->GetComponent<Collider>()->attachedRigidbody(), nullptr);

  // With its Rigidbody already off, the box was present only as a static collider, so disabling
  // that leaves just the child.
  box->GetComponent<Collider>()->SetEnabled(false);
  Step();
  EXPECT_EQ(world().collisionObjectCount(), 1);

  box->SetActive(false);
  Step();
  EXPECT_EQ(world().collisionObjectCount(), 0) << "the child went with its parent";
  EXPECT_FALSE(child->GetComponent<Rigidbody>()->isInWorld());

  // Three changes are made before one step, which must apply them together and restore both
  // bodies.
  box->SetActive(true);
  box->GetComponent<Rigidbody>()->SetEnabled(true);
  box->GetComponent<Collider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(world().bodyCount(), 2);
  EXPECT_EQ(world().collisionObjectCount(), 2);

  Destroy(child);
  Step();
  EXPECT_EQ(world().bodyCount(), 1);
  Destroy(box);
  Step();
  EXPECT_EQ(world().collisionObjectCount(), 0);
}

TEST_F(MembershipTest, ReactivatedBodyStartsAtRest) {
  GameObject* box = MakeBox("Pooled", {0, 20, 0});
  // Thirty steps of 0.02 s build up a fall of about 5.9 m/s, the speed that must not survive the
  // deactivation.
  Step(30);
  box->SetActive(false);
  box->transform()->SetPosition({0, 20, 0});
  // No step runs between switching off and on, so the old velocity has to be dropped even though
  // the world never stepped without the box.
  box->SetActive(true);
  Step();
  EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().y, -9.81f * 0.02f, 1e-4f) << "no velocity left from before";
}

TEST_F(MembershipTest, AddingARigidbodyTurnsAStaticColliderIntoABody) {
  MakeFloor();
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition({0, 3, 0});
  crate->AddComponent<BoxCollider>();
  // Ten steps would let a free body fall about 0.2 m, enough to tell it from a static one.
  Step(10);
  EXPECT_FLOAT_EQ(crate->transform()->position().y, 3.0f) << "static";
  auto* rb = crate->AddComponent<Rigidbody>();
  Step(100);
  EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), rb);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  // Only the component is destroyed; the crate and its collider stay. The step comes before the
  // move so that the crate is static again when it is lifted back to y = 3.
  Destroy(rb);
  Step();
  crate->transform()->SetPosition({0, 3, 0});
  Step(10);
  EXPECT_FLOAT_EQ(crate->transform()->position().y, 3.0f) << "static again";
}

TEST_F(MembershipTest, ReparentingAColliderMovesItIntoAnotherBody) {
  GameObject* cart = MakeBox("Cart", {0, 10, 0});
  // Without gravity the cart stays in place, so the later offsets come only from the reparenting
  // and the velocity set below.
  cart->GetComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* cargo = GameObject::Create("Cargo");
  cargo->transform()->SetPosition({3, 10, 0});
  auto* box = cargo->AddComponent<BoxCollider>();
  Step();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  // Passing true keeps the cargo's world position at x = 3. Two equal boxes at x = 0 and x = 3
  // then share a centre of mass at 1.5.
  cargo->transform()->SetParent(cart->transform(), true);
  Step();
  EXPECT_EQ(box->attachedRigidbody(), cart->GetComponent<Rigidbody>());
  EXPECT_NEAR(cart->GetComponent<Rigidbody>()->worldCenterOfMass().x, 1.5f, 1e-3f);
  cart->GetComponent<Rigidbody>()->SetVelocity({0, 0, 1});
  // Ten steps of 0.02 s at 1 m/s carry the cart, and the cargo with it, 0.2 m along z.
  Step(10);
  EXPECT_NEAR(cargo->transform()->position().z, 0.2f, 1e-3f) << "the cargo rides along";
  cargo->transform()->SetParent(nullptr, true);
  Step();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(MembershipTest, ResizingAColliderRebuildsItsShape) {
  MakeFloor();
  GameObject* box = MakeBox("Box", {0, 0.5f, 0});
  Step(20);
  // The taller box now reaches 0.5 m into the floor, so it has to be pushed up until its centre
  // rests at half its height, 1.0.
  box->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
  Step(60);
  EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.02f);
  // Scale multiplies the collider's size: 2 * 2 gives a box 4 m high, resting with its centre at
  // 2.0.
  box->transform()->SetLocalScale({2, 2, 2});
  Step(60);
  EXPECT_NEAR(box->transform()->position().y, 2.0f, 0.02f);
}

TEST_F(MembershipTest, ColliderWithoutAUsableShapeIsReportedAndSkipped) {
  testing_support::LogCapture capture;
  GameObject* go = GameObject::Create("Empty mesh");
  go->AddComponent<MeshCollider>();
  Step();
  EXPECT_TRUE(capture.Contains("Empty mesh"));
  EXPECT_EQ(world().collisionObjectCount(), 0);
  // Four points that do not share a plane enclose a volume, so the same component, skipped before,
  // must now be picked up without being added again.
  go->GetComponent<MeshCollider>()->SetPoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  Step();
  EXPECT_EQ(world().collisionObjectCount(), 1);
}

TEST_F(MembershipTest, FieldsLoadAndCopyWithInstantiate) {
  GameObject* original = GameObject::Create("Original");
  original->transform()->SetPosition({0, 4, 0});
  auto* rb = original->AddComponent<Rigidbody>();
  rb->SetMass(7.0f);
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  auto* box = original->AddComponent<BoxCollider>();
  box->SetSize({1, 2, 3});
  box->SetIsTrigger(true);
  // The copy is taken before any step, so the values have to come from the components' own fields
  // and not from simulated bodies.
  GameObject* copy = Instantiate(*original);
  auto* rb2 = copy->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb2->mass(), 7.0f);
  EXPECT_EQ(rb2->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb2->collisionDetectionMode(), CollisionDetectionMode::Continuous);
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), Vec3(1, 2, 3));
  EXPECT_TRUE(copy->GetComponent<BoxCollider>()->isTrigger());
  Step();
  // A body whose only collider is a trigger still counts as a body.
  EXPECT_EQ(world().bodyCount(), 2);
}

TEST_F(MembershipTest, BadValuesAreRefusedWithAClearMessage) {
  GameObject* go = MakeBox("Crate", {0, 0, 0});
  // Capture starts after the box is made, so both words have to come from the refused SetMass
  // call.
  testing_support::LogCapture capture;
  go->GetComponent<Rigidbody>()->SetMass(-3.0f);
  EXPECT_TRUE(capture.Contains("mass"));
  EXPECT_TRUE(capture.Contains("Crate"));
  EXPECT_FLOAT_EQ(go->GetComponent<Rigidbody>()->mass(), 1.0f);
}

}  // namespace
