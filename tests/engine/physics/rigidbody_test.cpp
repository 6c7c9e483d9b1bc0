/*
 * Drives Rigidbody through forces, constraints, sleeping, teleports, kinematic motion and
 * collision modes, and compares the result with values worked out by hand. A test builds its
 * bodies, sets their properties, calls Step to advance the simulation in 0.02 s steps and reads
 * the pose from the transform or the velocity from the body. Some effects must show at once, such
 * as impulses and freezes, while others, such as forces and MovePosition, must wait for the next
 * step, so the place of each Step call matters. Gravity is switched off where it would hide the
 * quantity being measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;
using testing_support::MakeBall;
using testing_support::MakeBox;
using testing_support::MakeFloor;

namespace {

class RigidbodyTest : public testing_support::PhysicsTest {};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRules) {
  struct Case {
    ForceMode mode;
    Vec3 input;
    Vec3 expected;  // velocity after one step, mass 2.5 kg, 0.02 s step, no gravity
  };
  const float m = 2.5f, dt = 0.02f;
  const Case cases[] = {
      {ForceMode::Impulse, Vec3(m * 3, 0, 0), Vec3(3, 0, 0)},
      {ForceMode::VelocityChange, Vec3(0, 0, -4), Vec3(0, 0, -4)},
      {ForceMode::Force, Vec3(0, 50, 0), Vec3(0, 50 / m * dt, 0)},
      {ForceMode::Acceleration, Vec3(10, 0, 0), Vec3(10 * dt, 0, 0)},
  };
  for (const Case& c : cases) {
    GameObject* go = MakeBox("Body", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, m);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->AddForce(c.input, c.mode);
    Step();
    const Vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << static_cast<int>(c.mode);
    // Every case builds its box at the same spot, so the old one must be gone first or the contact
    // between them would alter the next velocity.
    Destroy(go);
    Step();
  }
}

TEST_F(RigidbodyTest, AnImpulseOfMassTimesVelocityGivesThatVelocityEvenRightAfterSetMass) {
  GameObject* go = MakeBall("Ball", {0, 3, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetMass(4.0f);  // after the body joined: the impulse must see the new mass
  const Vec3 v(1.5f, -2.0f, 0.5f);
  // The impulse is (6, -8, 2). Divided by the new mass of 4 it gives v; a stale mass of 1 would
  // give four times that. The velocity is read before any step, so an impulse has to act at once.
  rb->AddForce(4.0f * v, ForceMode::Impulse);
  EXPECT_NEAR(glm::length(rb->velocity() - v), 0.0f, 1e-5f);
  Step(10);
  EXPECT_NEAR(glm::length(rb->velocity() - v), 0.0f, 1e-4f);
  EXPECT_NEAR(go->transform()->position().x, 1.5f * 0.2f, 1e-3f) << "moved for ten steps at v";
}

TEST_F(RigidbodyTest, TorquesAndOffCentreImpulsesSpinTheBody) {
  // A solid ball: I = 2/5 m r² = 0.4 kg·m² for 1 kg and 1 m.
  GameObject* go = MakeBall("Ball", {0, 5, 0}, 1.0f, 1.0f);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // Drag would take a little off the spin in every step and spoil the exact values below.
  rb->SetAngularDrag(0);
  Step();
  // An angular impulse is divided by the inertia, 2 / 0.4 = 5 rad/s, and shows without a step. The
  // VelocityChange after it ignores inertia, so -5 cancels it exactly.
  rb->AddTorque({0, 2, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->angularVelocity().y, 2.0f / 0.4f, 1e-3f);
  rb->AddTorque({0, -5, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->angularVelocity().y, 0.0f, 1e-3f);
  rb->AddTorque({0, 0, 0.4f}, ForceMode::Force);  // 1 rad/s² for one step
  // A torque in Force mode acts over the step: 0.4 / 0.4 * 0.02 = 0.02 rad/s.
  Step();
  EXPECT_NEAR(rb->angularVelocity().z, 0.02f, 1e-4f);
  rb->SetAngularVelocity(Vec3(0));
  // An impulse at the rim both pushes and spins.
  rb->AddForceAtPosition({0, 0, 1}, go->transform()->position() + Vec3(1, 0, 0), ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
  EXPECT_NEAR(rb->angularVelocity().y, -1.0f / 0.4f, 1e-3f) << "r x J = (1,0,0) x (0,0,1) = (0,-1,0)";
  // The body still spins at -2.5 rad/s here. Setting the constraint must clear that at once, since
  // no step follows.
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  EXPECT_FLOAT_EQ(glm::length(rb->angularVelocity()), 0.0f) << "freezing stops the spin";
}

TEST_F(RigidbodyTest, FrozenYBodySlidesOnTheFloorWithoutLeavingIt) {
  MakeFloor();
  GameObject* go = MakeBox("Slider", {0, 0.5f, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  const float y0 = go->transform()->position().y;
  // The freeze applies to velocities set by code as well as to those the solver produces, so y
  // reads zero before any step.
  rb->SetVelocity({3, 5, 0});  // the upward part is dropped by the freeze
  EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);
  Vec3 previous = go->transform()->position();
  float travelled = 0;
  for (int i = 0; i < 50; ++i) {
    Step();
    const Vec3 p = go->transform()->position();
    // Exact equality on purpose: a frozen axis may not drift even by the small corrections that
    // contacts usually cause.
    EXPECT_FLOAT_EQ(p.y, y0) << "step " << i;
    travelled += p.x - previous.x;
    previous = p;
  }
  // Fifty steps of 0.06 m make 3 m, which leaves no room for speed lost to friction with the
  // floor.
  EXPECT_NEAR(travelled, 3.0f, 0.01f) << "it slid a second at 3 m/s";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(go->transform()->position(), {0, -1, 0}, 2.0f, hit, 1u << 0));
  EXPECT_NEAR(hit.distance, 0.5f, 0.02f) << "still resting on the floor";
}

TEST_F(RigidbodyTest, DynamicBodiesFallAndComeToRestOnTheFloor) {
  MakeFloor();
  GameObject* box = MakeBox("Box", {0, 3, 0});
  GameObject* ball = MakeBall("Ball", {2, 4, 0}, 0.25f);
  // Six seconds, enough to land and settle. Resting heights are half the box's side and the ball's
  // radius, as the floor's top is at y = 0.
  Step(300);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
  EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
  // The ball can keep rolling very slowly, so it is held to a small speed and not to being asleep.
  EXPECT_LT(glm::length(ball->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(RigidbodyTest, DragDecaysSpeedExponentially) {
  GameObject* go = MakeBall("Ball", {0, 10, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetDrag(2.0f);
  rb->SetVelocity({10, 0, 0});
  Step(50);  // one second
  // The expected speed is 10 * e^-2, about 1.353. Scaling by 1 - 2 * 0.02 in each of the 50 steps
  // would give about 1.299, just outside the tolerance, so the decay has to be truly exponential.
  EXPECT_NEAR(rb->velocity().x, 10.0f * std::exp(-2.0f), 0.05f);
}

TEST_F(RigidbodyTest, MovingADynamicBodyByCodeTeleportsItAndKeepsItsVelocity) {
  GameObject* go = MakeBall("Ball", {0, 10, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  Step(5);
  // A jump of 20 m in one step must not be read as motion, which would mean about 1000 m/s. The
  // body goes on from the new place at its old 1 m/s, so one step adds 0.02 to x.
  go->transform()->SetPosition({-20, 3, 7});
  Step();
  EXPECT_NEAR(go->transform()->position().x, -20 + 0.02f, 1e-4f);
  EXPECT_NEAR(go->transform()->position().z, 7.0f, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
  MakeFloor();
  GameObject* pusher = MakeBox("Pusher", {-2, 0.5f, 0});
  pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 2.0f);
  Step(5);
  for (int i = 0; i < 50; ++i) {
    // The pusher advances 0.05 m per step, 2.5 m/s, and ends at -2 + 0.05 * 49 = 0.45. Its front
    // face is then at 0.95, which puts the crate's centre near 1.45 or beyond; the limit of 1.2
    // leaves slack for contact softness.
    pusher->transform()->SetPosition({-2 + 0.05f * static_cast<float>(i), 0.5f, 0});
    Step();
  }
  EXPECT_NEAR(pusher->transform()->position().x, 0.45f, 1e-4f) << "the kinematic body stays where code put it";
  EXPECT_GT(crate->transform()->position().x, 1.2f) << "the crate was pushed ahead";
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsAMovingParentAndARepARenting) {
  GameObject* carrier = GameObject::Create("Carrier");
  GameObject* passenger = MakeBox("Passenger", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, 1.0f, carrier->transform());
  passenger->GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetPosition({10, 0, 0});
  Step();
  // Only the parent moves. The body must notice that its world pose changed although its own local
  // pose did not.
  carrier->transform()->SetPosition({3, 0, 0});
  Step();
  auto* rb = passenger->GetComponent<Rigidbody>();
  EXPECT_NEAR(rb->position().x, 3.0f, 1e-5f);
  // With false the local position (0, 2, 0) is kept, so the world position becomes (10, 2, 0)
  // under the new parent.
  passenger->transform()->SetParent(other->transform(), false);  // keeps its local pose
  Step();
  EXPECT_NEAR(rb->position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(rb->position().y, 2.0f, 1e-5f);
  // The simulation sees it there too.
  RaycastHit hit;
  // A ray down at x = 10 fails if only the transform moved and the collision shape stayed behind
  // at x = 3.
  ASSERT_TRUE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, 20.0f, hit));
  EXPECT_EQ(hit.rigidbody(), rb);
}

TEST_F(RigidbodyTest, MovePositionMovesAKinematicBodyDuringTheStep) {
  GameObject* go = MakeBox("Door", {0, 1, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  Step();
  // This records a target for the next step. The transform stays put until then, and the body's
  // velocity is derived from the move, 1 / 0.02 = 50 m/s, so that things it touches are pushed
  // properly.
  rb->MovePosition({1, 1, 0});
  EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-6f) << "not before the step";
  Step();
  EXPECT_NEAR(go->transform()->position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 50.0f, 1e-2f) << "one metre in one 0.02 s step";
}

TEST_F(RigidbodyTest, SleepingBodiesWakeWhenTheirSupportGoesAway) {
  GameObject* floor = MakeFloor();
  GameObject* box = MakeBox("Box", {0, 0.5f, 0});
  Step(200);
  auto* rb = box->GetComponent<Rigidbody>();
  ASSERT_TRUE(rb->IsSleeping());
  // A sleeping body is not simulated, so it would hang in the air unless losing the floor wakes
  // it. At 9.8 m/s² the 25 steps, half a second, take it about 1.2 m down, from 0.5 to near -0.7.
  floor->SetActive(false);
  Step(25);
  EXPECT_LT(box->transform()->position().y, -0.5f) << "it fell once the floor was gone";
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
  GameObject* go = MakeBall("Ball", {0, 10, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  Step();
  // Sleep takes hold at once even though the ball is falling and touches nothing; gravity alone
  // must not wake it.
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  const float y = go->transform()->position().y;
  Step(10);
  EXPECT_FLOAT_EQ(go->transform()->position().y, y) << "asleep in mid-air until woken";
  rb->WakeUp();
  Step(10);
  EXPECT_LT(go->transform()->position().y, y);
  EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, AllowSleepSleepsABodyWithEverythingItTouches) {
  MakeFloor();
  GameObject* bottom = MakeBox("Bottom", {0, 0.5f, 0});
  // The small box sits exactly on the large one: its centre is at 1 + 0.25. The contact joins both
  // into one island, which sleeps or stays awake as a whole.
  GameObject* top = MakeBox("Top", {0, 1.25f, 0}, {0.5f, 0.5f, 0.5f});
  auto* a = bottom->GetComponent<Rigidbody>();
  auto* b = top->GetComponent<Rigidbody>();
  Step(5);
  // The top box is kept sliding: the bottom one may sleep, but not while its island moves.
  for (int i = 0; i < 20; ++i) {
    b->AddForce({3, 0, 0});
    // Permission is given again before every step, and even so it must not put the bottom box to
    // sleep under a moving one.
    a->AllowSleep();
    Step();
    EXPECT_FALSE(a->IsSleeping()) << "step " << i;
  }
  // Once both may sleep they do at the next step, where they are, without the usual delay.
  for (int i = 0; i < 2; ++i) {
    a->AllowSleep();
    b->AllowSleep();
    Step();
  }
  EXPECT_TRUE(a->IsSleeping());
  EXPECT_TRUE(b->IsSleeping());
  const Vec3 resting = top->transform()->position();
  Step(20);
  // Compared exactly: bodies that sleep are not integrated, so not even a tiny creep is allowed.
  EXPECT_EQ(top->transform()->position(), resting);
  EXPECT_EQ(b->velocity(), Vec3(0));
}

TEST_F(RigidbodyTest, KineticEnergyCountsMotionAndSpinByTheBodysInertia) {
  // A 2 kg box of 1 x 0.2 x 0.2 m, in no gravity: turning about its length weighs far less
  // than turning end over end at the same rate.
  GameObject* go = MakeBox("Bar", {0, 5, 0}, {1.0f, 0.2f, 0.2f}, 2.0f);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  Step();
  struct Case {
    Vec3 velocity, spin;
    float joules;
  };
  // A box's inertia about an axis is m / 12 times the sum of the squares of its other two sides.
  // That gives about 0.0133 along the bar and 0.173 across it, so 4 rad/s holds about 0.107 J and
  // 1.387 J.
  const float along = 2.0f * (0.04f + 0.04f) / 12.0f;  // kg m², about x
  const float across = 2.0f * (1.0f + 0.04f) / 12.0f;  // about y
  for (const Case& c : {Case{{3, 0, 0}, {0, 0, 0}, 9.0f}, Case{{0, 0, 0}, {4, 0, 0}, 0.5f * along * 16.0f},
                        Case{{0, 0, 0}, {0, 4, 0}, 0.5f * across * 16.0f}}) {
    // Both velocities are overwritten for each case, so no energy carries over from the one
    // before.
    rb->SetVelocity(c.velocity);
    rb->SetAngularVelocity(c.spin);
    EXPECT_NEAR(rb->kineticEnergy(), c.joules, c.joules * 1e-3f);
  }
  // A kinematic body counts as having no kinetic energy, although the last case left this one
  // spinning.
  rb->SetIsKinematic(true);
  Step();
  EXPECT_EQ(rb->kineticEnergy(), 0.0f);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
  struct Case {
    CollisionDetectionMode mode;
    bool stopped;
  };
  for (const Case c : {Case{CollisionDetectionMode::Discrete, false}, Case{CollisionDetectionMode::Continuous, true},
                       Case{CollisionDetectionMode::ContinuousSpeculative, true}}) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({5, 0, 0});
    wall->AddComponent<BoxCollider>()->SetSize({0.05f, 4, 4});
    GameObject* bullet = MakeBall("Bullet", {0, 0, 0}, 0.05f, 0.01f);
    auto* rb = bullet->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(c.mode);
    // The wall is 0.05 m thick and the bullet's centre goes from x = 3 to x = 6 in one step.
    // Tested at the ends of steps alone, as in Discrete mode, it never touches the wall; the other
    // two modes must catch it in between.
    rb->SetVelocity({150, 0, 0});  // 3 m per step
    Step(4);
    const bool stopped = bullet->transform()->position().x < 5.0f;
    EXPECT_EQ(stopped, c.stopped) << "mode " << static_cast<int>(c.mode) << " x=" << bullet->transform()->position().x;
    // The next case puts a new wall in the same place, so both objects are removed and a step is
    // run before it begins.
    Destroy(wall);
    Destroy(bullet);
    Step();
  }
}

TEST_F(RigidbodyTest, CompoundBodyUsesItsChildCollidersAndTheirCentreOfMass) {
  MakeFloor();
  GameObject* root = GameObject::Create("Dumbbell");
  root->transform()->SetPosition({0, 2, 0});
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(3.0f);
  // The colliders are added to children after the body exists, so the compound shape and its
  // centre of mass have to be rebuilt. With equal balls at x = -1 and x = 2 the centre is at 0.5,
  // not at the root's origin.
  GameObject* left = GameObject::Create("Left", root->transform());
  left->transform()->SetLocalPosition({-1, 0, 0});
  left->AddComponent<SphereCollider>()->SetRadius(0.25f);
  GameObject* right = GameObject::Create("Right", root->transform());
  right->transform()->SetLocalPosition({2, 0, 0});
  right->AddComponent<SphereCollider>()->SetRadius(0.25f);
  Step();
  EXPECT_EQ(left->GetComponent<Collider>()->attachedRigidbody(), rb);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0.5f, 1e-4f) << "midway between two equal balls";
  Step(150);
  EXPECT_NEAR(left->transform()->position().y, 0.25f, 0.02f);
  EXPECT_NEAR(right->transform()->position().y, 0.25f, 0.02f);
  // The parts must stay 2 - (-1) = 3 m apart: landing may turn the body but not bend it.
  EXPECT_NEAR(glm::distance(left->transform()->position(), right->transform()->position()), 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, CapsuleStandsOnItsEndAndLiesOnItsSide) {
  MakeFloor();
  GameObject* standing = GameObject::Create("Standing");
  standing->transform()->SetPosition({0, 2, 0});
  auto* cap = standing->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.3f);
  // Height counts the round ends, so an upright capsule rests with its centre at 2 / 2 = 1. Were
  // the ends added on top, it would be 1.3.
  cap->SetHeight(2.0f);
  auto* rb = standing->AddComponent<Rigidbody>();
  // Without this the capsule could topple off its round end before the height is read.
  rb->SetFreezeRotation(true);
  GameObject* lying = GameObject::Create("Lying");
  lying->transform()->SetPosition({3, 2, 0});
  auto* cap2 = lying->AddComponent<CapsuleCollider>();
  cap2->SetRadius(0.3f);
  cap2->SetHeight(2.0f);
  // Laid along X, the capsule touches the floor along its side, so its centre rests one radius up,
  // at 0.3.
  cap2->SetDirection(CapsuleCollider::X_AXIS);
  lying->AddComponent<Rigidbody>();
  Step(150);
  EXPECT_NEAR(standing->transform()->position().y, 1.0f, 0.02f);
  EXPECT_NEAR(lying->transform()->position().y, 0.3f, 0.02f);
}

}  // namespace
