// The UI keeps a canvas's walk, its named points and its hits from one frame to the next while
// nothing they depend on changes. Each case changes one thing after a settled frame and asks
// at once, in the same frame: the named point, the hit under the old centre and whether the
// button can be used must already follow.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

class KeptWalkTest : public ui_test::UiTest {
 protected:
  // A full-screen backdrop, a masked panel with a canvas group holding the Play button, a shelf to
  // the side, a hidden drawer and a cover over the button that the pointer passes through
  // until its image takes raycasts.
  struct Scene {
    Canvas* canvas;
    RectTransform* back;
    RectTransform* panel;
    CanvasGroup* group;
    ClickableButton play;
    RectTransform* shelf;
    RectTransform* drawer;
    RectTransform* cover;
    Image* coverImage;
  };

  Scene Build() {
    Scene s{};
    s.canvas = MakeCanvas();
    s.back = MakeStretched("Back", s.canvas->transform());
    s.back->gameObject()->AddComponent<Image>();
    s.panel = MakeRect("Panel", s.canvas->transform(), {800, 800}, {0, -300});
    s.group = s.panel->gameObject()->AddComponent<CanvasGroup>();
    s.panel->gameObject()->AddComponent<RectMask2D>();
    s.play = MakeButton("Play", s.panel, {300, 200}, {0, -100});
    s.shelf = MakeRect("Shelf", s.canvas->transform(), {400, 400}, {0, 600});
    s.drawer = MakeRect("Drawer", s.canvas->transform(), {400, 400}, {0, 600});
    s.drawer->gameObject()->SetActive(false);
    s.cover = MakeRect("Cover", s.canvas->transform(), {600, 600}, {0, -400});
    s.coverImage = s.cover->gameObject()->AddComponent<Image>();
    s.coverImage->raycastTarget = false;
    return s;
  }
};

TEST_F(KeptWalkTest, NamedPointHitAndStateFollowAChangeInTheSameFrame) {
  enum class Answer { AtNewCentre, None };
  enum class Hit { Play, Back, Cover };
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    Answer point;
    Hit underOldCentre;
    bool interactable;
  };
  const Case cases[] = {
      {"nothing", [](Scene&) {}, Answer::AtNewCentre, Hit::Play, true},
      {"moved by its anchored position", [](Scene& s) { s.play.rect->SetAnchoredPosition({250, 200}); },
       Answer::AtNewCentre, Hit::Back, true},
      {"moved through the transform", [](Scene& s) { s.play.rect->SetLocalPosition({-250, 200, 0}); },
       Answer::AtNewCentre, Hit::Back, true},
      {"its panel moved", [](Scene& s) { s.panel->SetAnchoredPosition({0, 300}); }, Answer::AtNewCentre, Hit::Back,
       true},
      {"resized", [](Scene& s) { s.play.rect->SetSizeDelta({100, 60}); }, Answer::AtNewCentre, Hit::Play, true},
      {"anchored to its panel's corner, out of the panel's mask",
       [](Scene& s) { s.play.rect->SetAnchors({0, 0}, {0, 0}); }, Answer::None, Hit::Back, true},
      {"re-parented onto the shelf", [](Scene& s) { s.play.rect->SetParent(s.shelf, false); }, Answer::AtNewCentre,
       Hit::Back, true},
      {"re-parented into the hidden drawer", [](Scene& s) { s.play.rect->SetParent(s.drawer, false); }, Answer::None,
       Hit::Back, true},
      {"deactivated", [](Scene& s) { s.play.rect->gameObject()->SetActive(false); }, Answer::None, Hit::Back, true},
      {"its panel deactivated", [](Scene& s) { s.panel->gameObject()->SetActive(false); }, Answer::None, Hit::Back,
       true},
      {"made not interactable", [](Scene& s) { s.play.button->SetInteractable(false); }, Answer::None, Hit::Play,
       false},
      {"its image disabled", [](Scene& s) { s.play.rect->gameObject()->GetComponent<Image>()->SetEnabled(false); },
       Answer::None, Hit::Back, true},
      {"its image stops taking raycasts",
       [](Scene& s) { s.play.rect->gameObject()->GetComponent<Image>()->raycastTarget = false; }, Answer::None,
       Hit::Back, true},
      {"group not interactable", [](Scene& s) { s.group->interactable = false; }, Answer::None, Hit::Play, false},
      {"group lets the pointer through", [](Scene& s) { s.group->blocksRaycasts = false; }, Answer::None, Hit::Back,
       true},
      {"group disabled after forbidding",
       [](Scene& s) {
         s.group->interactable = false;
         s.group->SetEnabled(false);
       },
       Answer::AtNewCentre, Hit::Play, true},
      {"cover takes raycasts", [](Scene& s) { s.coverImage->raycastTarget = true; }, Answer::None, Hit::Cover, true},
      {"cover sent below the panel",
       [](Scene& s) {
         s.coverImage->raycastTarget = true;
         s.cover->SetSiblingIndex(1);
       },
       Answer::AtNewCentre, Hit::Play, true},
      {"renamed", [](Scene& s) { s.play.rect->gameObject()->SetName("Pause"); }, Answer::None, Hit::Play, true},
      {"screen resized", [](Scene&) { SetScreen(720, 1280); }, Answer::AtNewCentre, Hit::Back, true},
      {"screen turned", [](Scene&) { SetScreen(1920, 1080); }, Answer::AtNewCentre, Hit::Back, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetScreen(1080, 1920);
    Scene s = Build();
    Tick(2);
    const Vec2 oldCentre = CenterOf(s.play.rect);
    ASSERT_EQ(Input::ResolveNamedPoint("Play"), std::optional<Vec2>(oldCentre));

    c.change(s);
    const std::optional<Vec2> point = Input::ResolveNamedPoint("Play");
    if (c.point == Answer::None) {
      EXPECT_FALSE(point.has_value());
    } else {
      ASSERT_TRUE(point.has_value());
      const Vec2 centre = CenterOf(s.play.rect);
      EXPECT_NEAR(point->x, centre.x, 1e-3f);
      EXPECT_NEAR(point->y, centre.y, 1e-3f);
      EXPECT_EQ(EventSystem::RaycastTop(*point), s.play.rect->gameObject());
    }
    GameObject* expectedHit = c.underOldCentre == Hit::Play   ? s.play.rect->gameObject()
                              : c.underOldCentre == Hit::Back ? s.back->gameObject()
                                                              : s.cover->gameObject();
    EXPECT_EQ(EventSystem::RaycastTop(oldCentre), expectedHit);
    EXPECT_EQ(s.play.button->IsInteractable(), c.interactable);

    // The next frames agree with the answer of the changed frame.
    Tick();
    const std::optional<Vec2> later = Input::ResolveNamedPoint("Play");
    ASSERT_EQ(later.has_value(), point.has_value());
    if (later) {
      EXPECT_NEAR(later->x, point->x, 1e-3f);
      EXPECT_NEAR(later->y, point->y, 1e-3f);
    }
    Destroy(s.canvas->gameObject());
    Tick();
  }
}

TEST_F(KeptWalkTest, RenamedObjectAnswersToItsNewName) {
  Scene s = Build();
  Tick(2);
  ASSERT_FALSE(Input::ResolveNamedPoint("Pause").has_value());
  s.play.rect->gameObject()->SetName("Pause");
  const auto point = Input::ResolveNamedPoint("Pause");
  ASSERT_TRUE(point.has_value());
  EXPECT_NEAR(point->x, CenterOf(s.play.rect).x, 1e-3f);
}

TEST_F(KeptWalkTest, ClickLandsOnAButtonMovedSinceTheLastFrame) {
  Scene s = Build();
  Tick(2);
  s.play.rect->SetAnchoredPosition({200, 250});
  Tap(CenterOf(s.play.rect));
  EXPECT_EQ(*s.play.clicks, 1);
  // The group forbids it between frames: the press lands but does nothing.
  s.group->interactable = false;
  Tap(CenterOf(s.play.rect));
  EXPECT_EQ(*s.play.clicks, 1);
  s.group->interactable = true;
  Tap(CenterOf(s.play.rect));
  EXPECT_EQ(*s.play.clicks, 2);
}

TEST_F(KeptWalkTest, WalkFollowsGroupAlphaAndLayoutInputsThatShowNoChange) {
  Canvas* canvas = MakeCanvas();
  auto* strip = MakeRect("Strip", canvas->transform(), {1000, 200});
  auto* row = strip->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->childControlWidth = true;
  row->childForceExpandWidth = false;
  auto* first = MakeRect("First", strip, {100, 100});
  auto* width = first->gameObject()->AddComponent<LayoutElement>();
  width->preferredWidth = 200;
  auto second = MakeButton("Second", strip, {100, 100});
  second.rect->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
  auto* group = strip->gameObject()->AddComponent<CanvasGroup>();
  Tick(2);
  const Vec2 before = *Input::ResolveNamedPoint("Second");

  // A plain field of a layout element: the row is laid out again before anyone asks.
  width->preferredWidth = 400;
  const auto after = Input::ResolveNamedPoint("Second");
  ASSERT_TRUE(after.has_value());
  EXPECT_NEAR(after->x - before.x, 200.0f, 1e-2f);  // the canvas is one pixel per unit here
  EXPECT_NEAR(after->x, CenterOf(second.rect).x, 1e-3f);

  // Fading the group shows in the walk drawn this frame.
  group->alpha = 0.25f;
  const auto& walks = UiSystem::Current()->RefreshWalks();
  ASSERT_EQ(walks.size(), 1u);
  bool seen = false;
  for (const UiDrawItem& item : walks[0].items) {
    if (item.rect != second.rect) continue;
    seen = true;
    EXPECT_FLOAT_EQ(item.alpha, 0.25f);
  }
  EXPECT_TRUE(seen);
}

TEST_F(KeptWalkTest, SafeAreaChangeMovesWhatIsInsideIt) {
  Canvas* canvas = MakeCanvas();
  auto* safe = MakeRect("Safe", canvas->transform(), {0, 0});
  safe->gameObject()->AddComponent<SafeArea>();
  auto play = MakeButton("Play", safe, {300, 200});
  play.rect->SetAnchors({0, 1}, {0, 1});  // top-left corner of the safe area
  play.rect->SetAnchoredPosition({150, -100});
  Tick(2);
  const Vec2 before = *Input::ResolveNamedPoint("Play");
  Screen::SetSafeArea(Rect{0, 0, 1080, 1800});  // a notch takes the top 120 pixels
  const auto after = Input::ResolveNamedPoint("Play");
  ASSERT_TRUE(after.has_value());
  EXPECT_NEAR(after->y, before.y - 120.0f, 1e-2f);
  EXPECT_NEAR(after->x, before.x, 1e-2f);
  Tick();

  // Moved by code, the container is put back inside the safe area by the next layout pass.
  safe->SetLocalPosition({40, -60, 0});
  const auto putBack = Input::ResolveNamedPoint("Play");
  ASSERT_TRUE(putBack.has_value());
  EXPECT_NEAR(putBack->x, after->x, 1e-2f);
  EXPECT_NEAR(putBack->y, after->y, 1e-2f);
}

}  // namespace
