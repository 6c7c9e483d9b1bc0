// The GL back-end's side of the UI contract (clip rectangles, textures uploaded on first use
// and again when their version changes, lists in sort order) and the effects on screen.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderFixture.h"

using namespace engine;
using testing_support::PixelAt;

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// Compares red, green and blue only, so alpha never fails a check. The default tolerance is three
// 8-bit steps, enough for rounding but far too small to confuse the plain colours used here.
bool Near(const Color& a, const Color& b, float tolerance = 3.0f / 255.0f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Corners run from the bottom-left round to the top-left, with y growing upwards. An omitted clip
// is an empty Rect, and the callers that omit it expect the whole quad to be drawn.
void Quad(UiDrawList& list, const Texture* tex, const Rect& r, const Color& c, const Rect& clip = {}) {
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  // v is 1 at the bottom corners and 0 at the top ones, because the image's first row is its top
  // row. Swapping them would put green at the bottom-left of the textured quad.
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  list.AddQuad(tex, corners, uvs, c, clip);
}

class GLOverlayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(WIDTH, HEIGHT);
  }
  // The engine must go first: its renderer still uses the GL context that _gl holds.
  void TearDown() override {
    EngineTest::TearDown();
    _gl.reset();
  }
  // On failure _gl is kept, not reset, because the calling test still reads reason() from it for
  // the skip message.
  bool StartGL() {
    _gl = std::make_unique<testing_support::OffscreenGL>(WIDTH, HEIGHT);
    if (!_gl->Available()) return false;
    _gl->Install();
    return true;
  }
  Image Read() {
    Image image;
    EXPECT_TRUE(RenderSystem::Get()->renderer().ReadFrame(image));
    return image;
  }
  std::unique_ptr<testing_support::OffscreenGL> _gl;
};

TEST_F(GLOverlayTest, ClipRectanglesTexturesAndSortOrder) {
  if (!StartGL()) GTEST_SKIP() << "no offscreen GL context: " << _gl->reason();
  const Color background = RenderSettings::current().skyHorizonColor;  // no camera: the frame is cleared to it
  const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), yellow(1, 1, 0);

  auto texture = std::make_shared<Texture>();
  // Without filtering each screen pixel shows one texel's colour. The 200-pixel quad gives every
  // texel a 100-pixel square, and the checks sample the middle of such a square.
  texture->linearFilter = false;
  texture->image.width = texture->image.height = 2;
  texture->image.rgba = {0, 255, 0, 255, 0, 0, 255, 255,   // top row: green, blue
                         0, 0, 255, 255, 0, 0, 255, 255};  // bottom row: blue, blue
  UiDrawList low, high;
  Quad(low, nullptr, {100, 100, 200, 200}, red, {100, 100, 100, 200});  // clipped to its left half
  Quad(low, texture.get(), {300, 500, 200, 200}, Color::White());
  Quad(low, nullptr, {100, 700, 100, 100}, red);
  Quad(high, nullptr, {150, 750, 100, 100}, blue);  // on top of the red one where they overlap
  // The high list is submitted first, so sort order rather than order of submission has to put
  // blue on top. Both lists are submitted again for every frame drawn.
  auto frame = [&] {
    OverlayQueue::Submit(&high, 10);
    OverlayQueue::Submit(&low, 0);
    Tick();
    return Read();
  };
  Image image = frame();
  EXPECT_TRUE(Near(PixelAt(image, 150, 200), red));
  EXPECT_TRUE(Near(PixelAt(image, 250, 200), background)) << "outside the clip rectangle";
  // Pixels count from the bottom-left: the quad spans y 500 to 700, so y 650 is in its upper half
  // and y 550 in its lower half.
  EXPECT_TRUE(Near(PixelAt(image, 350, 650), green)) << "the image's top-left is the quad's top-left";
  EXPECT_TRUE(Near(PixelAt(image, 450, 550), blue));
  EXPECT_TRUE(Near(PixelAt(image, 175, 775), blue)) << "the higher sort order draws on top";
  EXPECT_TRUE(Near(PixelAt(image, 125, 725), red));
  EXPECT_EQ(texture->gpuVersion, texture->version);
  EXPECT_NE(texture->gpuHandle, 0u);

  // The upload count covers one frame only: the first frame had to upload this texture, yet zero
  // is expected after the second.
  frame();
  EXPECT_EQ(RenderSystem::Get()->stats().textureUploads, 0) << "an unchanged texture is not uploaded again";
  // Steps one RGBA pixel at a time and leaves alpha at 255. Changing the bytes is not enough for a
  // new upload; the version must be raised too, as is done after the loop.
  for (size_t i = 0; i < texture->image.rgba.size(); i += 4) {
    texture->image.rgba[i] = 255;
    texture->image.rgba[i + 1] = 255;
    texture->image.rgba[i + 2] = 0;
  }
  ++texture->version;
  image = frame();
  EXPECT_EQ(RenderSystem::Get()->stats().textureUploads, 1);
  EXPECT_TRUE(Near(PixelAt(image, 450, 550), yellow)) << "a new version is uploaded";
}

TEST_F(GLOverlayTest, ParticlesAndTrailsReachTheScreen) {
  if (!StartGL()) GTEST_SKIP() << "no offscreen GL context: " << _gl->reason();
  GameObject* cam = GameObject::Create("Camera");
  cam->transform()->SetPosition({0, 1, -6});
  // The dark solid colour is what the thresholds below rely on: its blue of 0.2 lies well under
  // the 0.5 asked of the streak.
  cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
  cam->GetComponent<Camera>()->backgroundColor = Color(0.1f, 0.1f, 0.2f);
  GameObject::Create("Sun")->AddComponent<Light>();

  GameObject* fx = GameObject::Create("Sparks");
  fx->transform()->SetPosition({-1.2f, 1.5f, 0});
  // The object stays inactive while it is set up, so the system first becomes active with its
  // burst, lifetime and material already in place.
  fx->SetActive(false);
  auto* sparks = fx->AddComponent<ParticleSystem>();
  sparks->SetSharedMaterial(std::make_shared<Material>("Particles/Additive"));
  sparks->startColor = Color::FromHex(0xFFD23F);
  sparks->startColorAlt = Color::FromHex(0xFF7A3F);
  sparks->startSize = {0.35f, 0.5f};
  sparks->startSpeed = {0.5f, 1.5f};
  sparks->shape = ParticleShape::Sphere;
  // With no steady rate, the 60 particles of the burst at time zero are the only ones.
  sparks->rateOverTime = 0;
  sparks->bursts = {{0.0f, 60}};
  sparks->colorOverLifetime = Gradient::Between(Color::White(), Color(1, 1, 1, 0));
  // A fixed life of 2 s outlasts the 31 frames ticked below, about 0.52 s, so the particles have
  // faded by only about a quarter when the frame is read.
  sparks->startLifetime = {2, 2};
  fx->SetActive(true);

  GameObject* blade = GameObject::Create("Blade");
  auto* trail = blade->AddComponent<TrailRenderer>();
  // Longer than the whole swing of about 0.52 s, so even the first point is still alive when the
  // frame is read.
  trail->time = 0.7f;
  trail->startWidth = 0.35f;
  trail->endWidth = 0.05f;
  trail->colorGradient = Gradient::Between(Color::FromHex(0x7FE0FF), Color(0.5f, 0.9f, 1.0f, 0.0f));
  // Moves the blade through 31 points on an arc of 3 radians and radius 1.2, with a frame after
  // each so that the trail can follow the curve.
  for (int i = 0; i <= 30; ++i) {
    const float a = static_cast<float>(i) / 30.0f * 3.0f;
    blade->transform()->SetPosition({0.2f + std::cos(a) * 1.2f, 0.2f + std::sin(a) * 1.2f, 0.0f});
    Tick();
  }
  const Image image = Read();
  if (const char* dir = std::getenv("PLIMSETT_SCREENSHOT_DIR")) {
    std::string error;
    EXPECT_TRUE(WritePng(image, std::string(dir) + "/effects.png", error)) << error;
  }
  Camera* c = cam->GetComponent<Camera>();
  const Vec3 sparksAt = c->WorldToScreenPoint(fx->transform()->position());
  const Color glow = PixelAt(image, sparksAt.x, sparksAt.y);
  EXPECT_GT(glow.r, 0.5f) << "the additive sparks brighten the dark background";
  // The angle is 1.5, which the blade passed at i = 15, so the sampled spot lies exactly on the
  // path.
  const float a = 0.5f * 3.0f;  // half way along the swing, well inside the trail's life
  const Vec3 mid = c->WorldToScreenPoint({0.2f + std::cos(a) * 1.2f, 0.2f + std::sin(a) * 1.2f, 0.0f});
  const Color streak = PixelAt(image, mid.x, mid.y);
  EXPECT_GT(streak.b, 0.5f) << "the trail is drawn along the swing";
  EXPECT_GT(streak.g, 0.4f);

  // A weapon with a short trail: "_Length" shows only the part nearest the head.
  trail->material()->SetFloat("_Length", 0.2f);
  trail->emitting = false;  // hold the points where they are (they age a frame)
  Tick();
  const Color shortened = PixelAt(Read(), mid.x, mid.y);
  // The background's blue is 0.2, so a value under 0.3 means the streak found at this same pixel
  // earlier is gone.
  EXPECT_LT(shortened.b, 0.3f) << "the middle of the swing is past the shown length";
}

}  // namespace
