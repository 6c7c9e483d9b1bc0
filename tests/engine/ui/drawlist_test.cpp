/*
 * Builds small canvases and checks the geometry that the UI system would hand to a renderer:
 * vertex positions and colours, how graphics are grouped into commands, and clip rectangles.
 * ListOf asks UiSystem to build the lists on the spot, so a test can change a widget and look
 * again without running a frame; it takes a new list after each change. Vertices follow the
 * drawing order, which lets VertexBounds pick out one graphic by its range. Most tests keep the
 * reference screen, where the scale is 1 and the centre is (540, 960).
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The UI image, not the pixel buffer of the same name.
using engine::ui::Image;

class DrawListTest : public ui_test::UiTest {
 protected:
  // Lists are in canvas order, and a test with one canvas uses index 0. The check is an EXPECT
  // because gtest's ASSERT macros cannot be used in a function that returns a value.
  const UiDrawList& ListOf(size_t index = 0) {
    const auto& lists = UiSystem::Current()->BuildDrawLists();
    EXPECT_GT(lists.size(), index);
    return *lists[index];
  }
  // Needs a count of at least 1: with no vertices the starting values would remain and the size
  // would be negative.
  static Rect VertexBounds(const UiDrawList& list, uint32_t firstVertex, uint32_t count) {
    Vec2 mn(1e9f), mx(-1e9f);
    for (uint32_t i = firstVertex; i < firstVertex + count; ++i)
      mn = glm::min(mn, list.vertices[i].position), mx = glm::max(mx, list.vertices[i].position);
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
  }
};

TEST_F(DrawListTest, ImagesLandInScreenPixelsInHierarchyOrder) {
  SetScreen(540, 960);  // half the reference size
  Canvas* canvas = MakeCanvas();
  auto* back = MakeRect("Back", canvas->transform(), {1080, 1920});
  back->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 1, 1));
  auto* badge = MakeRect("Badge", canvas->transform(), {200, 100}, {0, 400});
  badge->gameObject()->AddComponent<Image>()->SetColor(Color(1, 0, 0, 1));
  const UiDrawList& list = ListOf();
  // Each plain image is one quad of 4 vertices: Back, the earlier sibling, has 0 to 3 and Badge
  // has 4 to 7.
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(VertexBounds(list, 0, 4), (Rect{0, 0, 540, 960}));
  // At scale 960 / 1920 = 0.5 the badge is 100x50 pixels and its offset of 400 becomes 200. Its
  // centre is (270, 680), so its lower-left corner is (220, 655).
  EXPECT_EQ(VertexBounds(list, 4, 4), (Rect{270 - 50, 480 + 200 - 25, 100, 50}));
  EXPECT_EQ(list.vertices[4].color, Color(1, 0, 0, 1));
  // Plain images and built-in pictures share the atlas: one command for both.
  badge->gameObject()->GetComponent<Image>()->SetSprite("sprite:coin");
  EXPECT_EQ(ListOf().commands.size(), 1u);
}

TEST_F(DrawListTest, GraphicsThatDoNotOverlapShareCommandsAndOverlapsKeepTheirOrder) {
  Canvas* canvas = MakeCanvas();
  // Three buttons side by side, each an image with a label: pictures then texts, 2 commands.
  for (int i = 0; i < 3; ++i) {
    // The centres are at x = 190, 540 and 890. Buttons 300 wide leave gaps of 50 pixels, so no
    // label touches a neighbouring picture and all the labels can wait until after the pictures.
    auto b = MakeButton("Button", canvas->transform(), {300, 150}, {(i - 1) * 350.0f, 0});
    auto* image = b.rect->gameObject()->GetComponent<Image>();
    image->SetSprite("sprite:button");
    image->SetType(ImageType::Sliced);
    auto* label = MakeRect("Label", b.rect, {280, 120})->gameObject()->AddComponent<Text>();
    label->SetText("OK");
    label->SetAlignment(TextAnchor::MiddleCenter);
  }
  const UiDrawList& list = ListOf();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_FALSE(list.commands[0].alphaTexture);
  EXPECT_TRUE(list.commands[1].alphaTexture);
  // A sliced image is nine patches of two triangles, or 54 indices, which makes 162 for the three.
  EXPECT_EQ(list.commands[0].indexCount, 3u * 9u * 6u);  // three sliced buttons

  // A badge laid over the middle label must still cover it: it comes after the texts. (One
  // that overlaps no text would have joined the first command.)
  MakeRect("Badge", canvas->transform(), {120, 120}, {0, 0})->gameObject()->AddComponent<Image>()->SetSprite("sprite:lock");
  const UiDrawList& covered = ListOf();
  ASSERT_EQ(covered.commands.size(), 3u);
  EXPECT_FALSE(covered.commands[2].alphaTexture);
  // Only the badge is in the last command: one quad of two triangles.
  EXPECT_EQ(covered.commands[2].indexCount, 6u);
}

TEST_F(DrawListTest, CanvasesAreSubmittedLowestOrderFirst) {
  // The popup is made first on purpose, so the order of creation cannot produce the expected
  // result.
  Canvas* top = MakeCanvas("Popup", 10);
  Canvas* base = MakeCanvas("Hud", 0);
  MakeRect("A", top->transform(), {100, 100})->gameObject()->AddComponent<Image>();
  MakeRect("B", base->transform(), {100, 100})->gameObject()->AddComponent<Image>();
  const auto& lists = UiSystem::Current()->BuildDrawLists();
  ASSERT_EQ(lists.size(), 2u);
  Tick();  // submits; with no renderer attached, the frame's end drops them
  EXPECT_EQ(OverlayQueue::pendingCount(), 0u);
  // Submits again without the end of a frame following, so the two entries are still in the queue
  // when TakeSorted collects them.
  UiSystem::Current()->OnLateUpdateDone();
  const auto items = OverlayQueue::TakeSorted();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].sortOrder, 0);
  EXPECT_EQ(items[1].sortOrder, 10);
}

TEST_F(DrawListTest, GroupAlphaAndTintMultiplyVertexColours) {
  Canvas* canvas = MakeCanvas();
  auto* panel = MakeRect("Panel", canvas->transform(), {600, 600});
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* img = MakeRect("Image", panel, {100, 100})->gameObject()->AddComponent<Image>();
  img->SetColor(Color(1, 1, 1, 0.8f));
  // Group alpha 0.5 times the image's own 0.8 gives 0.4.
  EXPECT_NEAR(ListOf().vertices[0].color.a, 0.4f, 1e-6f);
  panel->gameObject()->GetComponent<CanvasGroup>()->alpha = 0;
  EXPECT_TRUE(ListOf().vertices.empty());  // nothing invisible is sent
}

TEST_F(DrawListTest, MasksClipChildrenToTheirScreenRectangle) {
  Canvas* canvas = MakeCanvas();
  auto* view = MakeRect("View", canvas->transform(), {400, 300});
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<RectMask2D>();
  auto* inner = MakeRect("Inner", view, {800, 100});
  inner->gameObject()->AddComponent<Image>();
  // Far holds the only text in this test, so a command with an alpha texture could come from
  // nowhere else. The loop below depends on that.
  auto* far = MakeRect("Far", view, {100, 100}, {0, 2000});  // outside: clipped away
  far->gameObject()->AddComponent<Text>()->SetText("x");
  const UiDrawList& list = ListOf();
  ASSERT_GE(list.commands.size(), 2u);
  // A clip of zero width stands for no clipping at all.
  EXPECT_EQ(list.commands[0].clip.width, 0.0f);  // the mask's own graphic is not clipped
  const Rect clip = list.commands[1].clip;
  // View is 400x300 about the screen centre, so it spans x 340 to 740 and y 810 to 1110. Inner is
  // 800 wide, yet its clip is no wider than View.
  EXPECT_EQ(clip, (Rect{540 - 200, 960 - 150, 400, 300}));
  // Far is clipped away entirely: nothing of it is drawn (an empty clip would mean "none").
  for (const auto& c : list.commands) EXPECT_FALSE(c.alphaTexture);

  // Nested masks intersect.
  auto* innerMask = MakeRect("InnerMask", view, {200, 600});
  innerMask->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  innerMask->gameObject()->AddComponent<Image>();
  MakeRect("Deep", innerMask, {50, 50})->gameObject()->AddComponent<Image>();
  const UiDrawList& nested = ListOf();
  // InnerMask spans x 440 to 640 and y 660 to 1260. Cut by View this leaves x 440 to 640 and y 810
  // to 1110, so the width comes from the inner mask and the height from the outer. Deep is last in
  // the hierarchy, hence the last command.
  EXPECT_EQ(nested.commands.back().clip, (Rect{540 - 100, 960 - 150, 200, 300}));
}

TEST_F(DrawListTest, PressedButtonIsDrawnSmallerAboutItsCentre) {
  Canvas* canvas = MakeCanvas();
  auto button = MakeButton("Button", canvas->transform(), {400, 200});
  button.button->pressedScale = 0.5f;
  auto* text = MakeRect("Label", button.rect, {400, 200})->gameObject()->AddComponent<Text>();
  text->SetText("OK");
  text->SetAlignment(TextAnchor::MiddleCenter);
  Tick();
  Down(CenterOf(button.rect));
  // The scale changes over several frames; these let it settle at 0.5 before the size is measured.
  Tick(30);
  const UiDrawList& list = ListOf();
  const Rect r = VertexBounds(list, 0, 4);
  EXPECT_NEAR(r.width, 200.0f, 0.01f);
  EXPECT_NEAR(r.x + r.width * 0.5f, 540.0f, 0.01f);
  // The label shrinks with it.
  const Rect label = VertexBounds(list, 4, static_cast<uint32_t>(list.vertices.size() - 4));
  EXPECT_LT(label.width, 80.0f);
  EXPECT_NEAR(label.x + label.width * 0.5f, 540.0f, 10.0f);
  // Hits still use the real rectangle.
  GameObject* hit = EventSystem::RaycastTop(CenterOf(button.rect) + Vec2(180, 0));
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->transform()->IsChildOf(*button.rect));
  Up(CenterOf(button.rect));
}

TEST_F(DrawListTest, ShadowAndOutlineDrawColouredCopiesUnderTheGraphic) {
  Canvas* canvas = MakeCanvas();
  auto* label = MakeRect("Label", canvas->transform(), {400, 100});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetText("A");
  auto* shadow = label->gameObject()->AddComponent<Shadow>();
  shadow->effectColor = Color(0, 0, 0, 0.5f);
  shadow->effectDistance = {4, -4};
  const UiDrawList& list = ListOf();
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].color, Color(0, 0, 0, 0.5f));
  // Vertices 0 to 3 are the shadow and 4 to 7 the letter, so the copy is drawn first and ends up
  // underneath.
  EXPECT_NEAR(list.vertices[0].position.x - list.vertices[4].position.x, 4.0f, 1.01f);  // snapped to pixels
  EXPECT_EQ(list.vertices[4].color, Color(1, 1, 1, 1));
  label->gameObject()->AddComponent<Outline>();
  // One shadow quad, four outline quads and the letter make 24 vertices. If the outline also
  // copied the shadow there would be 2 * 5 quads, or 40 vertices.
  EXPECT_EQ(ListOf().vertices.size(), (1 + 4 + 1) * 4u);
}

}  // namespace
