// The desktop ad screen drawn by the OpenGL back-end: backdrop, progress bar and close
// button land where the layout says. Skipped where no offscreen GL context can be had.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Screen.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "platform/DesktopServices.h"
#include "platform/Services.h"
#include "platform/ads/AdOverlayView.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderFixture.h"

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

class AdScreenGLTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(WIDTH, HEIGHT);
  }
  void TearDown() override {
    platform::Services::Reset();
    EngineTest::TearDown();
    _gl.reset();  // after the engine: its renderer lives on this context
  }
  std::unique_ptr<testing_support::OffscreenGL> _gl;
};

bool Near(const engine::Color& a, const engine::Color& b) {
  constexpr float TOLERANCE = 14.0f / 255.0f;
  return std::fabs(a.r - b.r) <= TOLERANCE && std::fabs(a.g - b.g) <= TOLERANCE && std::fabs(a.b - b.b) <= TOLERANCE;
}

TEST_F(AdScreenGLTest, TheRewardedScreenCoversTheGameWithCountdownAndCloseButton) {
  _gl = std::make_unique<testing_support::OffscreenGL>(WIDTH, HEIGHT);
  if (!_gl->Available()) GTEST_SKIP() << "no offscreen GL context: " << _gl->reason();
  _gl->Install();
  auto options = platform::DesktopServicesOptions::FromApplication();
  options.adOverrides = {"duration=2", "autoClose=false"};
  platform::DesktopServices::Install(options);
  Tick();
  platform::Services::Publisher().ShowRewardedVideo("gift_get");
  Tick(60);  // half the countdown

  engine::Image image;
  ASSERT_TRUE(engine::RenderSystem::Get()->renderer().ReadFrame(image));
  if (const char* dir = std::getenv("PLIMSETT_SCREENSHOT_DIR")) {
    std::string error;
    engine::WritePng(image, std::string(dir) + "/ad_screen.png", error);
  }
  const auto layout = platform::AdOverlayLayout::Compute(WIDTH, HEIGHT);
  const engine::Rect& track = layout.progressTrack;
  const float barY = track.y + track.height * 0.5f;
  const engine::Color backdrop{0.06f, 0.06f, 0.09f};
  EXPECT_TRUE(Near(testing_support::PixelAt(image, 20, 20), backdrop));
  EXPECT_TRUE(Near(testing_support::PixelAt(image, track.x + track.width * 0.25f, barY), {0.3f, 0.75f, 0.4f}));
  EXPECT_TRUE(Near(testing_support::PixelAt(image, track.x + track.width * 0.75f, barY), {0.22f, 0.22f, 0.28f}));
  const engine::Rect& b = layout.closeButton;
  EXPECT_TRUE(Near(testing_support::PixelAt(image, b.x + 3, b.y + b.height * 0.5f), {0.35f, 0.35f, 0.4f}));
}

}  // namespace
