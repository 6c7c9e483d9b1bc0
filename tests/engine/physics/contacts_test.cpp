/*
 * Checks which contact callbacks the physics world sends, how often, in what order and with what
 * data. Tests build a few bodies, step the world by hand and read the result. ContactLog counts
 * the callbacks on its own object and writes enters and exits as text to one list shared by all
 * listeners, so both number and order can be compared. Vandal does the opposite of watching: it
 * destroys or disables things from inside a callback. The shared list is global, so SetUp empties
 * it, and tests that need a fresh count partway clear it themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;
using testing_support::MakeBall;
using testing_support::MakeBox;
using testing_support::MakeFloor;

namespace {

// Kept outside the components, so the entries outlast the objects that wrote them.
std::vector<std::string> g_events;
// Counted globally because a Vandal may destroy itself, and a count of its own would go with it.
int g_vandalCalls = 0;

// Records every contact callback as "object:Hook:otherObject".
class ContactLog : public Component {
  PLIMSETT_COMPONENT(ContactLog)
 public:
  int enters = 0, stays = 0, exits = 0;
  // A copy, because tests read it after the step is over.
  Collision lastEnter;
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    lastEnter = c;
    Note("CollisionEnter", c.gameObject());
  }
  void OnCollisionStay(const Collision& c) override {
    // Stays are only counted: they come step after step and would bury the enters and exits in the
    // list.
    ++stays;
    (void)c;
  }
  void OnCollisionExit(const Collision& c) override {
    ++exits;
    Note("CollisionExit", c.gameObject());
  }
  void OnTriggerEnter(Collider& other) override {
    // Triggers and collisions share the same three counters; only the text in the list tells them
    // apart.
    ++enters;
    Note("TriggerEnter", other.gameObject());
  }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override {
    ++exits;
    Note("TriggerExit", other.gameObject());
  }

 private:
  void Note(const char* what, GameObject* other) {
    g_events.push_back(name() + ":" + what + ":" + (other ? other->name() : "?"));
  }
};

class ContactsTest : public testing_support::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    g_events.clear();
  }
  static int Count(const std::string& e) {
    int n = 0;
    // Counts entries equal to the whole text, so object, hook and other object must all match.
    for (const auto& x : g_events) n += x == e ? 1 : 0;
    return n;
  }
};

// The zone gets no Rigidbody, which makes it a static trigger. Its ContactLog writes under the
// name "Zone".
GameObject* MakeTriggerZone(Vec3 position, Vec3 size) {
  GameObject* zone = GameObject::Create("Zone");
  zone->transform()->SetPosition(position);
  auto* box = zone->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  zone->AddComponent<ContactLog>();
  return zone;
}

TEST_F(ContactsTest, StillKinematicBodiesAndTheirTriggersSleepYetStillSeeWhatComes) {
  // A standing enemy: a kinematic body with a hit zone (a trigger it carries). A box resting
  // against it used to be woken by it every step; once both are still, everything sleeps.
  testing_support::MakeFloor();
  GameObject* stand = GameObject::Create("Stand");
  stand->transform()->SetPosition({0, 1, 0});
  stand->AddComponent<BoxCollider>()->SetSize({0.5f, 2, 0.5f});
  stand->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* zone = GameObject::Create("HitZone", stand->transform());
  auto* trigger = zone->AddComponent<SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(1.5f);
  zone->AddComponent<ContactLog>();
  // The box's left side is at 0.5 - 0.25 = 0.25, just where the stand's right side is, so they
  // touch from the start. The box is also inside the zone of radius 1.5.
  GameObject* leaning = MakeBox("Leaning", {0.5f, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
  Step(250);
  EXPECT_TRUE(leaning->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_EQ(PhysicsWorld::Instance()->awakeBodyCount(), 0);
  // Forgets what happened while things settled, so the counts below concern only what reaches the
  // sleeping zone.
  g_events.clear();
  // Something rolling in is still seen by the sleeping zone, and the stand wakes when moved.
  GameObject* ball = MakeBall("Ball", {4, 0.25f, 0}, 0.25f);
  ball->GetComponent<Rigidbody>()->SetVelocity({-4, 0, 0});
  Step(60);
  EXPECT_EQ(Count("HitZone:TriggerEnter:Ball"), 1);
  // Only the parent is moved. The zone's centre comes to z = 3, while the box's nearest side is at
  // z = 0.25, much further off than the radius of 1.5.
  stand->transform()->SetPosition({0, 1, 3});
  Step(2);
  EXPECT_EQ(Count("HitZone:TriggerExit:Leaning"), 1) << "the zone moved away from the box with its body";
}

TEST_F(ContactsTest, KinematicBodyPassingThroughATriggerEntersOnceAndExitsOnce) {
  // Moved by code through its transform, or with MovePosition: the same events either way.
  for (const bool useMovePosition : {false, true}) {
    g_events.clear();
    GameObject* zone = MakeTriggerZone({0, 0, 0}, {2, 2, 2});
    GameObject* mover = MakeBox("Mover", {-4, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto* rb = mover->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* log = mover->AddComponent<ContactLog>();
    // 81 positions from -4 to 4 in steps of 0.1. Zone and mover overlap while the centre is within
    // 1 + 0.25 = 1.25 of the origin, about 25 steps, which is why more than 10 stays can be
    // expected.
    for (int i = 0; i <= 80; ++i) {
      const Vec3 p(-4 + 0.1f * static_cast<float>(i), 0, 0);
      if (useMovePosition) {
        rb->MovePosition(p);
      } else {
        mover->transform()->SetPosition(p);
      }
      Step();
    }
    EXPECT_EQ(Count("Zone:TriggerEnter:Mover"), 1) << "MovePosition " << useMovePosition;
    EXPECT_EQ(Count("Zone:TriggerExit:Mover"), 1);
    EXPECT_EQ(Count("Mover:TriggerEnter:Zone"), 1) << "both sides hear it";
    EXPECT_EQ(Count("Mover:TriggerExit:Zone"), 1);
    EXPECT_GT(log->stays, 10);
    // One enter and one exit on each side, and nothing else.
    EXPECT_EQ(g_events.size(), 4u);
    Destroy(zone);
    Destroy(mover);
    // One more step after the removal, before the next round builds its own zone and mover in the
    // same places.
    Step();
  }
}

TEST_F(ContactsTest, StaticTriggerIgnoresStaticColliders) {
  GameObject* zone = MakeTriggerZone({0, 0, 0}, {2, 2, 2});
  GameObject* wall = GameObject::Create("Wall");
  // The wall is left at the origin, in the middle of the zone. Neither has a Rigidbody, so the
  // overlap must raise no event.
  wall->AddComponent<BoxCollider>();
  Step(5);
  EXPECT_EQ(zone->GetComponent<ContactLog>()->enters, 0);
}

TEST_F(ContactsTest, ContactEventsReachTheRigidbodyObjectOfAChildCollider) {
  MakeFloor();
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition({0, 2, 0});
  // The body is on the crate and the only collider on its child, so a single contact has to be
  // reported to two objects.
  crate->AddComponent<Rigidbody>();
  auto* crateLog = crate->AddComponent<ContactLog>();
  GameObject* lid = GameObject::Create("Lid", crate->transform());
  auto* lidBox = lid->AddComponent<BoxCollider>();
  lidBox->SetSize({1, 0.2f, 1});
  auto* lidLog = lid->AddComponent<ContactLog>();
  Step(60);
  EXPECT_EQ(crateLog->enters, 1);
  EXPECT_EQ(lidLog->enters, 1);
  EXPECT_EQ(Count("Crate:CollisionEnter:Floor"), 1);
  EXPECT_EQ(Count("Lid:CollisionEnter:Floor"), 1);
  const Collision& c = crateLog->lastEnter;
  EXPECT_EQ(c.thisCollider(), lidBox) << "the child collider that touched";
  EXPECT_EQ(c.rigidbody(), nullptr) << "the floor has no body";
  ASSERT_GT(c.contactCount(), 0);
  EXPECT_EQ(c.GetContact(0).thisCollider, lidBox);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f) << "out of the floor, towards the crate";
}

TEST_F(ContactsTest, CollisionCarriesImpactSpeedAndImpulse) {
  MakeFloor();
  GameObject* ball = MakeBall("Ball", {0, 0.5f + 5.0f, 0}, 0.5f, 2.0f);
  auto* log = ball->AddComponent<ContactLog>();
  Step(80);
  ASSERT_EQ(log->enters, 1);
  const Collision& c = log->lastEnter;
  // Dropped 5 m: about 9.9 m/s at impact; the floor comes at the ball from below.
  const float closing = glm::dot(c.relativeVelocity(), c.GetContact(0).normal);
  EXPECT_NEAR(closing, 9.9f, 0.4f);
  // No bounce: the impulse stops the ball, about m·v upwards.
  EXPECT_NEAR(c.impulse().y, 2.0f * 9.9f, 2.0f);
  EXPECT_EQ(log->exits, 0);
}

TEST_F(ContactsTest, ExitFollowsWhenBodiesSeparate) {
  MakeFloor();
  GameObject* ball = MakeBall("Ball", {0, 0.6f, 0});
  auto* log = ball->AddComponent<ContactLog>();
  Step(30);
  ASSERT_EQ(log->enters, 1);
  // Thrown upwards fast enough to be clear of the floor within the five steps.
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 6, 0});
  Step(5);
  EXPECT_EQ(log->exits, 1);
  EXPECT_EQ(Count("Ball:CollisionExit:Floor"), 1);
  EXPECT_EQ(Count("Floor:CollisionExit:Ball"), 0) << "the floor has no listener";
}

TEST_F(ContactsTest, EventsComeInColliderRegistrationOrder) {
  MakeFloor();
  std::vector<GameObject*> balls;
  for (int i = 0; i < 5; ++i) {
    // Created from right to left, at x = 8, 6, 4, 2 and 0, so an order by position would come out
    // the other way round from the order of creation.
    balls.push_back(MakeBall("Ball" + std::to_string(i), {static_cast<float>(4 - i) * 2.0f, 0.5f, 0}));
    balls.back()->AddComponent<ContactLog>();
  }
  Step();
  ASSERT_EQ(g_events.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g_events[static_cast<size_t>(i)], "Ball" + std::to_string(i) + ":CollisionEnter:Floor");
}

// Misbehaving listeners: destroy or disable things from inside contact callbacks.
class Vandal : public Component {
  PLIMSETT_COMPONENT(Vandal)
 public:
  enum class Act { DestroySelf, DestroyOther, DisableOtherCollider, DeactivateSelf, DestroyBodyComponent };
  Act act = Act::DestroySelf;
  int calls = 0;
  void OnCollisionEnter(const Collision& c) override {
    ++calls;
    ++g_vandalCalls;
    switch (act) {
      case Act::DestroySelf: Destroy(gameObject()); break;
      case Act::DestroyOther: Destroy(c.gameObject()); break;
      // Switches off the collider on the other side of the contact, not its own.
      case Act::DisableOtherCollider: c.collider()->SetEnabled(false); break;
      case Act::DeactivateSelf: gameObject()->SetActive(false); break;
      case Act::DestroyBodyComponent: Destroy(GetComponent<Rigidbody>()); break;
    }
  }
  // Repeats the act on stays too, so an object that survives its first callback acts again in
  // later steps.
  void OnCollisionStay(const Collision& c) override { OnCollisionEnter(c); }
  // Ignores the chosen act and destroys its own object. Zone and boxes all carry a Vandal, so
  // either side of an overlap may do this.
  void OnTriggerEnter(Collider&) override {
    ++g_vandalCalls;
    Destroy(gameObject());
  }
};

TEST_F(ContactsTest, DestroyingOrDisablingThingsInsideContactCallbacksIsSafe) {
  for (const Vandal::Act act : {Vandal::Act::DestroySelf, Vandal::Act::DestroyOther, Vandal::Act::DisableOtherCollider,
                                Vandal::Act::DeactivateSelf, Vandal::Act::DestroyBodyComponent}) {
    // Held by reference: a callback may destroy the floor too.
    Ref<GameObject> floor(MakeFloor());
    floor->AddComponent<ContactLog>();
    // Held as references because a callback may destroy any box; a reference to a destroyed object
    // tests as false in the clean-up below.
    std::vector<Ref<GameObject>> pile;
    for (int i = 0; i < 4; ++i) {
      // The boxes start a little apart, each 0.3 further to the side, so the pile comes down on
      // the floor and on itself within the steps that follow.
      GameObject* box = MakeBox("Box" + std::to_string(i), {0.3f * static_cast<float>(i), 0.6f + 1.05f * static_cast<float>(i), 0});
      box->AddComponent<Vandal>()->act = act;
      box->AddComponent<ContactLog>();
      pile.emplace_back(box);
    }
    Ref<GameObject> zone(MakeTriggerZone({0, 1, 0}, {3, 3, 3}));
    zone->AddComponent<Vandal>();
    g_vandalCalls = 0;
    Step(60);
    EXPECT_GE(g_vandalCalls, 3) << "act " << static_cast<int>(act);
    // Which objects are left depends on the act, so each is destroyed only if it still exists.
    for (auto& r : pile)
      if (r) Destroy(r.get());
    if (zone) Destroy(zone.get());
    if (floor) Destroy(floor.get());
    Step(2);
    // Whatever was removed in the middle of a callback must have left the physics world too; a
    // collision object left behind would show up here.
    EXPECT_EQ(PhysicsWorld::Instance()->collisionObjectCount(), 0) << "act " << static_cast<int>(act);
  }
}

}  // namespace
