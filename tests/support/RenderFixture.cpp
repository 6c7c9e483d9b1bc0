/*
 * Builds a small lit scene with a UI panel, and supplies the offscreen renderer and the pixel
 * lookup with which a test can draw it and compare colours. Build creates the objects, records the
 * points, rectangles and colours a test may ask about, and fills the panel's draw list.
 * SubmitPanel only queues that list, so Build has to come first. OffscreenGL makes a window and
 * then a renderer in its constructor, and Install gives the renderer away. Screen points have
 * their origin at the bottom left, so text layout and pixel lookup both flip y.
 */
#include "tests/support/RenderFixture.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

namespace testing_support {

using namespace engine;

namespace {

constexpr const char* FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float FONT_PIXELS = 44.0f;
constexpr int ATLAS_SIZE = 512;
// The atlas covers character codes 32 to 127. AddText uses the code minus 32 as an index, so its
// text must stay within that range.
constexpr int FIRST_CHAR = 32;
constexpr int CHAR_COUNT = 96;

GameObject* MakeRenderer(const std::string& name, std::shared_ptr<Mesh> mesh, const Color& color, const Vec3& position,
                         Transform* parent = nullptr) {
  GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
  // The position is relative to the parent: the head at (0, 1.85, 0) under the figure at (-1.7, 0,
  // 0.4) ends up at (-1.7, 1.85, 0.4).
  go->transform()->SetLocalPosition(position);
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetMesh(std::move(mesh));
  r->SetSharedMaterial(Material::Create("Lit", color));
  return go;
}

struct Font {
  std::vector<stbtt_bakedchar> chars = std::vector<stbtt_bakedchar>(CHAR_COUNT);
  std::shared_ptr<Texture> atlas;
};

// Bakes the glyphs into a one-byte coverage map and copies that into the alpha of a white RGBA
// image. If the font file can't be read, the atlas stays solid white and the glyph records stay
// zero, so text takes no width and its quads have no size.
Font BakeFont() {
  Font f;
  std::ifstream in(FONT_PATH, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<unsigned char> coverage(ATLAS_SIZE * ATLAS_SIZE);
  f.atlas = std::make_shared<Texture>();
  f.atlas->image.width = ATLAS_SIZE;
  f.atlas->image.height = ATLAS_SIZE;
  f.atlas->image.rgba.assign(ATLAS_SIZE * ATLAS_SIZE * 4, 255);
  // stb returns 0 when no character fitted and a negative number when only some did; a partly
  // filled atlas is still used.
  if (!ttf.empty() && stbtt_BakeFontBitmap(ttf.data(), 0, FONT_PIXELS, coverage.data(), ATLAS_SIZE, ATLAS_SIZE, FIRST_CHAR,
                                           CHAR_COUNT, f.chars.data()) != 0) {
    for (int i = 0; i < ATLAS_SIZE * ATLAS_SIZE; ++i) f.atlas->image.rgba[static_cast<size_t>(i) * 4 + 3] = coverage[static_cast<size_t>(i)];
  }
  return f;
}

// Corners run from the bottom left, right and then up. The bottom ones get v = 1 because v grows
// downwards while the overlay's y grows upwards.
void AddRect(UiDrawList& list, const Rect& r, const Color& c) {
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  list.AddQuad(nullptr, corners, uvs, c);
}

// Lays out `text` centred in `box` and returns the rectangle the glyphs cover.
Rect AddText(UiDrawList& list, const Font& font, const std::string& text, const Rect& box, const Color& color,
             int screenHeight) {
  // stb lays text out with y down from the baseline; the overlay's y goes up.
  float width = 0.0f;
  // The whole line is measured first, since centring needs its width: 100 px of text in a 300 px
  // box at x = 50 starts at 150.
  for (char ch : text) width += font.chars[static_cast<size_t>(ch - FIRST_CHAR)].xadvance;
  float x = box.x + (box.width - width) * 0.5f;
  // The baseline sits 0.35 * 44 = 15.4 px below the box's centre, which brings the letters' middle
  // near it. On a screen 1280 high, a box at y = 70 with height 90 has its centre at 115, so the
  // baseline is at 99.6 from the bottom, or 1180.4 from the top.
  const float baselineTop = static_cast<float>(screenHeight) - (box.y + box.height * 0.5f - FONT_PIXELS * 0.35f);
  float y = baselineTop;
  Rect covered{1e9f, 1e9f, 0, 0};
  float maxX = -1e9f, maxY = -1e9f;
  for (char ch : text) {
    stbtt_aligned_quad q;
    stbtt_GetBakedQuad(font.chars.data(), ATLAS_SIZE, ATLAS_SIZE, ch - FIRST_CHAR, &x, &y, &q, 1);
    // Flipping swaps the edges: stb's larger y1 is the glyph's bottom, so it becomes the smaller y
    // here.
    const float y0 = static_cast<float>(screenHeight) - q.y1;
    const float y1 = static_cast<float>(screenHeight) - q.y0;
    const Vec2 corners[4] = {{q.x0, y0}, {q.x1, y0}, {q.x1, y1}, {q.x0, y1}};
    const Vec2 uvs[4] = {{q.s0, q.t1}, {q.s1, q.t1}, {q.s1, q.t0}, {q.s0, q.t0}};
    list.AddQuad(font.atlas.get(), corners, uvs, color, {}, true);
    // A space has moved x on, but must not stretch the covered rectangle. The text needs at least
    // one other character for the result to be a real rectangle.
    if (ch == ' ') continue;
    covered.x = std::min(covered.x, q.x0);
    covered.y = std::min(covered.y, y0);
    maxX = std::max(maxX, q.x1);
    maxY = std::max(maxY, y1);
  }
  covered.width = maxX - covered.x;
  covered.height = maxY - covered.y;
  return covered;
}

}  // namespace

void FixtureScene::Build(int width, int height) {
  floorColor = Color::FromHex(0xB9E28C);
  boxColor = Color::FromHex(0xFF9F43);
  figureColor = Color::FromHex(0x4D7CFE);

  camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  auto* cam = camera->AddComponent<Camera>();
  cam->fieldOfView = 60.0f;
  camera->transform()->SetPosition({0.0f, 3.2f, -7.0f});
  camera->transform()->LookAt(Vec3(0.0f, 0.8f, 1.5f));

  light = GameObject::Create("Sun");
  auto* sun = light->AddComponent<Light>();
  sun->shadows = LightShadows::Soft;
  light->transform()->SetForward(glm::normalize(Vec3(-0.7f, -1.0f, 0.5f)));

  floor = MakeRenderer("Floor", MakePlaneMesh({200, 200}, 8), floorColor, {0, 0, 0});
  floor->GetComponent<MeshRenderer>()->castShadows = false;
  box = MakeRenderer("Box", MakeRoundedBoxMesh({1.5f, 1.5f, 1.5f}, 0.12f), boxColor, {1.0f, 0.75f, 1.0f});
  // The box is 1.5 high with its centre at 0.75, so it rests on the floor and its top is at 1.5.
  // Move or resize the box and this point must follow.
  boxTop = {1.0f, 1.5f, 1.0f};

  // A figure of capsules and a sphere, each part on its own bone object.
  figure = GameObject::Create("Figure");
  figure->transform()->SetPosition({-1.7f, 0.0f, 0.4f});
  MakeRenderer("Body", MakeCapsuleMesh(0.32f, 1.3f), figureColor, {0, 0.95f, 0}, figure->transform());
  MakeRenderer("Head", MakeSphereMesh(0.26f), Color::FromHex(0xFFD8B0), {0, 1.85f, 0}, figure->transform());
  MeshBuilder legs;
  legs.AddCapsule({-0.14f, 0.1f, 0}, {-0.14f, 0.45f, 0}, 0.11f);
  legs.AddCapsule({0.14f, 0.1f, 0}, {0.14f, 0.45f, 0}, 0.11f);
  MakeRenderer("Legs", legs.Build("Legs"), Color::FromHex(0x2F3A56), {0, 0, 0}, figure->transform());
  // The body's radius of 0.32 is taken off z because the camera stands on the negative z side,
  // which gives (-1.7, 1.0, 0.08).
  figureChest = Vec3(-1.7f, 1.0f, 0.4f - 0.32f);

  // The shadow of the top's centre: far enough from the box to be seen.
  const Vec3 d = sun->direction();
  // Follows the light from the top's centre down to y = 0; the light must point downwards. Its
  // slope (-0.7, -1, 0.5) over a height of 1.5 leads from (1, 1.5, 1) to (-0.05, 0, 1.75), and the
  // length of the vector cancels out.
  shadowedFloor = boxTop + d * (boxTop.y / -d.y);
  litFloor = {1.9f, 0.0f, -0.2f};

  // The panel along the bottom of the screen.
  static const Font font = BakeFont();
  // The font is static, so it is baked on the first Build and shared by later ones. That also
  // keeps the texture alive for the raw atlas pointer passed with the glyph quads.
  fontAtlas = font.atlas;
  panelColor = Color::FromHex(0xFFFFFF);
  buttonColor = Color::FromHex(0x3CC35A);
  textColor = Color::FromHex(0x2F3A56);
  const float w = static_cast<float>(width);
  panelRect = {w * 0.08f, 40.0f, w * 0.84f, 230.0f};
  buttonRect = {panelRect.x + 40.0f, panelRect.y + 30.0f, panelRect.width - 80.0f, 90.0f};
  // Empties the list so that a second Build doesn't stack another panel on the first. The quads
  // then go in from back to front: panel, button, text.
  panel.Clear();
  AddRect(panel, panelRect, panelColor);
  AddRect(panel, buttonRect, buttonColor);
  titleRect = AddText(panel, font, "Level 7", {panelRect.x, panelRect.y + 130.0f, panelRect.width, 90.0f}, textColor, height);
  labelRect = AddText(panel, font, "PLAY", buttonRect, Color::White(), height);
}

void FixtureScene::SubmitPanel() const { OverlayQueue::Submit(&panel, 0); }

// A failure at either step leaves the renderer null and the reason set, which is what Available()
// reports.
OffscreenGL::OffscreenGL(int width, int height, bool gles) {
  _window = Window::OpenOffscreen(width, height, gles, _reason);
  if (!_window) return;
  _renderer = _window->CreateRenderer(_reason);
  // A request for GLES may yield a renderer that isn't one; it is dropped, so a GLES test is
  // skipped and doesn't run on the wrong API.
  if (_renderer && gles && !_renderer->isGles()) {
    _reason = "no GLES context on this machine";
    _renderer.reset();
  }
}

// Moves the renderer out, so Available() is false from here on and must be asked before. The
// window stays with this object. An engine has to be running to receive the renderer.
void OffscreenGL::Install() { RenderSystem::Get()->SetRenderer(std::move(_renderer)); }

// The point is truncated to a whole pixel and its row flipped: in an image 100 high, y = 0 reads
// row 99. Points outside read the nearest edge pixel, so the image must have at least one pixel.
// Alpha is reported as 1 whatever the image holds.
Color PixelAt(const Image& image, float x, float y) {
  const int px = std::clamp(static_cast<int>(x), 0, image.width - 1);
  const int py = std::clamp(image.height - 1 - static_cast<int>(y), 0, image.height - 1);
  const uint8_t* p = &image.rgba[(static_cast<size_t>(py) * image.width + px) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
}

}  // namespace testing_support
