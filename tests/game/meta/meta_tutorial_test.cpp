// The office tutorial's steps: the lock screen, the arrow on the first place with the exit
// closed, the exit opened with its marker once that place is bought, and its end.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "game/core/Saves.h"
#include "game/meta/MetaController.h"
#include "game/meta/MetaExit.h"
#include "game/meta/MetaMarkers.h"
#include "game/meta/MetaPlace.h"
#include "game/meta/MetaPlayer.h"
#include "game/meta/MetaTutorial.h"
#include "game/meta/MetaTutorialArrow.h"
#include "game/meta/MetaTutorialEnterPanel.h"
#include "game/ui/UI.h"
#include "engine/ui/Button.h"
#include "tests/game/meta/OfficeFixture.h"

namespace {

using game::MetaTutorial;
using game::Saves;
using States = game::MetaTutorial::States;
using testing_support::OfficeTest;
using testing_support::PlaceSetup;

class MetaTutorialTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    // Three hundred covers the first place's price of 100, so the OpenWorkPlace step can be
    // finished.
    Saves::HardCurrency().SetValue(300);
    BuildOffice({{PlaceSetup{.price = 100}, PlaceSetup{.price = 100}}});
    // The overlay is spawned after the office, so the first place and the exit exist when its
    // first frame runs.
    engine::GameObject* overlay = engine::PrefabLibrary::Spawn("UI/MetaTutorial", game::UI::Instance()->transform());
    tutorial = overlay->GetComponent<MetaTutorial>();
    Tick();
  }
  engine::GameObject* LockScreen() const { return tutorial->transform()->Find("LockScreen")->gameObject(); }
  game::MetaExit& Exit() const { return *engine::FindObjectOfType<game::MetaExit>(); }
  void WalkIntoExit() {
    // The avatar is put at the exit, 0.3 off along z, without walking there; three frames let the
    // exit react.
    avatar().transform()->SetPosition(Exit().transform()->position() + engine::Vec3(0, 0, 0.3f));
    Tick(3);
  }
  int Exits() const {
    int n = 0;
    // Counted, not just looked for, so that a walk-out reported twice would show: the comparison
    // adds 1 for a match and 0 otherwise.
    for (const auto& name : EventNames()) n += name == "meta_exit";
    return n;
  }
  MetaTutorial* tutorial = nullptr;
};

TEST_F(MetaTutorialTest, ItCountsAsDoneFromItsFirstFrameAndLocksTheScreen) {
  EXPECT_EQ(Saves::MetaTutorial().Value(), 1);
  EXPECT_EQ(tutorial->State(), States::LockScreen);
  EXPECT_TRUE(LockScreen()->activeSelf());
}

TEST_F(MetaTutorialTest, TheExitStaysClosedUntilTheFirstPlaceIsBought) {
  LockScreen()->GetComponentInChildren<engine::ui::Button>()->Press();
  Tick(2);
  ASSERT_EQ(tutorial->State(), States::OpenWorkPlace);
  EXPECT_FALSE(LockScreen()->activeSelf());
  auto* arrow = engine::FindObjectOfType<game::MetaTutorialArrow>();
  ASSERT_NE(arrow, nullptr);
  // The arrow hangs under the first place itself, which also proves which of the two places it
  // points at.
  EXPECT_TRUE(arrow->transform()->IsChildOf(*place(0, 0).transform()));
  EXPECT_FALSE(Exit().IsOpen());
  WalkIntoExit();
  EXPECT_EQ(Exits(), 0) << "walking out is impossible for now";

  StandInZone(0, 0);
  // Three seconds for the panel's ring, then 2.5 for the purchase; the tutorial moves on to Exit
  // by itself.
  TickSeconds(3.0 + 2.5);
  ASSERT_EQ(place(0, 0).state(), game::MetaPlace::State::Bought);
  EXPECT_EQ(tutorial->State(), States::Exit);
  EXPECT_TRUE(Exit().IsOpen());
  EXPECT_NE(engine::FindObjectOfType<game::MetaTutorialExit>(), nullptr) << "the marker over the exit";
  EXPECT_EQ(engine::FindObjectOfType<game::MetaTutorialArrow>(), nullptr);
  WalkIntoExit();
  EXPECT_EQ(Exits(), 1);
}

TEST_F(MetaTutorialTest, LeavingEndsItAndRemovesItsMarkers) {
  LockScreen()->GetComponentInChildren<engine::ui::Button>()->Press();
  Tick(2);
  // OnExit is called directly because the exit is still closed at this step. It must clean up even
  // midway, with the place unbought.
  tutorial->OnExit();
  Tick();
  EXPECT_EQ(engine::FindObjectOfType<MetaTutorial>(true), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<game::MetaTutorialArrow>(true), nullptr);
}

TEST_F(MetaTutorialTest, WritingTheCurrentStateAgainChangesNothingAndNoneRemovesTheOverlay) {
  tutorial->SetState(States::LockScreen);
  EXPECT_TRUE(LockScreen()->activeSelf());
  tutorial->SetState(States::None);
  Tick();
  EXPECT_EQ(engine::FindObjectOfType<MetaTutorial>(true), nullptr);
}

TEST_F(MetaTutorialTest, AFirstPlaceBoughtAlreadyGoesStraightToTheExit) {
  // The saved purchase has to outlive the restart; the office built after it then has its first
  // place bought.
  SetSaved("MetaPlace00", 1);
  Restart();
  BuildOffice({{PlaceSetup{.price = 100}, PlaceSetup{.price = 100}}});
  // The overlay from SetUp belongs to the run that was closed, so the member is pointed at a new
  // one.
  tutorial = engine::PrefabLibrary::Spawn("UI/MetaTutorial", game::UI::Instance()->transform())->GetComponent<MetaTutorial>();
  Tick();
  // With the place bought there is nothing to wait for, so asking for OpenWorkPlace ends in Exit
  // within the same call.
  tutorial->SetState(States::OpenWorkPlace);
  EXPECT_EQ(tutorial->State(), States::Exit);
  EXPECT_TRUE(Exit().IsOpen());
}

}  // namespace
