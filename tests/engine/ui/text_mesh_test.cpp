/*
 * Checks how labels built from text get their pictures and sizes. A label is rebuilt at once,
 * without a tick, and the tests follow it through its renderer's material to the texture there.
 * Comparing texture pointers tells whether two labels share a picture, while reading pixels tells
 * what was painted. Since reading the pixels is also what paints them, a check on the unpainted
 * state has to come first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class TextMeshTest : public testing_support::EngineTest {
 protected:
  TextMesh* Label(const std::string& text) {
    auto* mesh = GameObject::Create("Label")->AddComponent<TextMesh>();
    mesh->SetText(text);
    mesh->Rebuild();
    return mesh;
  }
  // Null when the label has no renderer or no shared material, so assert on the result before
  // dereferencing it.
  static const Texture* Picture(const TextMesh* mesh) {
    const auto* renderer = mesh->GetComponent<MeshRenderer>();
    return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->GetTexture("_MainTex") : nullptr;
  }
  // Whether some opaque pixel has this colour (the middle of a stroke, inside its outline).
  static bool Shows(const Texture& t, const Color& c) {
    const Image& image = t.pixels();
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
      const uint8_t* p = &image.rgba[i];
      // The tolerance allows five steps of 255: for 1.0, a byte of 250 (0.980) passes and 249
      // (0.976) does not.
      const auto near = [](uint8_t v, float f) { return std::abs(v / 255.0f - f) < 0.02f; };
      if (p[3] == 255 && near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b)) return true;
    }
    return false;
  }
};

TEST_F(TextMeshTest, TheSameTextShownTheSameWaySharesOnePictureAndAnyChangeMakesItsOwn) {
  TextMesh* a = Label("$120");
  TextMesh* b = Label("$120");
  ASSERT_NE(Picture(a), nullptr);
  EXPECT_EQ(Picture(a), Picture(b));
  EXPECT_EQ(a->size(), b->size());

  TextMesh* longer = Label("$1200");
  EXPECT_NE(Picture(longer), Picture(a));
  EXPECT_GT(longer->size().x, a->size().x);

  // Both labels hold one picture here, so recolouring b has to give b another and leave a's pixels
  // white.
  b->SetColor(Color(1, 0, 0, 1));
  b->Rebuild();
  ASSERT_NE(Picture(b), Picture(a));
  EXPECT_TRUE(Shows(*Picture(b), Color(1, 0, 0, 1)));
  EXPECT_FALSE(Shows(*Picture(b), Color::White()));
  EXPECT_TRUE(Shows(*Picture(a), Color::White()));
  EXPECT_EQ(Picture(Label("$120")), Picture(a)) << "the white one is still kept";
}

TEST_F(TextMeshTest, APictureIsPaintedWhenFirstReadAtTheSizeItsMeshWasMadeFor) {
  TextMesh* label = Label("Hire");
  const Texture* picture = Picture(label);
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->painted()) << "nothing has drawn the text yet";
  const Image& image = picture->pixels();
  EXPECT_TRUE(picture->painted());
  ASSERT_FALSE(image.empty());
  // The mesh is the picture's size at 0.5 m per em rasterised at 64 pixels (the defaults).
  constexpr float metresPerPixel = 0.5f / 64.0f;
  EXPECT_NEAR(label->size().x, image.width * metresPerPixel, 1e-5f);
  EXPECT_NEAR(label->size().y, image.height * metresPerPixel, 1e-5f);
  EXPECT_TRUE(Shows(*picture, Color::White()));
  // Letters leave a clear border: the first and last columns hold nothing.
  for (int y = 0; y < image.height; ++y) {
    // Offset 3 is the alpha byte. In a picture 10 pixels wide, row 0 is read at bytes 3 and 39,
    // its first and last pixels.
    EXPECT_EQ(image.rgba[static_cast<size_t>(y * image.width * 4 + 3)], 0);
    EXPECT_EQ(image.rgba[static_cast<size_t>(((y + 1) * image.width - 1) * 4 + 3)], 0);
  }
}

}  // namespace
