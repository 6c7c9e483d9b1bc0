/*
 * Builds small widget trees under one canvas, lets Tick run the layout, then compares the
 * resulting rects with positions worked out by hand. The fixture gives each test a fresh strip; a
 * test adds a layout group or fitter to it, or to its own label, sets the fields, adds children
 * and ticks before it reads anything. Expected values are in world units with y growing upwards,
 * so a top edge is y + height.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The UI image, not the pixel buffer of the same name.
using engine::ui::Image;

class LayoutTest : public ui_test::UiTest {
 protected:
  // The base SetUp comes first because MakeCanvas and MakeRect belong to that fixture. The strip
  // is centred on the canvas, which gives x = (1080 - 1000) / 2 = 40 and a vertical span of 860 to
  // 1060.
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // A 1000x200 strip whose left edge is at x = 40 and top at y = 1060 on a 1080x1920 screen.
    strip = MakeRect("Strip", canvas->transform(), {1000, 200});
  }
  // Children are made in index order, so out[i] is also the i-th child the group places. It needs
  // the strip from SetUp.
  std::vector<RectTransform*> AddChildren(int n, Vec2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) out.push_back(MakeRect("Item" + std::to_string(i), strip, size));
    return out;
  }
  Canvas* canvas = nullptr;
  RectTransform* strip = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenLeftToRightWithSpacing) {
  auto* group = strip->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->padding = RectOffset{10, 10, 20, 20};
  group->spacing = 15;
  group->childForceExpandWidth = false;
  group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::MiddleLeft;
  auto items = AddChildren(3, {100, 80});
  Tick();
  // One step is 100 wide plus 15 spacing, so the left edges fall at 50, 165 and 280.
  for (int i = 0; i < 3; ++i) {
    const Rect r = items[static_cast<size_t>(i)]->worldRect();
    EXPECT_NEAR(r.x, 40 + 10 + i * 115.0f, 0.01f) << i;
    EXPECT_NEAR(r.width, 100.0f, 0.01f);
    EXPECT_NEAR(r.y + r.height * 0.5f, 960.0f, 0.01f) << i;  // middle of the strip
  }
  // An inactive child leaves no gap; one marked ignoreLayout is left where it is.
  items[1]->gameObject()->SetActive(false);
  // A second pass is needed after the deactivation; the last item then takes the middle one's slot
  // at 165.
  Tick();
  EXPECT_NEAR(items[2]->worldRect().x, 40 + 10 + 115.0f, 0.01f);
}

TEST_F(LayoutTest, ControlledChildrenShareTheWidthByFlexibleSize) {
  auto* group = strip->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->childControlWidth = true;
  group->childControlHeight = true;
  group->childForceExpandWidth = false;
  auto items = AddChildren(2, {50, 50});
  auto* a = items[0]->gameObject()->AddComponent<LayoutElement>();
  a->preferredWidth = 200;
  auto* b = items[1]->gameObject()->AddComponent<LayoutElement>();
  b->preferredWidth = 100;
  // Only this child has a flexible share, so it gets all of 1000 - 200 - 100 = 700 on top of its
  // preferred 100.
  b->flexibleWidth = 1;  // takes the 700 units left over
  Tick();
  EXPECT_NEAR(items[0]->worldRect().width, 200.0f, 0.01f);
  EXPECT_NEAR(items[1]->worldRect().width, 800.0f, 0.01f);
  EXPECT_NEAR(items[1]->worldRect().height, 200.0f, 0.01f);  // controlled height fills the strip
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
  auto* grid = strip->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 90};
  grid->spacing = {10, 20};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  auto items = AddChildren(6, {10, 10});
  Tick();
  // Row 0: items 0-3, row 1: items 4-5. The grid is 830 wide, aligned left; top at y = 1060.
  const float left = 40, top = 1060;
  for (int i = 0; i < 6; ++i) {
    const Rect r = items[static_cast<size_t>(i)]->worldRect();
    EXPECT_NEAR(r.x, left + (i % 4) * 210.0f, 0.01f) << i;
    // Integer division gives the row and the remainder the column: item 5 is in row 1, column 1,
    // so its left is 250 and its top 950.
    EXPECT_NEAR(r.y + r.height, top - (i / 4) * 110.0f, 0.01f) << i;
    EXPECT_NEAR(r.width, 200.0f, 0.01f);
  }
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListToItsChildren) {
  strip->SetAnchors({0.5f, 1}, {0.5f, 1});
  strip->SetPivot({0.5f, 1});
  auto* group = strip->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->childForceExpandHeight = false;
  auto* fitter = strip->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = FitMode::PreferredSize;
  auto items = AddChildren(5, {300, 100});
  Tick();
  // Gaps count only between children: five give 540, and four active ones give 430.
  EXPECT_NEAR(strip->size().y, 5 * 100 + 4 * 10.0f, 0.01f);
  items[4]->gameObject()->SetActive(false);
  Tick();
  EXPECT_NEAR(strip->size().y, 4 * 100 + 3 * 10.0f, 0.01f);
}

TEST_F(LayoutTest, FitterSizesALabelToItsText) {
  auto* label = MakeRect("Label", canvas->transform(), {10, 10});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetFontSize(40);
  text->SetText("Level 12");
  auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = FitMode::PreferredSize;
  fitter->verticalFit = FitMode::PreferredSize;
  Tick();
  EXPECT_NEAR(label->size().x, text->preferredWidth(), 0.01f);
  // Guards against a fitter that did nothing, since the label starts only 10 wide.
  EXPECT_GT(label->size().x, 100.0f);
  EXPECT_NEAR(label->size().y, 40.0f * 1.164f, 2.0f);
}

}  // namespace
