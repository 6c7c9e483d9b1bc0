// Things changed by code between steps while bodies sleep or touch: the simulation, the
// queries and the contact events must all see the change, however little else moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;
using testing_support::MakeBall;
using testing_support::MakeBox;
using testing_support::MakeFloor;

namespace {

// Counts contact callbacks and notes the last other object of each kind.
class TouchLog : public Component {
  PLIMSETT_COMPONENT(TouchLog)
 public:
  int enters = 0, stays = 0, exits = 0;
  std::vector<std::string> others;  // "Enter:Name" / "Exit:Name", in order
  void OnCollisionEnter(const Collision& c) override { Note(enters, "Enter", c.gameObject()); }
  void OnCollisionStay(const Collision&) override { ++stays; }
  void OnCollisionExit(const Collision& c) override { Note(exits, "Exit", c.gameObject()); }
  void OnTriggerEnter(Collider& other) override { Note(enters, "Enter", other.gameObject()); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override { Note(exits, "Exit", other.gameObject()); }

 private:
  void Note(int& counter, const char* what, GameObject* other) {
    ++counter;
    others.push_back(std::string(what) + ":" + (other ? other->name() : "?"));
  }
};

class MovedByCodeTest : public testing_support::PhysicsTest {
 protected:
  // Steps until the body sleeps (at most 10 s of simulation).
  void StepUntilAsleep(GameObject* go) {
    auto* rb = go->GetComponent<Rigidbody>();
    for (int i = 0; i < 500 && !rb->IsSleeping(); ++i) Step();
    ASSERT_TRUE(rb->IsSleeping()) << go->name() << " never came to rest";
  }
};

TEST_F(MovedByCodeTest, StaticColliderMovedByCodeLetsWhatRestedOnItFall) {
  GameObject* floor = MakeFloor();
  GameObject* box = MakeBox("Box", {0, 0.5f, 0});
  auto* log = box->AddComponent<TouchLog>();
  StepUntilAsleep(box);
  ASSERT_EQ(log->enters, 1);
  // The floor drops 3 m: the box is woken, leaves it and lands on it again lower down.
  floor->transform()->SetPosition(floor->transform()->position() - Vec3(0, 3, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 2, 0}, {0, -1, 0}, hit, 10.0f));
  EXPECT_NEAR(hit.point.y, -3.0f, 1e-3f) << "queries see the floor where it was moved";
  Step(100);
  EXPECT_NEAR(box->transform()->position().y, -2.5f, 0.02f);
  EXPECT_EQ(log->others, (std::vector<std::string>{"Enter:Floor", "Exit:Floor", "Enter:Floor"}));
}

TEST_F(MovedByCodeTest, SleepingBodyTeleportedByCodeTakesItsContactsAndTriggersAlong) {
  MakeFloor();
  // Up where only the crate's zone reaches it, the crate itself passing below.
  GameObject* post = GameObject::Create("Post");
  post->transform()->SetPosition({10, 1.6f, 0});
  post->AddComponent<BoxCollider>()->SetSize({0.2f, 1, 0.2f});
  GameObject* crate = MakeBox("Crate", {0, 0.5f, 0});
  auto* crateLog = crate->AddComponent<TouchLog>();
  // A zone the crate carries above itself, as an enemy carries its hit zone.
  GameObject* zone = GameObject::Create("Zone", crate->transform());
  zone->transform()->SetLocalPosition({0, 1.2f, 0});
  auto* sphere = zone->AddComponent<SphereCollider>();
  sphere->SetRadius(0.5f);
  sphere->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<TouchLog>();
  StepUntilAsleep(crate);
  ASSERT_EQ(crateLog->enters, 1);
  ASSERT_EQ(zoneLog->enters, 0);

  crate->transform()->SetPosition({9.6f, 0.5f, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({9.2f, 0.9f, 2}, {0, 0, -1}, hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject(), crate) << "queries find the crate where it was put";
  Step(3);
  EXPECT_EQ(zoneLog->others, (std::vector<std::string>{"Enter:Post"})) << "the zone followed its sleeping body";
  Step(100);
  EXPECT_NEAR(crate->transform()->position().x, 9.6f, 0.05f);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  // Put back down on the same floor: the old contact ends or carries on, never doubled (the
  // crate also hears its zone's events).
  const auto count = [&](const std::string& what) {
    return static_cast<int>(std::count(crateLog->others.begin(), crateLog->others.end(), what));
  };
  EXPECT_EQ(count("Enter:Floor") - count("Exit:Floor"), 1);
  // Moved away again while asleep: the zone leaves the post.
  StepUntilAsleep(crate);
  crate->transform()->SetPosition({0, 0.5f, 0});
  Step(3);
  EXPECT_EQ(zoneLog->others, (std::vector<std::string>{"Enter:Post", "Exit:Post"}));
}

TEST_F(MovedByCodeTest, TriggerCarriedByABodyFollowsWhatTheSimulationDoesWithIt) {
  // Moved by the simulation alone (nothing writes the zone's transform): the zone still goes
  // where its body goes, while the body falls, rests and is thrown up again.
  MakeFloor();
  GameObject* ball = MakeBall("Ball", {0, 3, 0});
  GameObject* zone = GameObject::Create("Zone", ball->transform());
  auto* sphere = zone->AddComponent<SphereCollider>();
  sphere->SetRadius(0.6f);
  sphere->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<TouchLog>();
  Step(20);
  EXPECT_TRUE(zoneLog->others.empty()) << "still in the air";
  StepUntilAsleep(ball);
  EXPECT_EQ(zoneLog->others, (std::vector<std::string>{"Enter:Floor"}));
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 6, 0});
  Step(10);
  EXPECT_EQ(zoneLog->others, (std::vector<std::string>{"Enter:Floor", "Exit:Floor"}));
  RaycastHit hit;
  const Vec3 at = ball->transform()->position();
  ASSERT_TRUE(Physics::Raycast(at + Vec3(0, 0, 2), {0, 0, -1}, hit, 1.45f));
  EXPECT_EQ(hit.collider.get(), sphere) << "queries meet the zone around the flying ball";
}

TEST_F(MovedByCodeTest, ListenerAddedToThingsAlreadyTouchingHearsTheContactEnter) {
  GameObject* floor = MakeFloor();
  GameObject* ball = MakeBall("Ball", {0, 0.5f, 0});
  GameObject* zone = GameObject::Create("Zone");
  zone->transform()->SetPosition({0, 0.5f, 0});
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetSize({3, 3, 3});
  StepUntilAsleep(ball);
  // Everything is at rest and nobody listened so far.
  auto* floorLog = floor->AddComponent<TouchLog>();
  auto* zoneLog = zone->AddComponent<TouchLog>();
  Step(2);
  EXPECT_EQ(floorLog->others, (std::vector<std::string>{"Enter:Ball"}));
  EXPECT_EQ(zoneLog->others, (std::vector<std::string>{"Enter:Ball"}));
  EXPECT_EQ(floorLog->stays + zoneLog->stays, 0) << "nothing moves: no stay events";
  EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(MovedByCodeTest, IgnoringAPairMidContactEndsItAndUnignoringStartsItAgain) {
  // A body of two boxes side by side, asleep on the floor: a body stops meeting a collider
  // once all of its colliders are ignored with it, and meets it again when they are not.
  GameObject* floor = MakeFloor();
  auto* floorCollider = floor->GetComponent<Collider>();
  GameObject* bench = GameObject::Create("Bench");
  bench->transform()->SetPosition({0, 0.5f, 0});
  auto* log = bench->AddComponent<TouchLog>();
  Collider* feet[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* foot = GameObject::Create("Foot" + std::to_string(i), bench->transform());
    foot->transform()->SetLocalPosition({i == 0 ? -0.6f : 0.6f, 0, 0});
    feet[i] = foot->AddComponent<BoxCollider>();
  }
  bench->AddComponent<Rigidbody>()->SetMass(2.0f);
  StepUntilAsleep(bench);
  const int entersAtRest = log->enters;
  ASSERT_EQ(entersAtRest, 2) << "one contact per foot";

  struct Case {
    bool ignoreFirst, ignoreSecond;
    int contactsAfter;  // feet still touching the floor
  };
  for (const Case& c : {Case{true, true, 0}, Case{false, false, 2}, Case{true, true, 0}, Case{false, false, 2}}) {
    Physics::IgnoreCollision(*feet[0], *floorCollider, c.ignoreFirst);
    Physics::IgnoreCollision(*feet[1], *floorCollider, c.ignoreSecond);
    EXPECT_EQ(Physics::GetIgnoreCollision(*floorCollider, *feet[0]), c.ignoreFirst);
    Step(2);
    EXPECT_EQ(log->enters - log->exits, c.contactsAfter)
        << "ignoring " << c.ignoreFirst << " " << c.ignoreSecond;
  }
  EXPECT_NEAR(bench->transform()->position().y, 0.5f, 0.05f) << "two steps without support drop it a few cm at most";
}

TEST_F(MovedByCodeTest, DestroyedColliderLeavesNoIgnoredPairBehind) {
  GameObject* floor = MakeFloor();
  auto* floorCollider = floor->GetComponent<Collider>();
  GameObject* a = MakeBox("A", {0, 2, 0});
  GameObject* b = MakeBox("B", {3, 2, 0});
  Physics::IgnoreCollision(*a->GetComponent<Collider>(), *floorCollider);
  Physics::IgnoreCollision(*b->GetComponent<Collider>(), *floorCollider);
  Destroy(a);
  Step(60);
  EXPECT_TRUE(Physics::GetIgnoreCollision(*b->GetComponent<Collider>(), *floorCollider));
  EXPECT_LT(b->transform()->position().y, -2.0f) << "b still falls through";
  // A new box takes no ignored pair over from the destroyed one.
  GameObject* c = MakeBox("C", {-3, 2, 0});
  Step(60);
  EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.02f);
}

}  // namespace
