// The desktop ad screen drawn by the OpenGL back-end: backdrop, card, countdown, progress bar
// and close button land where the UI puts them. Skipped where no offscreen GL context can be
// had. With PLIMSETT_SCREENSHOT_DIR set, the frame is written there as ad_screen.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Screen.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "platform/DesktopServices.h"
#include "platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdScreenLook.h"
#include "platform/ads/DesktopAdMediation.h"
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
  auto& ads = dynamic_cast<platform::DesktopAdMediation&>(platform::Services::Ads());
  ASSERT_NE(ads.screen(), nullptr);
  const platform::AdScreen& screen = *ads.screen();
  using testing_support::PixelAt;
  namespace look = platform::ad_look;

  // The game is covered up to the corners.
  for (engine::Vec2 p : {engine::Vec2(4, 4), engine::Vec2(WIDTH - 4, 4), engine::Vec2(4, HEIGHT - 4)})
    EXPECT_TRUE(Near(PixelAt(image, p.x, p.y), look::BACKDROP)) << p.x << "," << p.y;

  // Half the bar is filled.
  const engine::Rect track = screen.progressTrack()->worldRect();
  const engine::Rect fill = screen.progressFill()->rectTransform()->worldRect();
  const float barY = track.y + track.height * 0.5f;
  EXPECT_TRUE(Near(PixelAt(image, fill.x + fill.width * 0.25f, barY), look::FILL));
  EXPECT_TRUE(Near(PixelAt(image, fill.x + fill.width * 0.75f, barY), look::TRACK));
  // White card under the bar, blue countdown disc with a white number.
  EXPECT_TRUE(Near(PixelAt(image, track.x + track.width * 0.5f, track.y - 10), engine::Color::White()));
  const engine::Rect disc = screen.countdownText()->rectTransform()->worldRect();
  EXPECT_TRUE(Near(PixelAt(image, disc.x + disc.width * 0.12f, disc.y + disc.height * 0.5f), look::ACCENT));
  int numberPixels = 0;
  for (float x = disc.x + disc.width * 0.3f; x < disc.x + disc.width * 0.7f; x += 1)
    for (float y = disc.y + disc.height * 0.3f; y < disc.y + disc.height * 0.7f; y += 1)
      numberPixels += Near(PixelAt(image, x, y), engine::Color::White()) ? 1 : 0;
  EXPECT_GT(numberPixels, 100);

  // The close button is red, dimmed while closing would forfeit the reward.
  const engine::Rect close = screen.closeButton()->rectTransform()->worldRect();
  const engine::Color c = PixelAt(image, close.x + close.width * 0.25f, close.y + close.height * 0.5f);
  EXPECT_GT(c.r, c.g + 0.15f);
  EXPECT_LT(c.r, 0.85f);
}

}  // namespace
