// Waiting for the physics step with the real physics world: the task resumes after the step
// moved the bodies and after that step's contacts were delivered.

#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "engine/tasks/Task.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

class ContactStep : public Component {
  PLIMSETT_COMPONENT(ContactStep)
 public:
  // Only the first contact is kept, with step 0 standing for none yet, so later contacts cannot
  // move the recorded step.
  void OnCollisionEnter(const Collision&) override {
    if (step == 0) step = Time::fixedStepCount();
  }
  uint64_t step = 0;
};

struct Watch {
  int movedSteps = 0;
  int stillSteps = 0;
  bool sawContactInItsStep = false;
};

Task WatchBall(Transform* ball, const ContactStep* contact, Watch* w) {
  for (int i = 0; i < 200 && !w->sawContactInItsStep; ++i) {
    const uint64_t step = Time::fixedStepCount();
    // The height is read before the wait, so the comparison after it covers the movement of that
    // one step.
    const float y = ball->position().y;
    co_await NextPhysicsStep();
    EXPECT_EQ(Time::fixedStepCount(), step + 1);
    // This holds only if the contact was delivered before the task resumed in the same step. A
    // resume ahead of delivery would still see 0 here and miss the match.
    if (contact->step == Time::fixedStepCount()) {
      w->sawContactInItsStep = true;
    } else if (ball->position().y < y) {
      ++w->movedSteps;
    } else {
      ++w->stillSteps;
    }
  }
}

class PhysicsWaitTest : public testing_support::PhysicsTest {};

TEST_F(PhysicsWaitTest, ResumesAfterTheStepMovedBodiesAndDeliveredItsContacts) {
  testing_support::MakeFloor(0.0f);
  GameObject* ball = testing_support::MakeBall("Ball", {0, 1.5f, 0});
  auto* contact = ball->AddComponent<ContactStep>();
  Watch w;
  RunTask(WatchBall(ball->transform(), contact, &w));
  Step(120);
  EXPECT_TRUE(w.sawContactInItsStep);
  // Without a minimum of moving steps, a ball that touched the floor at once would pass without
  // testing the movement.
  EXPECT_GT(w.movedSteps, 10);
  EXPECT_EQ(w.stillSteps, 0) << "every step before the contact moved the falling ball";
}

}  // namespace
