// A sample screen of the UI toolkit drawn by the GL back-end on an offscreen context: a HUD
// with coin and bucks counters and a level progress strip, a panel with a title, stars and a
// gift bar, a big play button and a reward button with a video badge. Checks that the
// pictures, the text and the tints land where the layout puts them. With
// PLIMSETT_SCREENSHOT_DIR set, the frame is written there as ui_sample.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderFixture.h"

using namespace engine;
using namespace engine::ui;
using testing_support::PixelAt;

namespace {

// The UI image, not the pixel buffer of the same name.
using engine::ui::Image;

// The size of both the screen and the offscreen context, which have to agree. Layout numbers
// further down are canvas units, not pixels: the panel is 880 units wide on this 540 pixel frame.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

const Color SKY = Color::FromHex(0x49B6FF);
// Used both to tint the button and as the colour expected back from the frame.
const Color PLAY_GREEN = Color::FromHex(0x4CD964);
const Color REWARD_ORANGE = Color::FromHex(0xFF9F1C);
const Color INK = Color::FromHex(0x34425E);

// Both anchors sit on one point, so the size is absolute and the position runs from that point of
// the parent to the element's pivot. With anchor and pivot {0, 1} and position {70, -48}, the
// upper left corner lies 70 units right of and 48 below the parent's.
RectTransform* Element(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 position,
                       Vec2 pivot = {0.5f, 0.5f}) {
  auto* rt = GameObject::Create(name, parent)->ReplaceTransform<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

// Adds the "sprite:" prefix itself, so callers pass the bare name. An empty name leaves the image
// without a sprite.
Image* Picture(RectTransform* rt, const std::string& sprite, Color color = Color::White(),
               ImageType type = ImageType::Simple) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  if (!sprite.empty()) img->SetSprite("sprite:" + sprite);
  img->SetType(type);
  img->SetColor(color);
  return img;
}

// The text may overflow its box, so the box places it but does not wrap it. It is left out of
// raycasts so that a label on a button doesn't take the button's presses.
Text* Label(RectTransform* rt, const std::string& text, int size, Color color = Color::White(), bool shadow = true,
            TextAnchor align = TextAnchor::MiddleCenter) {
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetBold(true);
  t->SetAlignment(align);
  t->SetColor(color);
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  t->raycastTarget = false;
  if (shadow) {
    auto* s = rt->gameObject()->AddComponent<Shadow>();
    s->effectColor = Color(0.1f, 0.15f, 0.3f, 0.45f);
    s->effectDistance = {0, -5};
  }
  return t;
}

// Handles to parts of the built screen. Checks take world rectangles from them after layout, so
// moving an element in BuildSample does not mean working out pixel positions again.
struct SampleScreen {
  RectTransform* coinIcon = nullptr;
  RectTransform* bucksIcon = nullptr;
  RectTransform* play = nullptr;
  RectTransform* playLabel = nullptr;
  RectTransform* reward = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* title = nullptr;
  RectTransform* currentDot = nullptr;
  RectTransform* giftFill = nullptr;
};

// Builds the whole screen from the back forwards and keeps the elements that checks may need. The
// backdrop hangs on the canvas root and fills the screen, while the rest hangs on the safe area
// and moves with it.
SampleScreen BuildSample() {
  SampleScreen s;
  auto* canvasObject = GameObject::Create("Canvas");
  auto* root = canvasObject->ReplaceTransform<RectTransform>();
  canvasObject->AddComponent<Canvas>();

  auto* background = Element("Background", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Stretching makes the rectangle follow its parent, so the zero size given above does not
  // matter.
  background->StretchToParent();
  Picture(background, "white", SKY);
  auto* rays = Element("Rays", root, {0.5f, 0.5f}, {1500, 1500}, {0, 120});
  Picture(rays, "rays", Color(1, 1, 1, 0.22f))->raycastTarget = false;
  rays->SetLocalEulerAngles({0, 0, 8});
  Picture(Element("Glow", root, {0.5f, 0.5f}, {1100, 1100}, {0, 120}), "glow", Color(1, 1, 1, 0.35f));

  auto* safe = Element("Safe", root, {0, 0}, {0, 0}, {0, 0});
  safe->StretchToParent();
  safe->gameObject()->AddComponent<SafeArea>();

  // Counters.
  for (int i = 0; i < 2; ++i) {
    const bool bucks = i == 1;
    // The two counters mirror each other. For bucks, anchor and pivot are both on the right, so
    // -40 puts the right edge 40 units in from the safe area's edge.
    auto* pill = Element(bucks ? "Bucks" : "Coins", safe, {bucks ? 1.0f : 0.0f, 1}, {330, 96},
                         {bucks ? -40.0f : 70.0f, -48}, {bucks ? 1.0f : 0.0f, 1});
    Picture(pill, "pill", Color(0.05f, 0.12f, 0.3f, 0.45f), ImageType::Sliced);
    // The icon is centred 20 units inside the pill's left end, so the 112 unit coin sticks out by
    // 36.
    auto* icon = Element("Icon", pill, {0, 0.5f}, {bucks ? 124.0f : 112.0f, bucks ? 80.0f : 112.0f}, {20, 0});
    Picture(icon, bucks ? "bucks" : "coin")->SetPreserveAspect(true);
    (bucks ? s.bucksIcon : s.coinIcon) = icon;
    Label(Element("Value", pill, {0.5f, 0.5f}, {200, 90}, {40, 2}), bucks ? "85" : "1,250", 54);
  }

  // Level progress strip: done, done, current, next, boss.
  auto* strip = Element("Progress", safe, {0.5f, 1}, {760, 120}, {0, -230});
  Picture(Element("Track", strip, {0.5f, 0.5f}, {640, 22}, {0, 0}), "pill", Color(0.05f, 0.12f, 0.3f, 0.35f),
          ImageType::Sliced);
  auto* dots = Element("Dots", strip, {0.5f, 0.5f}, {760, 120}, {0, 0});
  // The group places the dots, so their own positions stay zero. Without forced expansion they
  // keep their sizes: 4 * 100 + 118 plus four gaps of 40 makes 678 of the 760 units, centred.
  auto* row = dots->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 40;
  row->childAlignment = TextAnchor::MiddleCenter;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  const char* sprites[5] = {"progress_green", "progress_green", "progress_yellow", "progress_grey", "progress_grey"};
  for (int i = 0; i < 5; ++i) {
    const float size = i == 2 ? 118.0f : 100.0f;
    auto* dot = Element("Level", dots, {0, 0}, {size, size}, {0, 0});
    Picture(dot, sprites[i]);
    if (i == 4) {
      Picture(Element("Boss", dot, {0.5f, 0.5f}, {66, 66}, {0, 0}), "skull");
    } else if (i < 2) {
      Picture(Element("Done", dot, {0.5f, 0.5f}, {62, 62}, {0, 0}), "check")->SetColor(Color(1, 1, 1, 1));
    } else {
      // Reached for the third and fourth dots, which show 13 and 14. The 13 matches the panel's
      // title.
      Label(Element("Number", dot, {0.5f, 0.5f}, {100, 100}, {0, 2}), std::to_string(11 + i), i == 2 ? 50 : 42);
    }
    if (i == 2) s.currentDot = dot;
  }

  // The panel.
  s.panel = Element("Panel", safe, {0.5f, 0.5f}, {880, 820}, {0, 40});
  Picture(s.panel, "panel", Color::White(), ImageType::Sliced);
  // Centred 10 units above the panel's top edge, so the ribbon straddles it: 85 units above and 65
  // below.
  auto* ribbon = Element("Ribbon", s.panel, {0.5f, 1}, {700, 150}, {0, 10});
  Picture(ribbon, "button", Color::FromHex(0xFF5E7A), ImageType::Sliced);
  s.title = Element("Title", ribbon, {0.5f, 0.5f}, {680, 130}, {0, 8});
  Label(s.title, "LEVEL 13", 76);
  auto* stars = Element("Stars", s.panel, {0.5f, 1}, {520, 160}, {0, -190});
  for (int i = 0; i < 3; ++i) {
    const float size = i == 1 ? 170.0f : 136.0f;
    // Centres are 170 units apart at -170, 0 and 170. The middle star is larger and sits higher.
    auto* star = Element("Star", stars, {0.5f, 0.5f}, {size, size}, {(i - 1) * 170.0f, i == 1 ? 18.0f : -6.0f});
    Picture(star, i < 2 ? "star" : "star_empty");
  }
  Label(Element("Subtitle", s.panel, {0.5f, 1}, {760, 70}, {0, -330}), "Knock out <color=#FF5E7A>12</color> office bosses",
        44, INK, false);
  // Gift bar.
  auto* gift = Element("Gift", s.panel, {0.5f, 0.5f}, {700, 110}, {30, -10});
  Picture(Element("Back", gift, {0.5f, 0.5f}, {600, 56}, {30, 0}), "pill", Color::FromHex(0xDCE3EE), ImageType::Sliced);
  // A sliced bar grown from the left keeps its round ends at any fill.
  auto* fill = Element("Fill", gift, {0.5f, 0.5f}, {588 * 0.6f, 44}, {30 - 588 * 0.2f, 0});
  Picture(fill, "pill", Color::FromHex(0xFFC233), ImageType::Sliced);
  s.giftFill = fill;
  Label(Element("Percent", gift, {0.5f, 0.5f}, {200, 56}, {30, 2}), "60%", 36);
  Picture(Element("Box", gift, {0, 0.5f}, {150, 150}, {-40, 6}), "gift");

  // Buttons.
  s.play = Element("PlayButton", s.panel, {0.5f, 0}, {560, 170}, {0, 250});
  Picture(s.play, "button", PLAY_GREEN, ImageType::Sliced);
  s.play->gameObject()->AddComponent<Button>();
  s.playLabel = Element("Label", s.play, {0.5f, 0.5f}, {520, 150}, {0, 8});
  Label(s.playLabel, "PLAY", 84);
  // Spans 15 to 145 units above the panel's bottom edge, and the play button starts at 165, which
  // leaves a gap of 20.
  s.reward = Element("RewardButton", s.panel, {0.5f, 0}, {500, 130}, {0, 80});
  Picture(s.reward, "button", REWARD_ORANGE, ImageType::Sliced);
  s.reward->gameObject()->AddComponent<Button>();
  Picture(Element("Video", s.reward, {0, 0.5f}, {92, 70}, {70, 6}), "video");
  Label(Element("Label", s.reward, {0.5f, 0.5f}, {300, 110}, {52, 6}), "x3 REWARD", 48);

  // Corner buttons and the tutorial hand.
  auto* settings = Element("Settings", safe, {0, 0}, {130, 130}, {50, 50}, {0, 0});
  Picture(settings, "circle", Color(0.05f, 0.12f, 0.3f, 0.35f));
  Picture(Element("Gear", settings, {0.5f, 0.5f}, {96, 96}, {0, 0}), "gear");
  auto* store = Element("Store", safe, {1, 0}, {130, 130}, {-50, 50}, {1, 0});
  Picture(store, "circle", Color(0.05f, 0.12f, 0.3f, 0.35f));
  Picture(Element("Weapon", store, {0.5f, 0.5f}, {100, 100}, {0, 0}), "weapon_sword");
  auto* hand = Element("Hand", s.play, {1, 0.5f}, {170, 170}, {0, -70});
  // The hand overlaps the play button, so it must not take the button's presses.
  Picture(hand, "hand")->raycastTarget = false;
  hand->SetLocalEulerAngles({0, 0, 28});
  return s;
}

class UiScreenshotTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(WIDTH, HEIGHT);
  }
  // The engine is torn down while the context still exists, so that anything it frees there has a
  // context to free it in. When no test made a context, the reset does nothing.
  void TearDown() override {
    EngineTest::TearDown();
    _gl.reset();
  }
  std::unique_ptr<testing_support::OffscreenGL> _gl;
};

// Compares red, green and blue but not alpha. A tolerance of 0.12 allows about 30 steps of 255.
bool Near(const Color& a, const Color& b, float tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(UiScreenshotTest, SamplePanelDrawsItsPicturesTextAndTints) {
  // The context has to be there and installed before the first tick draws. A machine without one
  // skips the test, and TearDown still runs.
  _gl = std::make_unique<testing_support::OffscreenGL>(WIDTH, HEIGHT);
  if (!_gl->Available()) GTEST_SKIP() << "no offscreen GL context: " << _gl->reason();
  _gl->Install();
  const SampleScreen s = BuildSample();
  Tick(3);
  // Qualified because plain Image means the UI component in this file.
  engine::Image frame;
  ASSERT_TRUE(RenderSystem::Get()->renderer().ReadFrame(frame));
  ASSERT_EQ(frame.width, WIDTH);
  // A failed write is reported, but the pixel checks still run.
  if (const char* dir = std::getenv("PLIMSETT_SCREENSHOT_DIR")) {
    std::string error;
    EXPECT_TRUE(WritePng(frame, std::string(dir) + "/ui_sample.png", error)) << error;
  }

  // The sky shows at the sides, behind everything.
  const Color side = PixelAt(frame, 6, HEIGHT * 0.5f);
  // A loose margin, because rays and glow lighten the sky. Its blue exceeds its red by 0.71, and
  // full white at 0.22 and then 0.35 opacity would still leave 0.71 * 0.78 * 0.65 = 0.36.
  EXPECT_GT(side.b, side.r + 0.3f);
  // The play button is tinted green (its top half is the lit face).
  const Rect play = s.play->worldRect();
  const Color face = PixelAt(frame, play.x + 40, play.y + play.height * 0.62f);
  EXPECT_TRUE(Near(face, PLAY_GREEN, 0.12f)) << face.r << " " << face.g << " " << face.b;
  // The coin is gold, the bucks note green.
  const Vec2 coin = s.coinIcon->worldCenter();
  const Color gold = PixelAt(frame, coin.x + 18, coin.y - 10);
  // The artwork has its own shading, so these checks compare channels and bounds rather than one
  // exact colour.
  EXPECT_GT(gold.r, 0.85f);
  EXPECT_GT(gold.g, 0.55f);
  EXPECT_LT(gold.b, gold.g - 0.3f);
  const Vec2 note = s.bucksIcon->worldCenter();
  const Color green = PixelAt(frame, note.x - 22, note.y + 8);
  EXPECT_GT(green.g, green.r + 0.2f);
  // The label's white glyphs sit on the green face.
  const Rect label = s.playLabel->worldRect();
  // Counts near-white pixels over the label's box. The box stays inside the button's rectangle,
  // reaching 83 of the 85 units above its centre, because the panel behind the button is white
  // too.
  int white = 0;
  for (float y = label.y; y < label.y + label.height; y += 1.0f)
    for (float x = label.x; x < label.x + label.width; x += 1.0f) white += Near(PixelAt(frame, x, y), Color::White(), 0.06f);
  EXPECT_GT(white, 300);
  // The gift bar is filled 60% from the left.
  const Rect bar = s.giftFill->worldRect();
  const Color filled = PixelAt(frame, bar.x + bar.width * 0.2f, bar.y + bar.height * 0.5f);
  EXPECT_TRUE(Near(filled, Color::FromHex(0xFFC233), 0.08f)) << filled.r << " " << filled.g << " " << filled.b;
  // 1.4 times the filled width is 0.6 * 1.4 = 84% of the full bar: past the fill, still on the
  // track, and right of the percentage text.
  const Color unfilled = PixelAt(frame, bar.x + bar.width * 1.4f, bar.y + bar.height * 0.5f);
  EXPECT_TRUE(Near(unfilled, Color::FromHex(0xDCE3EE), 0.08f)) << unfilled.r << " " << unfilled.g << " " << unfilled.b;
  // Pictures share an atlas and texts another, and graphics that do not overlap are drawn
  // together: a screen this busy needs few draws.
  EXPECT_LT(RenderSystem::Get()->stats().overlayCommands, 12) << RenderSystem::Get()->stats().overlayCommands;
}

}  // namespace
