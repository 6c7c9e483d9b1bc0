// The printer room: batches on the output table, sheets lost during a collection, and the
// runner's hand-out over the drop points of his zone.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/tasks/Task.h"
#include "game/meta/MetaPaperStack.h"
#include "game/meta/PrinterMan.h"
#include "game/meta/PrinterPaper.h"
#include "game/meta/PrinterPlace.h"
#include "game/meta/PrinterSetPaperPoint.h"
#include "game/prefabs/FieldWiring.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class PrinterTest : public testing_support::EngineTest {
 protected:
  // Converts seconds to whole frames at 60 a second. Adding 0.5 before the cut keeps a product
  // just under a whole number from losing a frame; 0.45 s becomes 27 frames.
  void TickSeconds(double s) { Tick(static_cast<int>(s * 60.0 + 0.5)); }

  // A printer table with four points 0.3 m apart at 0.75 m, under a room object.
  game::PrinterPlace* BuildTable() {
    room = GameObject::Create("Room");
    // The room stays inactive until the test turns it on, so the printer place starts with its
    // table points already wired.
    room->SetActive(false);
    auto* place = room->AddComponent<game::PrinterPlace>();
    std::vector<GameObject*> points;
    for (int i = 0; i < 4; ++i) {
      GameObject* p = GameObject::Create("TablePoint" + std::to_string(i), room->transform());
      p->transform()->SetLocalPosition({0.3f * i, 0.75f, 0});
      points.push_back(p);
    }
    game::SetRefList(*place, "tablePoints", points);
    spawn = GameObject::Create("Spawn", room->transform());
    spawn->transform()->SetLocalPosition({0, 1.0f, -1.0f});
    return place;
  }

  // The runner on a baked floor, his zone holding `desks` drop points with piles, 3 m apart.
  game::PrinterMan* BuildRunner(int desks, game::PrinterPlace* place) {
    GameObject* floor = GameObject::Create("Floor");
    auto* walk = floor->AddComponent<engine::NavMeshWalkable>();
    // A thickness of 0.2 around a centre at -0.1 puts the floor's top at y = 0, where the drop
    // points lie.
    walk->size = {40, 0.2f, 40};
    walk->center = {0, -0.1f, 0};
    GameObject* zone = GameObject::Create("Zone");
    for (int i = 0; i < desks; ++i) {
      GameObject* stack = GameObject::Create("Pile" + std::to_string(i), zone->transform());
      stack->transform()->SetPosition({3.0f * (i + 1), 0.75f, 2});
      stacks.push_back(stack->AddComponent<game::MetaPaperStack>());
      GameObject* drop = GameObject::Create("Drop" + std::to_string(i), zone->transform());
      drop->transform()->SetPosition({3.0f * (i + 1), 0, 1});
      game::SetRef(*drop->AddComponent<game::PrinterSetPaperPoint>(), "paperStack", stack);
    }
    // Baked once the floor exists and before the agent is created, so he has a mesh to walk on.
    EXPECT_TRUE(engine().GetSystem<engine::NavigationSystem>()->BakeActiveScene());
    GameObject* man = GameObject::Create("Man", place ? place->transform() : nullptr);
    // Inactive on his own account, so turning the room on does not start his round; a test that
    // wants it activates him.
    man->SetActive(false);
    man->AddComponent<engine::NavMeshAgent>()->speed = 6.0f;
    auto* runner = man->AddComponent<game::PrinterMan>();
    GameObject* hands = GameObject::Create("Hands", man->transform());
    hands->transform()->SetLocalPosition({0, 1.1f, 0.3f});
    game::SetRef(*runner, "collectPoint", hands);
    game::SetRef(*runner, "zone", zone);
    return runner;
  }

  GameObject* room = nullptr;
  GameObject* spawn = nullptr;
  std::vector<game::MetaPaperStack*> stacks;
};

TEST_F(PrinterTest, BatchesGoToEachTablePointAtOneHeightThenAPassHigher) {
  game::PrinterPlace* place = BuildTable();
  room->SetActive(true);
  Tick();
  ASSERT_EQ(place->Counter(), 60);  // dealt 15 to each point: the next pile starts 0.30 up
  // Five batches of five on four points: points 0 to 3 get one each and the fifth returns to point
  // 0, giving 25, 20, 20 and 20 sheets.
  for (int batch = 0; batch < 5; ++batch) place->MovePaper(spawn->transform());
  TickSeconds(0.6);
  // Piles by table point: 15 start sheets each, then a batch of five on every point in turn,
  // each batch starting at the same height, the fifth one on point 0 a batch higher.
  float highest[4] = {0, 0, 0, 0};
  int count[4] = {0, 0, 0, 0};
  for (game::PrinterPaper* p : room->GetComponentsInChildren<game::PrinterPaper>()) {
    const Vec3 at = p->transform()->position();
    // The points are 0.3 apart and the room is at the origin, so x / 0.3 gives the index, 0.6
    // giving 2; rounding absorbs float error.
    const int point = static_cast<int>(std::lround(at.x / 0.3f));
    ASSERT_GE(point, 0);
    ASSERT_LT(point, 4);
    highest[point] = std::max(highest[point], at.y);
    ++count[point];
  }
  EXPECT_EQ(count[0], 25);
  for (int p = 1; p < 4; ++p) {
    EXPECT_EQ(count[p], 20) << p;
    // The lowest sheet lies at 0.75 and each next one 0.02 higher, so the twentieth is 19 steps
    // up, at 1.13.
    EXPECT_NEAR(highest[p], 0.75f + 0.02f * 19, 1e-3f) << p;
  }
  EXPECT_NEAR(highest[0], 0.75f + 0.02f * 24, 1e-3f);
}

TEST_F(PrinterTest, APrintDuringACollectionIsLost) {
  game::PrinterPlace* place = BuildTable();
  // He has no desks and stays inactive: the collection started below is the test's own, not his
  // round.
  game::PrinterMan* man = BuildRunner(0, place);
  room->SetActive(true);
  Tick();
  // The collection is already flagged when RunTask returns, so the print below falls inside it.
  engine::RunTask(place->Collect(man));
  ASSERT_TRUE(place->IsCollecting());
  place->MovePaper(spawn->transform());
  TickSeconds(2.0);
  EXPECT_EQ(place->Counter(), 0);
  EXPECT_EQ(place->ShownSheets(), 0);
}

TEST_F(PrinterTest, HisFirstRoundTakesTheSixtyStartSheetsOneLandingAFrame) {
  game::PrinterPlace* place = BuildTable();
  game::PrinterMan* man = BuildRunner(0, place);
  room->SetActive(true);
  man->gameObject()->SetActive(true);
  TickSeconds(0.45);
  EXPECT_EQ(man->Counter(), 0) << "he waits half a second first";
  TickSeconds(0.6);
  // After 63 frames in all, roughly half a second of collecting lies behind him, so he must be
  // partway through the 60.
  const int early = man->Counter();
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 60);
  TickSeconds(1.0);
  EXPECT_EQ(man->Counter(), 60);
  EXPECT_EQ(man->SheetsInHands(), 60);
}

TEST_F(PrinterTest, SixtyFiveSheetsOverThreeDesksGiveTwentyOneEachAndTwoStayInHisHands) {
  game::PrinterMan* man = BuildRunner(3, nullptr);
  Tick();
  // A pile starts with 30 sheets; taking 20 leaves 10, and a share of 21 then brings it to 31.
  for (game::MetaPaperStack* s : stacks)
    for (int i = 0; i < 20; ++i) s->RemovePaper();  // room for the delivery below the cap of 50
  man->gameObject()->SetActive(true);
  // He has no printer table here, so the sheets are handed to him directly: 65 / 3 is 21 with 2
  // over.
  for (int i = 0; i < 65; ++i) man->OnGetPaper();
  Tick();
  bool done = false;
  struct Run {
    // A static function and not a capturing lambda: a coroutine copies its parameters into its
    // frame, while captures would live in the lambda object and could be gone when it resumes.
    static engine::Task Go(game::PrinterMan* m, bool* flag) {
      co_await m->MovePoints(m->ActivePoints());
      *flag = true;
    }
  };
  engine::RunTask(Run::Go(man, &done));
  // Thirty seconds at most, so a runner who gets stuck fails the test and does not hang it.
  for (int i = 0; i < 60 * 30 && !done; ++i) Tick();
  ASSERT_TRUE(done);
  TickSeconds(0.6);
  for (game::MetaPaperStack* s : stacks) EXPECT_EQ(s->Count(), 10 + 21);
  EXPECT_EQ(man->SheetsInHands(), 2);
}

TEST(PaperStackTest, AnAutoEmptyingPileEmptiesInThirtySecondsAndRefillsWithinThirtyFrames) {
  testing_support::TempDir dir;
  engine::EngineConfig config;
  // The folder is declared before the engine that uses it, so it is destroyed after it.
  config.dataDir = dir.path();
  config.headless = true;
  engine::Engine engine(config);
  GameObject* go = GameObject::Create("Pile");
  // Kept inactive until autoRemovePaper is set, so the pile's first frame already sees the flag.
  go->SetActive(false);
  auto* pile = go->AddComponent<game::MetaPaperStack>();
  ASSERT_TRUE(game::SetFields(*pile, {{"autoRemovePaper", true}}));
  go->SetActive(true);
  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(pile->Count(), 30);
  int frames = 0;
  while (pile->Count() > 0 && frames < 60 * 40) {
    engine.Tick(1.0 / 60.0);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, 30.0, 0.05) << "one sheet a second";
  for (int i = 0; i < 30; ++i) engine.Tick(1.0 / 60.0);
  EXPECT_EQ(pile->Count(), 30) << "refilled a sheet a frame";
  for (int i = 0; i < 30; ++i) pile->AddPaper();
  EXPECT_EQ(pile->Count(), 50) << "a pile shows at most fifty sheets";
}

}  // namespace
