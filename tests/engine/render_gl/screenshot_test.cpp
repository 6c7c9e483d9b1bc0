// The fixture scene drawn by the GL back-end on an offscreen context (SDL's offscreen video
// driver over Mesa): chosen pixels have the colours the lighting should give them, the box's
// shadow darkens the floor until shadows are switched off, and the UI panel sits on top.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PngFile.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderFixture.h"

using namespace engine;
using testing_support::PixelAt;

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr float TOLERANCE = 14.0f / 255.0f;  // MSAA, dithering and 8-bit rounding

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = TOLERANCE) {
  const float d = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g), std::fabs(actual.b - expected.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << actual.r * 255 << ", " << actual.g * 255 << ", " << actual.b * 255
                                       << ") expected (" << expected.r * 255 << ", " << expected.g * 255 << ", "
                                       << expected.b * 255 << ") within " << tolerance * 255;
}

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// What the lit shader should give a surface of `albedo` with normal `n` (no fog: the fixture
// is well inside the fog's start).
Color ExpectedLit(const Color& albedo, const Vec3& n, float shadow) {
  const RenderSettingsData& rs = RenderSettings::current();
  const Light* sun = Light::sun();
  const float ndl = std::max(0.0f, glm::dot(n, -sun->direction()));
  const float t = n.y * 0.5f + 0.5f;
  auto channel = [&](float a, float sky, float ground, float light) {
    const float ambient = (ground + (sky - ground) * t) * rs.ambientIntensity;
    return std::min(1.0f, a * (ambient + light * sun->intensity * ndl * shadow));
  };
  return {channel(albedo.r, rs.ambientSkyColor.r, rs.ambientGroundColor.r, sun->color.r),
          channel(albedo.g, rs.ambientSkyColor.g, rs.ambientGroundColor.g, sun->color.g),
          channel(albedo.b, rs.ambientSkyColor.b, rs.ambientGroundColor.b, sun->color.b)};
}

class ScreenshotTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(WIDTH, HEIGHT);
  }
  void TearDown() override {
    EngineTest::TearDown();
    _gl.reset();  // after the engine: its renderer lives on this context
  }

  // Starts GL (or skips the test) and builds the fixture.
  bool StartGL(bool gles = false) {
    _gl = std::make_unique<testing_support::OffscreenGL>(WIDTH, HEIGHT, gles);
    if (!_gl->Available()) return false;
    _gl->Install();
    _scene.Build(WIDTH, HEIGHT);
    return true;
  }

  Image Frame() {
    _scene.SubmitPanel();
    Tick();
    Image image;
    EXPECT_TRUE(RenderSystem::Get()->renderer().ReadFrame(image));
    return image;
  }

  Vec3 Screen(const Vec3& world) const { return Camera::main()->WorldToScreenPoint(world); }

  std::unique_ptr<testing_support::OffscreenGL> _gl;
  testing_support::FixtureScene _scene;
};

TEST_F(ScreenshotTest, FixtureSceneHasTheExpectedColoursAndShadowsCanBeSwitchedOff) {
  if (!StartGL()) GTEST_SKIP() << "no offscreen GL context: " << _gl->reason();
  const Image image = Frame();
  ASSERT_EQ(image.width, WIDTH);
  ASSERT_EQ(image.height, HEIGHT);
  if (const char* dir = std::getenv("PLIMSETT_SCREENSHOT_DIR")) {
    std::string error;
    EXPECT_TRUE(WritePng(image, std::string(dir) + "/fixture_scene.png", error)) << error;
  }

  // Sky: the gradient above the horizon, blue at the top of the view.
  const Color sky = PixelAt(image, WIDTH * 0.5f, HEIGHT - 4.0f);
  EXPECT_GT(sky.b, sky.r + 0.15f) << "sky is blue at the top";
  const Vec3 top = Screen(_scene.boxTop);
  EXPECT_TRUE(Near(PixelAt(image, top.x, top.y), ExpectedLit(_scene.boxColor, {0, 1, 0}, 1.0f))) << "box top, lit";
  const Vec3 lit = Screen(_scene.litFloor);
  EXPECT_TRUE(Near(PixelAt(image, lit.x, lit.y), ExpectedLit(_scene.floorColor, {0, 1, 0}, 1.0f))) << "floor, lit";

  const Vec3 shadowed = Screen(_scene.shadowedFloor);
  ASSERT_GT(shadowed.x, 0);
  ASSERT_LT(shadowed.x, WIDTH);
  const float strength = Light::sun()->shadowStrength;
  const Color inShadow = PixelAt(image, shadowed.x, shadowed.y);
  EXPECT_TRUE(Near(inShadow, ExpectedLit(_scene.floorColor, {0, 1, 0}, 1.0f - strength))) << "floor in the box's shadow";

  const Vec3 chest = Screen(_scene.figureChest);
  const Color body = PixelAt(image, chest.x, chest.y);
  EXPECT_GT(body.b, body.r + 0.2f) << "the figure's blue body is in view";

  // The panel is drawn over the 3D view, unlit, with text from coverage in the atlas' alpha.
  const Rect& p = _scene.panelRect;
  EXPECT_TRUE(Near(PixelAt(image, p.x + 12, p.y + p.height - 12), _scene.panelColor, 3.0f / 255.0f)) << "panel";
  const Rect& b = _scene.buttonRect;
  EXPECT_TRUE(Near(PixelAt(image, b.x + 10, b.y + 10), _scene.buttonColor, 3.0f / 255.0f)) << "button";
  int textPixels = 0, panelPixels = 0;
  const Rect& t = _scene.titleRect;
  for (float y = t.y; y < t.y + t.height; y += 1.0f)
    for (float x = t.x; x < t.x + t.width; x += 1.0f) {
      const Color c = PixelAt(image, x, y);
      if (Near(c, _scene.textColor, 0.08f)) ++textPixels;
      if (Near(c, _scene.panelColor, 0.02f)) ++panelPixels;
    }
  EXPECT_GT(textPixels, 200) << "the title's glyphs are drawn in the text colour";
  EXPECT_GT(panelPixels, 200) << "between the glyphs the panel shows through";

  // Shadows off at run time: the same floor pixel is lit like any other.
  QualitySettings::SetShadows(false);
  const Image noShadows = Frame();
  const Color unshadowed = PixelAt(noShadows, shadowed.x, shadowed.y);
  EXPECT_TRUE(Near(unshadowed, ExpectedLit(_scene.floorColor, {0, 1, 0}, 1.0f)));
  EXPECT_GT(Luma(unshadowed), Luma(inShadow) + 0.15f);
  EXPECT_EQ(RenderSystem::Get()->stats().shadowDrawCalls, 0);

  QualitySettings::SetShadows(true);
  const Color again = PixelAt(Frame(), shadowed.x, shadowed.y);
  EXPECT_TRUE(Near(again, inShadow, 3.0f / 255.0f)) << "and back on";
}

TEST_F(ScreenshotTest, OneShaderSourceDrawsTheSameUnderGles3) {
  if (!StartGL(true)) GTEST_SKIP() << "no offscreen GLES context: " << _gl->reason();
  ASSERT_STREQ(RenderSystem::Get()->renderer().name(), "GLES 3");
  const Image image = Frame();
  const Vec3 top = Screen(_scene.boxTop);
  EXPECT_TRUE(Near(PixelAt(image, top.x, top.y), ExpectedLit(_scene.boxColor, {0, 1, 0}, 1.0f)));
  const Vec3 shadowed = Screen(_scene.shadowedFloor);
  EXPECT_TRUE(Near(PixelAt(image, shadowed.x, shadowed.y),
                   ExpectedLit(_scene.floorColor, {0, 1, 0}, 1.0f - Light::sun()->shadowStrength)));
  const Rect& b = _scene.buttonRect;
  EXPECT_TRUE(Near(PixelAt(image, b.x + 10, b.y + 10), _scene.buttonColor, 3.0f / 255.0f));
}

}  // namespace
