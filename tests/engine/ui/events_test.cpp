/*
 * Drives the pointer over overlapping widgets and checks who receives the click, which presses
 * belong to the UI, and how a button looks while held. Down, MoveTo and Up each run one frame, so
 * the event system has handled an event by the time the next line checks the result; clicks are
 * read from the counters that MakeButton attaches. The last tests reach buttons by object name,
 * first through Input directly and then from an input script. The screen keeps the reference size,
 * so canvas units are pixels and the centre is (540, 960).
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The UI image, not the pixel buffer of the same name.
using engine::ui::Image;

class EventsTest : public ui_test::UiTest {};

// A front button inside a canvas group, over a full-screen back button.
struct Layered {
  ui_test::UiTest::ClickableButton back, front;
  CanvasGroup* group;
};

TEST_F(EventsTest, CanvasGroupDecidesWhetherTheButtonUnderItTakesTheClick) {
  struct Case {
    bool blocksRaycasts;
    bool interactable;
    int frontClicks;
    int backClicks;
  };
  // blocksRaycasts is decisive: once it is false the group is not hit at all, so interactable
  // makes no difference in the second and fourth rows.
  const Case cases[] = {
      {true, true, 1, 0},    // the front button takes it
      {false, true, 0, 1},   // the pointer goes through the group to what is under it
      {true, false, 0, 0},   // hit but unusable: the click stops there and does nothing
      {false, false, 0, 1},
  };
  for (const Case& c : cases) {
    Canvas* canvas = MakeCanvas();
    // Back fills the screen and Front lies at its centre, so a single tap at that point is over
    // both and the counters show which one got it.
    auto back = MakeButton("Back", canvas->transform(), {1080, 1920});
    auto* panel = MakeRect("Panel", canvas->transform(), {600, 600});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = c.blocksRaycasts;
    group->interactable = c.interactable;
    auto front = MakeButton("Front", panel, {400, 200});
    Tick();
    Tap(CenterOf(front.rect));
    EXPECT_EQ(*front.clicks, c.frontClicks) << "blocksRaycasts " << c.blocksRaycasts << " interactable " << c.interactable;
    EXPECT_EQ(*back.clicks, c.backClicks) << "blocksRaycasts " << c.blocksRaycasts << " interactable " << c.interactable;
    // Each case has a canvas of its own. Removing it and running a frame keeps the buttons of one
    // case from taking the tap of the next.
    Destroy(canvas->gameObject());
    Tick();
  }
}

TEST_F(EventsTest, NestedGroupsCombineUnlessTheInnerIgnoresItsParents) {
  Canvas* canvas = MakeCanvas();
  auto* outer = MakeRect("Outer", canvas->transform(), {800, 800});
  auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
  outerGroup->blocksRaycasts = false;
  outerGroup->alpha = 0.5f;
  auto* inner = MakeRect("Inner", outer, {600, 600});
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  auto button = MakeButton("Button", inner, {200, 200});
  Tick();
  // Alphas multiply along the chain of groups: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(*button.rect->gameObject()), 0.25f);
  Tap(CenterOf(button.rect));
  // The inner group blocks raycasts itself, but the outer one that does not still lets the pointer
  // through everything below it.
  EXPECT_EQ(*button.clicks, 0);

  // Cuts the chain at the inner group: only its own alpha of 0.5 counts, and the outer group's
  // blocksRaycasts no longer reaches the button.
  innerGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(*button.rect->gameObject()), 0.5f);
  Tap(CenterOf(button.rect));
  EXPECT_EQ(*button.clicks, 1);
}

TEST_F(EventsTest, TopmostTargetWinsAcrossSiblingsAndCanvases) {
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* high = MakeCanvas("High", 5);
  // All three buttons share one size and place, so only the drawing order can decide between them.
  // This one is created first but sits on the canvas with the higher sortingOrder.
  auto underHigh = MakeButton("OnHighCanvas", high->transform(), {300, 300});
  auto first = MakeButton("First", low->transform(), {300, 300});
  auto second = MakeButton("Second", low->transform(), {300, 300});  // later sibling: drawn on top
  Tick();
  Tap(CenterOf(first.rect));
  EXPECT_EQ(*underHigh.clicks, 1);
  // The winner takes the click alone; nothing under it is told.
  EXPECT_EQ(*first.clicks + *second.clicks, 0);

  underHigh.rect->gameObject()->SetActive(false);
  Tap(CenterOf(first.rect));
  EXPECT_EQ(*second.clicks, 1);
  EXPECT_EQ(*first.clicks, 0);

  // A graphic that ignores the pointer lets it through; a label on a button passes it up.
  second.rect->gameObject()->GetComponent<Image>()->raycastTarget = false;
  auto* label = MakeRect("Label", first.rect, {200, 80});
  label->gameObject()->AddComponent<Text>()->SetText("Play");
  // Second is still active and on top, but its image no longer catches the pointer. The hit lands
  // on the label, which has no click handler, and goes up to its parent First.
  Tap(CenterOf(first.rect));
  EXPECT_EQ(*first.clicks, 1);
}

TEST_F(EventsTest, ReleasingOutsideThePressedButtonIsNoClick) {
  Canvas* canvas = MakeCanvas();
  // A covers x 90 to 390 and B, below, 690 to 990, which leaves a gap that belongs to neither.
  auto a = MakeButton("A", canvas->transform(), {300, 300}, {-300, 0});
  auto b = MakeButton("B", canvas->transform(), {300, 300}, {300, 0});
  // Dragging away from a plain button (nothing takes the drag) does not click anything.
  Down(CenterOf(a.rect));
  MoveTo(CenterOf(b.rect));
  Up(CenterOf(b.rect));
  EXPECT_EQ(*a.clicks, 0);
  // B sees the release but not the press, and a click needs both on the same button.
  EXPECT_EQ(*b.clicks, 0);
  // Sliding off and back on still clicks, like a finger that wobbles.
  Down(CenterOf(a.rect));
  // From the centre of A at 240 this goes to x = 640, in the gap between the buttons.
  MoveTo(CenterOf(a.rect) + Vec2(400, 0));
  MoveTo(CenterOf(a.rect));
  Up(CenterOf(a.rect));
  EXPECT_EQ(*a.clicks, 1);
}

TEST_F(EventsTest, PressThatStartsOnUiIsFlaggedUntilRelease) {
  Canvas* canvas = MakeCanvas();
  // The button spans y 1310 to 1610, well away from the empty point at y = 300.
  auto button = MakeButton("Button", canvas->transform(), {300, 300}, {0, 500});
  const Vec2 onButton = CenterOf(button.rect);
  const Vec2 empty{540, 300};
  Tick();

  MoveTo(onButton);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  // Two separate questions: whether the pointer is over the UI now, and whether the current press
  // began there. Hovering answers only the first.
  EXPECT_FALSE(EventSystem::pressStartedOnUI());
  MoveTo(empty);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());

  Down(onButton);
  EXPECT_TRUE(EventSystem::pressStartedOnUI());
  MoveTo(empty);  // leaving the button keeps the press the UI's
  EXPECT_TRUE(EventSystem::pressStartedOnUI());
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  Up(empty);
  EXPECT_TRUE(EventSystem::pressStartedOnUI());  // the release frame still belongs to it
  // The flag is cleared one frame after the release, so code that reacts to the release can still
  // see whose press it was.
  Tick();
  EXPECT_FALSE(EventSystem::pressStartedOnUI());

  Down(empty);
  EXPECT_FALSE(EventSystem::pressStartedOnUI());
  Up(empty);
}

TEST_F(EventsTest, AClaimedPressIsTheUisUntilReleasedAndNothingIsClaimedWithoutOne) {
  MakeCanvas();
  const Vec2 empty{540, 300};
  Tick();
  // The claim is dropped, not kept for later: the press further down starts unclaimed.
  EventSystem::ClaimPress();  // no press in progress
  Tick();
  EXPECT_FALSE(EventSystem::pressStartedOnUI());

  Down(empty);
  EXPECT_FALSE(EventSystem::pressStartedOnUI());
  EventSystem::ClaimPress();
  // A claim takes effect at once, with no frame in between, even though nothing of the UI is under
  // the pointer.
  EXPECT_TRUE(EventSystem::pressStartedOnUI());
  MoveTo(empty + Vec2(0, 200));
  EXPECT_TRUE(EventSystem::pressStartedOnUI());
  Up(empty);
  EXPECT_TRUE(EventSystem::pressStartedOnUI());
  Tick();
  EXPECT_FALSE(EventSystem::pressStartedOnUI());
  Down(empty);  // the next press is judged on its own
  EXPECT_FALSE(EventSystem::pressStartedOnUI());
  Up(empty);
}

TEST_F(EventsTest, PressFeedbackTintsAndShrinksWhileHeld) {
  Canvas* canvas = MakeCanvas();
  auto button = MakeButton("Button", canvas->transform(), {300, 300});
  Tick();
  auto* image = button.rect->gameObject()->GetComponent<Image>();
  Down(CenterOf(button.rect));
  // Tint and scale move towards their targets over several frames. The exact comparison of the
  // scale below holds only once that movement has ended.
  Tick(20);
  EXPECT_EQ(button.button->currentState(), Selectable::State::Pressed);
  EXPECT_LT(image->transitionColor().r, 0.9f);
  EXPECT_FLOAT_EQ(button.button->visualScale(), button.button->pressedScale);
  Up(CenterOf(button.rect));
  Tick(20);
  EXPECT_FLOAT_EQ(image->transitionColor().r, 1.0f);
  EXPECT_FLOAT_EQ(button.button->visualScale(), 1.0f);

  button.button->SetInteractable(false);
  Tick(20);
  EXPECT_EQ(button.button->currentState(), Selectable::State::Disabled);
  // The disabled look shows in the alpha, while the pressed look above shows in the darker red
  // channel.
  EXPECT_LT(image->transitionColor().a, 1.0f);
}

TEST_F(EventsTest, HandlerDestroyedDuringThePressDoesNotBreakTheRelease) {
  Canvas* canvas = MakeCanvas();
  auto button = MakeButton("Button", canvas->transform(), {300, 300});
  Tick();
  Down(CenterOf(button.rect));
  Destroy(button.rect->gameObject());
  // Runs a frame with the object destroyed and the pointer still down, so the event system has to
  // let go of a handler it was holding.
  Tick();
  // The point is written out because button.rect must not be used any more. It is where the button
  // used to be, and the test passes if the release is handled without a crash.
  Up({540, 960});
  SUCCEED();
}

TEST_F(EventsTest, NamedPointResolvesOnlyReachableUsableObjects) {
  Canvas* canvas = MakeCanvas();
  auto play = MakeButton("PlayButton", canvas->transform(), {300, 200}, {0, -400});
  Tick();
  // Gives the screen position of the object with that name, here (540, 560), or an empty optional
  // when it cannot be used. The answer follows changes immediately: none of the checks below runs
  // a frame first.
  auto point = Input::ResolveNamedPoint("PlayButton");
  ASSERT_TRUE(point.has_value());
  EXPECT_NEAR(point->x, CenterOf(play.rect).x, 0.01f);
  EXPECT_NEAR(point->y, CenterOf(play.rect).y, 0.01f);
  EXPECT_FALSE(Input::ResolveNamedPoint("NoSuchButton").has_value());

  play.button->SetInteractable(false);
  EXPECT_FALSE(Input::ResolveNamedPoint("PlayButton").has_value());
  play.button->SetInteractable(true);

  // Covered by a popup: not reachable.
  auto* cover = MakeRect("Popup", canvas->transform(), {1080, 1920});
  // The popup has no button, yet its image alone is enough to catch the pointer and hide what lies
  // under it.
  cover->gameObject()->AddComponent<Image>();
  EXPECT_FALSE(Input::ResolveNamedPoint("PlayButton").has_value());
  cover->gameObject()->SetActive(false);
  EXPECT_TRUE(Input::ResolveNamedPoint("PlayButton").has_value());

  play.rect->gameObject()->SetActive(false);
  EXPECT_FALSE(Input::ResolveNamedPoint("PlayButton").has_value());
}

TEST_F(EventsTest, ScriptClickByNameReachesTheButton) {
  Canvas* canvas = MakeCanvas();
  auto play = MakeButton("PlayButton", canvas->transform(), {300, 200}, {0, -400});
  std::string error;
  auto player = InputScriptPlayer::FromText("click PlayButton 2\nframes 2\n", "test", error);
  ASSERT_TRUE(player) << error;
  // The engine takes over ownership of the player, so a plain pointer is kept for asking about the
  // result afterwards.
  auto* script = static_cast<InputScriptPlayer*>(engine().AddSystem(std::move(player)));
  // More frames than the script needs, since finished() must be true at the end.
  Tick(30);
  EXPECT_TRUE(script->finished());
  EXPECT_FALSE(script->failed()) << script->failure();
  // The name is looked up and clicked through the same pointer path as a tap, and the 2 in the
  // script does not mean two clicks.
  EXPECT_EQ(*play.clicks, 1);
}

}  // namespace
