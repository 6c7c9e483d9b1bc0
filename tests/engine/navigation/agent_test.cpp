/*
 * Walks agents over small floors and checks how they plan, move, stop, turn, avoid each other and
 * cope with being moved, disabled or given an unreachable destination. A test lays out floors and
 * obstacles and bakes the scene, then usually creates its agents, sets destinations and lets
 * frames pass. RunUntil calls its per-frame callback before it tests the end condition, so the
 * callbacks gather extremes, such as the closest distance, that are judged after the run.
 * Horizontal leaves height out, while glm::length on a difference includes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "tests/engine/navigation/NavigationFixture.h"

using namespace engine;
using navigation_testing::Horizontal;

namespace {

class AgentTest : public navigation_testing::NavigationTest {};

TEST_F(AgentTest, WalksAroundAnObstacleToItsDestinationAndStopsWithinStoppingDistance) {
  Floor({0, 0, 0}, 20, 20);
  // Covers x from -6 to 6 on a floor that reaches from -10 to 10, so there is a way round at both
  // ends.
  Obstacle(0, 0, 12, 0.5f);  // a wall across the straight line
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* agent = Agent({0, 0, -5});
  agent->stoppingDistance = 0.5f;
  const Vec3 goal(0, 0, 5);
  ASSERT_TRUE(agent->SetDestination(goal));

  bool enteredWall = false;
  bool sawPath = false;
  size_t mostCorners = 0;
  // An agent without a path can report a remaining distance of 0, which would look like an
  // arrival. Waiting for sawPath keeps the run from ending before the path is planned.
  const bool arrived = RunUntil(
      [&] { return sawPath && agent->remainingDistance() <= agent->stoppingDistance && glm::length(agent->velocity()) < 0.01f; },
      20.0f, [&] {
        const Vec3 p = agent->transform()->position();
        // Half of the wall's 12 by 0.5 m footprint, tested against the agent's centre.
        if (std::abs(p.x) < 6.0f && std::abs(p.z) < 0.25f) enteredWall = true;
        if (agent->hasPath()) {
          sawPath = true;
          mostCorners = std::max(mostCorners, agent->pathCorners().size());
        }
      });
  ASSERT_TRUE(arrived) << "agent at " << agent->transform()->position().x << ", " << agent->transform()->position().z;
  EXPECT_FALSE(enteredWall);
  // A straight path needs only its start and its end, so a third corner proves a turn.
  EXPECT_GE(mostCorners, 3u) << "the path turns around the wall";
  const float left = Horizontal(agent->transform()->position(), goal);
  EXPECT_LE(left, agent->stoppingDistance + 0.05f);
  // With a stopping distance of 0.5 the agent must rest between 0.2 and 0.55 m from the goal.
  EXPECT_GE(left, agent->stoppingDistance - 0.3f) << "stopped at its stopping distance, not on the goal";
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.01f);
  EXPECT_TRUE(agent->hasPath()) << "arriving keeps the path";

  // It stays where it stopped.
  const Vec3 stopped = agent->transform()->position();
  Tick(60);
  EXPECT_LT(glm::length(agent->transform()->position() - stopped), 0.01f);
}

TEST_F(AgentTest, RemainingDistanceFallsMonotonicallyAlongAStraightPath) {
  Floor({0, 0, 0}, 4, 30);
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* agent = Agent({0, 0, -12});
  agent->stoppingDistance = 0.2f;
  ASSERT_TRUE(agent->SetDestination({0, 0, 12}));
  // Planning may finish in a later frame, so either state is accepted here.
  EXPECT_TRUE(agent->pathPending() || agent->hasPath());

  // Infinity keeps the first sample from counting as a rise.
  float previous = std::numeric_limits<float>::infinity();
  int samples = 0;
  bool rose = false;
  const bool arrived = RunUntil([&] { return agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance; },
                                15.0f, [&] {
                                  // Frames without a finished plan are left out, so the first
                                  // sample is the full 24 m from z = -12 to z = 12.
                                  if (agent->pathPending()) return;
                                  const float r = agent->remainingDistance();
                                  if (samples == 0) {
                                    EXPECT_NEAR(r, 24.0f, 0.3f);
                                  }
                                  if (r > previous + 1e-3f) rose = true;
                                  previous = r;
                                  ++samples;
                                });
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(rose);
  // Keeps the test from passing on a handful of samples: 24 m at 3.5 m/s takes nearly 7 s, or
  // about 400 frames.
  EXPECT_GT(samples, 100);
  EXPECT_NEAR(agent->remainingDistance(), Horizontal(agent->transform()->position(), {0, 0, 12}), 0.05f);
}

TEST_F(AgentTest, StopAndResumeKeepThePath) {
  Floor({0, 0, 0}, 4, 30);
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* agent = Agent({0, 0, -12});
  ASSERT_TRUE(agent->SetDestination({0, 0, 12}));
  Tick(60);
  ASSERT_GT(glm::length(agent->velocity()), 1.0f);

  agent->SetStopped(true);
  Tick(60);  // brakes at its acceleration: 3.5 m/s over under half a second
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);
  const Vec3 held = agent->transform()->position();
  const float remaining = agent->remainingDistance();
  // Stopped is a lasting state, so position, path and remaining distance must all hold over
  // further frames.
  Tick(30);
  EXPECT_LT(glm::length(agent->transform()->position() - held), 0.005f);
  EXPECT_TRUE(agent->isStopped());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->remainingDistance(), remaining, 0.01f);
  EXPECT_LT(glm::length(agent->destination() - Vec3(0, 0, 12)), 0.01f);

  agent->SetStopped(false);
  EXPECT_TRUE(RunUntil([&] { return Horizontal(agent->transform()->position(), {0, 0, 12}) < 0.05f; }, 15.0f));
}

TEST_F(AgentTest, DisabledAgentDoesNotMoveAndReEnablingSnapsItToTheMesh) {
  Floor({0, 0, 0}, 10, 10);
  Obstacle(3, 3, 2, 2);
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* agent = Agent({-3, 0, -3});
  ASSERT_TRUE(agent->SetDestination({-3, 0, 3}));
  Tick(30);
  ASSERT_GT(glm::length(agent->velocity()), 0.5f);

  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  const Vec3 parked = agent->transform()->position();
  Tick(60);
  // Compared exactly, because a disabled agent must not write to its transform at all.
  EXPECT_EQ(agent->transform()->position(), parked);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->SetDestination({-3, 0, 3}));

  // Moved while disabled: half a metre into the obstacle and 0.6 m above the floor.
  agent->transform()->SetPosition({2.5f, 0.6f, 3.0f});
  agent->SetEnabled(true);
  ASSERT_TRUE(agent->isOnNavMesh());
  const Vec3 snapped = agent->transform()->position();
  EXPECT_NEAR(snapped.y, 0.0f, 0.01f);
  // The obstacle covers x from 2 to 4, so with a radius of 0.3 the nearest free point is at x =
  // 1.7, and 1.75 is still accepted. The faces across z are a full metre away, so z should hardly
  // change.
  EXPECT_LE(snapped.x, 2.0f - 0.3f + 0.05f) << "outside the obstacle, by the agent radius";
  EXPECT_NEAR(snapped.z, 3.0f, 0.1f);
  EXPECT_FALSE(agent->hasPath()) << "re-enabling starts without a path";
  Tick(30);
  EXPECT_LT(glm::length(agent->transform()->position() - snapped), 0.01f);
}

TEST_F(AgentTest, DestinationOffTheMeshGivesNoPathAndNoCrash) {
  Floor({0, 0, 0}, 10, 10);
  Obstacle(0, 3, 5, 3, 2);  // a block much wider than the destination search box
  ASSERT_TRUE(nav().BakeActiveScene());
  struct Case {
    const char* what;
    Vec3 destination;
  };
  // The second and third points lie over or under the floor and fail by height alone. The last is
  // the centre of a block 5 by 3 m, 1.5 m from its nearest face.
  for (const Case& c : {Case{"far outside", {100, 0, 100}}, Case{"far below", {0, -30, 0}},
                        Case{"high above", {0, 25, 0}}, Case{"deep inside an obstacle", {0, 0.5f, 3}}}) {
    NavMeshAgent* agent = Agent({0, 0, -3}, c.what);
    Tick();
    EXPECT_FALSE(agent->SetDestination(c.destination)) << c.what;
    EXPECT_FALSE(agent->hasPath()) << c.what;
    EXPECT_FALSE(agent->pathPending()) << c.what;
    EXPECT_EQ(agent->remainingDistance(), 0.0f) << c.what;
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid) << c.what;
    const Vec3 before = agent->transform()->position();
    Tick(30);
    EXPECT_LT(glm::length(agent->transform()->position() - before), 0.01f) << c.what;
    // The next case starts at the same spot, so this agent is removed and a frame passes first.
    Destroy(agent->gameObject());
    Tick();
  }
}

TEST_F(AgentTest, FailedDestinationKeepsTheCurrentPath) {
  Floor({0, 0, 0}, 4, 30);
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* agent = Agent({0, 0, -12});
  ASSERT_TRUE(agent->SetDestination({0, 0, 12}));
  Tick(10);
  // For an agent on its way, a refused destination changes nothing. The idle agents of the test
  // above end with PathInvalid instead.
  EXPECT_FALSE(agent->SetDestination({50, 0, 0}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_LT(glm::length(agent->destination() - Vec3(0, 0, 12)), 0.01f);
}

TEST_F(AgentTest, TurnsTowardsItsHeadingAtItsAngularSpeed) {
  Floor({0, 0, 0}, 4, 30);
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* agent = Agent({0, 0, 0});
  agent->angularSpeed = 90.0f;
  agent->transform()->SetRotation(LookRotation({0, 0, -1}));  // facing away from the goal
  ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
  Tick(30);  // half a second: at most 45 degrees
  const float turned = QuatAngle(agent->transform()->rotation(), LookRotation({0, 0, -1}));
  EXPECT_GT(turned, 35.0f);
  EXPECT_LE(turned, 45.5f);
  // Makes 120 frames in all, and 2 s at 90 degrees per second is just the half turn needed. One
  // frame turns 1.5 degrees, so the tolerance of 2 covers a start one frame late.
  Tick(90);
  EXPECT_LT(QuatAngle(agent->transform()->rotation(), LookRotation({0, 0, 1})), 2.0f);
}

TEST_F(AgentTest, AgentsWalkingHeadOnPassEachOther) {
  // Three metres leave the two agents, each 0.6 m across, room to pass side by side.
  Floor({0, 0, 0}, 3, 20);
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* a = Agent({0, 0, -7}, "A");
  NavMeshAgent* b = Agent({0, 0, 7}, "B");
  ASSERT_TRUE(a->SetDestination({0, 0, 7}));
  ASSERT_TRUE(b->SetDestination({0, 0, -7}));
  // Larger than any distance on this floor, so the first frame replaces it.
  float closest = 100.0f;
  const bool both = RunUntil(
      [&] {
        return Horizontal(a->transform()->position(), {0, 0, 7}) < 0.1f &&
               Horizontal(b->transform()->position(), {0, 0, -7}) < 0.1f;
      },
      20.0f, [&] { closest = std::min(closest, Horizontal(a->transform()->position(), b->transform()->position())); });
  EXPECT_TRUE(both);
  EXPECT_GT(closest, 0.45f) << "radii 0.3 each: they must not walk through each other";
}

TEST_F(AgentTest, MovingTheTransformByCodeKeepsTheDestination) {
  Floor({0, 0, 0}, 10, 10);
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* agent = Agent({-4, 0, -4});
  ASSERT_TRUE(agent->SetDestination({4, 0, 4}));
  Tick(20);
  // Puts the agent in another corner, 0.4 m above the floor. One tick must bring it down, and the
  // old destination must then be reached from the new place.
  agent->transform()->SetPosition({4, 0.4f, -4});
  Tick();
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.01f) << "back on the mesh";
  EXPECT_TRUE(RunUntil([&] { return Horizontal(agent->transform()->position(), {4, 0, 4}) < 0.05f; }, 10.0f));
}

TEST_F(AgentTest, WarpMovesAtOnceAndDropsThePath) {
  Floor({0, 0, 0}, 10, 10);
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* agent = Agent({-4, 0, -4});
  ASSERT_TRUE(agent->SetDestination({4, 0, 4}));
  Tick(10);
  // A failed warp leaves the path alone, and only the successful one below drops it.
  EXPECT_FALSE(agent->Warp({40, 0, 40})) << "no mesh there";
  EXPECT_TRUE(agent->hasPath());
  ASSERT_TRUE(agent->Warp({2, 0.3f, -2}));
  EXPECT_NEAR(Horizontal(agent->transform()->position(), {2, 0, -2}), 0.0f, 0.01f);
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.01f);
  EXPECT_FALSE(agent->hasPath());
  Tick(30);
  // The earlier destination must no longer pull the agent away.
  EXPECT_LT(Horizontal(agent->transform()->position(), {2, 0, -2}), 0.02f);
}

TEST_F(AgentTest, FollowingAMovingTargetEveryFrameKeepsAPath) {
  Floor({0, 0, 0}, 20, 20);
  Obstacle(0, 0, 6, 0.5f);
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* chaser = Agent({0, 0, -6});
  chaser->speed = 4.0f;
  chaser->stoppingDistance = 1.0f;
  int framesWithoutPath = 0;
  Vec3 target(-6, 0, 6);
  const bool caught = RunUntil(
      [&] { return Horizontal(chaser->transform()->position(), target) <= 1.1f; }, 20.0f, [&] {
        // One metre per second, so the target needs 12 s from x = -6 to x = 6 and moves under 2 cm
        // a frame. If each such step dropped the path, the count of frames without one would soon
        // pass its limit.
        target.x = std::min(6.0f, target.x + 1.0f / 60.0f);  // walks slowly to the right
        chaser->SetDestination(target);
        if (!chaser->hasPath()) ++framesWithoutPath;
      });
  EXPECT_TRUE(caught);
  EXPECT_LT(framesWithoutPath, 5) << "small moves of the destination keep the path";
}

TEST_F(AgentTest, AgentsEnabledBeforeTheBakeArePlacedByIt) {
  Floor({0, 0, 0}, 10, 10);
  NavMeshAgent* agent = Agent({1, 0.5f, 1});
  EXPECT_FALSE(agent->isOnNavMesh());
  // No tick follows, so the bake itself must place the agent that was waiting half a metre up.
  ASSERT_TRUE(nav().BakeActiveScene());
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.01f);
}

}  // namespace

TEST_F(AgentTest, AnAgentChasingADestinationOutOfReachFollowsItAlongTheNearestEdge) {
  Floor({0, 0, 0}, 10, 10);
  // The first floor ends at z = 5 and this one begins at z = 7.
  Floor({0, 0, 12}, 10, 10);  // an island two metres beyond the first floor's far edge
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* chaser = Agent({-3, 0, -3});
  chaser->speed = 4.0f;
  Vec3 target(-4, 0, 12);
  int framesWithoutPath = 0;
  // The condition never holds, so all 360 frames run. The target covers its 7 m in about 4.7 s,
  // which leaves the chaser over a second to catch up.
  RunUntil([] { return false; }, 6.0f, [&] {
    target.x = std::min(3.0f, target.x + 1.5f / 60.0f);  // walks along the island, then waits
    // The point is on the mesh, so it is accepted although no route leads there, and the path is
    // only partial. A failing ASSERT leaves just this lambda, and the run goes on.
    ASSERT_TRUE(chaser->SetDestination(target));
    if (!chaser->hasPath()) ++framesWithoutPath;
  });
  EXPECT_LE(framesWithoutPath, 2) << "planned within the first frames, then kept";
  EXPECT_EQ(chaser->pathStatus(), NavMeshPathStatus::PathPartial);
  const Vec3 at = chaser->transform()->position();
  EXPECT_NEAR(at.x, target.x, 0.3f) << "stands where its floor comes nearest the destination";
  // The floor's edge at z = 5 less the radius of 0.3 puts the closest stand at about 4.7.
  EXPECT_GT(at.z, 4.3f);
}

TEST_F(AgentTest, AnAgentStandingStillLongIsStillWalkedAroundAndCanSetOffAgain) {
  Floor({0, 0, 0}, 3, 20);
  ASSERT_TRUE(nav().BakeActiveScene());
  NavMeshAgent* standing = Agent({0, 0, 0}, "Standing");
  NavMeshAgent* walker = Agent({0, 0, -8}, "Walker");
  Tick(120);  // both idle, far apart
  const Vec3 rest = standing->transform()->position();
  // nextPosition lies baseOffset above the transform, and after the long rest the two must still
  // agree exactly.
  EXPECT_EQ(rest, standing->nextPosition() - Vec3(0, standing->baseOffset, 0));
  ASSERT_TRUE(walker->SetDestination({0, 0, 8}));
  float closest = 100.0f;
  EXPECT_TRUE(RunUntil([&] { return Horizontal(walker->transform()->position(), {0, 0, 8}) < 0.1f; }, 20.0f, [&] {
    closest = std::min(closest, Horizontal(walker->transform()->position(), standing->transform()->position()));
  }));
  EXPECT_GT(closest, 0.45f) << "radii 0.3 each: the walker goes round the one standing";
  // The walker is now at the other end, so the way to z = -8 is clear.
  ASSERT_TRUE(standing->SetDestination({0, 0, -8}));
  EXPECT_TRUE(RunUntil([&] { return Horizontal(standing->transform()->position(), {0, 0, -8}) < 0.1f; }, 20.0f));
}

namespace {

// An agent stopped on its path stands through many updates; what changes it then must still
// reach it. Each case has a lane of its own on one floor, far from the others.
TEST_F(AgentTest, AnAgentStoppedOnItsPathForLongStillFollowsWhatChangesIt) {
  struct Case {
    const char* name;
    Vec3 goal;  // where it must end up, from the lane's middle
    // A plain function pointer takes only lambdas without captures, so the lane is handed in as an
    // argument.
    void (*change)(NavMeshAgent& stopped, const Vec3& lane);
  };
  // The two cases that do not call SetStopped(false) leave the agent standing and go through the
  // extra checks in the loop before it is released.
  const Case cases[] = {
      {"resumed", {0, 0, 12}, [](NavMeshAgent& a, const Vec3&) { a.SetStopped(false); }},
      {"given a new destination, then resumed", {0, 0, -12},
       [](NavMeshAgent& a, const Vec3& lane) {
         ASSERT_TRUE(a.SetDestination(lane + Vec3(0, 0, -12)));
         a.SetStopped(false);
       }},
      {"given a new destination while still stopped, resumed later", {1, 0, 12},
       [](NavMeshAgent& a, const Vec3& lane) { ASSERT_TRUE(a.SetDestination(lane + Vec3(1, 0, 12))); }},
      {"its destination nudged while still stopped, resumed later", {0.5f, 0, 12},
       [](NavMeshAgent& a, const Vec3& lane) { ASSERT_TRUE(a.SetDestination(lane + Vec3(0.5f, 0, 12))); }},
      {"moved by code", {0, 0, 12},
       [](NavMeshAgent& a, const Vec3& lane) {
         a.transform()->SetPosition(lane + Vec3(1, 0, 3));
         a.SetStopped(false);
       }},
  };
  Floor({0, 0, 0}, 42, 30);
  ASSERT_TRUE(nav().BakeActiveScene());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // Gives lanes at x = -16, -8, 0, 8 and 16, the outer ones 5 m from the floor's edge. Agents
    // are not removed between cases, so the spacing keeps earlier ones out of the way.
    const Vec3 lane(-16.0f + 8.0f * static_cast<float>(i), 0, 0);
    NavMeshAgent* agent = Agent(lane + Vec3(0, 0, -6), "Stopped");
    // Starts 6 m behind and only 0.2 m to the side, so it has to steer round the stopped agent.
    NavMeshAgent* other = Agent(lane + Vec3(0.2f, 0, -12), "Other");
    ASSERT_TRUE(agent->SetDestination(lane + Vec3(0, 0, 12)));
    Tick(40);
    agent->SetStopped(true);
    Tick(60);
    const Vec3 held = agent->transform()->position();
    // A copy, because it is compared with the corners planned after the change.
    const std::vector<Vec3> corners = agent->pathCorners();
    // A walker passing close by while it stands: kept apart, never through each other.
    ASSERT_TRUE(other->SetDestination(lane + Vec3(0.2f, 0, 6)));
    float closest = 100.0f;
    // Four seconds at 3.5 m/s are about 14 m, enough to come up from behind and get past.
    for (int k = 0; k < 240; ++k) {
      Tick();
      closest = std::min(closest, Horizontal(other->transform()->position(), agent->transform()->position()));
    }
    EXPECT_GT(closest, 0.45f);
    // The standing agent may be pushed aside a little, but it must not be carried along.
    EXPECT_LT(Horizontal(agent->transform()->position(), held), 0.3f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(glm::length(agent->velocity()), 0.01f);
    c.change(*agent, lane);
    if (agent->isStopped()) {
      Tick(90);  // the new path is planned and kept while it stands
      EXPECT_TRUE(agent->hasPath());
      EXPECT_LT(glm::length(agent->destination() - (lane + c.goal)), 0.01f);
      // Shows that the path was really planned again, even for the nudge of half a metre.
      EXPECT_NE(agent->pathCorners(), corners);
      // Nothing stands in the way on the open floor: the corner it steers for is the end.
      EXPECT_LT(Horizontal(agent->steeringTarget(), lane + c.goal), 0.01f);
      agent->SetStopped(false);
    }
    EXPECT_TRUE(RunUntil([&] { return Horizontal(agent->transform()->position(), lane + c.goal) < 0.1f; }, 20.0f));
  }
}

}  // namespace
