#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/SpriteLibrary.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The UI image, not the pixel buffer of the same name.
using engine::ui::Image;

class ImageTest : public ui_test::UiTest {
 protected:
  // A 400x400 image at the centre of the canvas (local rect -200..200).
  Image* MakeImage() {
    Canvas* canvas = MakeCanvas();
    auto* rt = MakeRect("Image", canvas->transform(), {400, 400});
    return rt->gameObject()->AddComponent<Image>();
  }
};

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto cross = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

bool Covered(const UiMesh& mesh, Vec2 p) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    if (InTriangle(p, mesh.vertices[mesh.indices[i]].position, mesh.vertices[mesh.indices[i + 1]].position,
                   mesh.vertices[mesh.indices[i + 2]].position))
      return true;
  }
  return false;
}

// Fraction of a grid of sample points over the rect (-200..200) that the mesh covers, and the
// same for one quarter-rectangle given by its sign pattern.
float CoverageOf(const UiMesh& mesh, Vec2 quadrantSign = {0, 0}) {
  int in = 0, total = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) {
      const Vec2 p(-200 + (x + 0.5f) * 5.0f, -200 + (y + 0.5f) * 5.0f);
      if (quadrantSign.x != 0 && (p.x > 0) != (quadrantSign.x > 0)) continue;
      if (quadrantSign.y != 0 && (p.y > 0) != (quadrantSign.y > 0)) continue;
      ++total;
      in += Covered(mesh, p) ? 1 : 0;
    }
  }
  return static_cast<float>(in) / static_cast<float>(total);
}

float TriangleArea(const UiMesh& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
               c = mesh.vertices[mesh.indices[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

TEST_F(ImageTest, RadialFillAtAQuarterCoversAQuarter) {
  Image* image = MakeImage();
  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillOrigin(2);  // top
  image->SetFillClockwise(true);
  image->SetFillAmount(0.25f);
  const UiMesh& mesh = image->GetMesh(1.0f);
  EXPECT_NEAR(TriangleArea(mesh), 400.0f * 400.0f * 0.25f, 1.0f);
  EXPECT_NEAR(CoverageOf(mesh), 0.25f, 0.01f);
  // Clockwise from the top: the top-right quarter, and nothing of the others.
  EXPECT_NEAR(CoverageOf(mesh, {1, 1}), 1.0f, 0.03f);
  EXPECT_NEAR(CoverageOf(mesh, {-1, 1}), 0.0f, 0.03f);
  EXPECT_NEAR(CoverageOf(mesh, {1, -1}), 0.0f, 0.03f);
}

TEST_F(ImageTest, FilledMethodsCoverTheirAmountOnTheRightSide) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 fullQuadrant;   // a quadrant that must be fully covered ({0,0}: none checked)
    Vec2 emptyQuadrant;  // one that must be empty
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.5f, {-1, 1}, {1, 1}},      // from the left
      {FillMethod::Horizontal, 1, true, 0.5f, {1, -1}, {-1, -1}},    // from the right
      {FillMethod::Vertical, 0, true, 0.5f, {-1, -1}, {-1, 1}},      // from the bottom
      {FillMethod::Vertical, 1, true, 0.5f, {1, 1}, {1, -1}},        // from the top
      {FillMethod::Radial360, 2, false, 0.25f, {-1, 1}, {1, 1}},     // counter-clockwise from the top
      {FillMethod::Radial360, 0, true, 0.5f, {-1, 1}, {1, 1}},       // clockwise from the bottom: the left half
      {FillMethod::Radial360, 2, true, 0.75f, {-1, -1}, {-1, 1}},
      {FillMethod::Radial180, 0, true, 0.5f, {-1, 1}, {1, 1}},       // about the bottom edge, from the left
      {FillMethod::Radial90, 0, false, 0.5f, {1, -1}, {-1, 1}},      // about the bottom-left corner, from the right
      {FillMethod::Radial360, 1, true, 0.0f, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    Image* image = MakeImage();
    image->SetType(ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    const UiMesh& mesh = image->GetMesh(1.0f);
    const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " origin " +
                             std::to_string(c.origin) + " amount " + std::to_string(c.amount);
    EXPECT_NEAR(TriangleArea(mesh), 160000.0f * c.amount, 2.0f) << what;
    if (c.fullQuadrant != Vec2(0)) {
      EXPECT_NEAR(CoverageOf(mesh, c.fullQuadrant), 1.0f, 0.03f) << what;
    }
    EXPECT_NEAR(CoverageOf(mesh, c.emptyQuadrant), 0.0f, 0.03f) << what;
    Destroy(image->gameObject());
  }
}

TEST_F(ImageTest, SlicedKeepsCornersAtTheirPixelSize) {
  Image* image = MakeImage();
  image->SetSprite("sprite:button");
  image->SetType(ImageType::Sliced);
  auto* rt = image->rectTransform();
  rt->SetSizeDelta({600, 200});
  const UiMesh& mesh = image->GetMesh(1.0f);
  ASSERT_EQ(mesh.indices.size(), 9u * 6u);
  const Sprite* s = image->sprite();
  ASSERT_TRUE(s && s->hasBorder());
  // The bottom-left corner quad is exactly the sprite's border in size.
  const Vec2 a = mesh.vertices[0].position, c = mesh.vertices[2].position;
  EXPECT_FLOAT_EQ(c.x - a.x, s->border.x);
  EXPECT_FLOAT_EQ(c.y - a.y, s->border.y);

  // Smaller than its corners: they shrink evenly instead of overlapping.
  rt->SetSizeDelta({40, 40});
  const UiMesh& small = image->GetMesh(1.0f);
  float maxX = -1e9f, minX = 1e9f;
  for (const auto& v : small.vertices) maxX = std::max(maxX, v.position.x), minX = std::min(minX, v.position.x);
  EXPECT_NEAR(maxX - minX, 40.0f, 1e-3f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
  Image* image = MakeImage();
  image->SetSprite("sprite:bucks");  // 176 x 112
  image->SetPreserveAspect(true);
  const UiMesh& mesh = image->GetMesh(1.0f);
  const Vec2 mn = mesh.vertices[0].position, mx = mesh.vertices[2].position;
  EXPECT_NEAR(mx.x - mn.x, 400.0f, 1e-3f);
  EXPECT_NEAR(mx.y - mn.y, 400.0f * 112.0f / 176.0f, 1e-2f);
  EXPECT_NEAR((mn.y + mx.y) * 0.5f, 0.0f, 1e-3f);  // centred on the pivot
}

TEST_F(ImageTest, MeshIsKeptUntilSomethingThatShapesItChanges) {
  Image* image = MakeImage();
  const UiMesh* first = &image->GetMesh(1.0f);
  const auto before = first->vertices[0].position;
  image->SetColor(Color(1, 0, 0, 0.5f));  // colour is applied when drawing
  EXPECT_EQ(image->GetMesh(1.0f).vertices[0].position, before);
  image->rectTransform()->SetSizeDelta({200, 200});
  EXPECT_FLOAT_EQ(image->GetMesh(1.0f).vertices[0].position.x, -100.0f);
}

}  // namespace
