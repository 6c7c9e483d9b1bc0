#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class TextTest : public ui_test::UiTest {
 protected:
  Text* MakeText(const std::string& s, Vec2 size = {600, 200}) {
    if (!_canvas) _canvas = MakeCanvas();
    auto* rt = MakeRect("Label", _canvas->transform(), size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(s);
    return t;
  }
  static Rect Bounds(const UiMesh& m) {
    Vec2 mn(1e9f), mx(-1e9f);
    for (const auto& v : m.vertices) mn = glm::min(mn, v.position), mx = glm::max(mx, v.position);
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
  }
  Canvas* _canvas = nullptr;
};

TEST_F(TextTest, FontsLoad) {
  ASSERT_NE(Font::Regular(), nullptr);
  ASSERT_NE(Font::Bold(), nullptr);
  EXPECT_NE(Font::Regular(), Font::Bold());
  EXPECT_GT(Font::Regular()->Ascent(40), 30.0f);
}

TEST_F(TextTest, NumbersChangingEveryFrameDoNotRebakeTheAtlas) {
  Text* counter = MakeText("0");
  counter->SetFontSize(64);
  counter->SetText("0123456789");
  Tick();
  FontAtlas& atlas = FontAtlas::Current();
  const uint64_t version = atlas.texture()->version;
  const uint64_t generation = atlas.generation();
  const size_t glyphs = atlas.glyphCount();
  for (int frame = 0; frame < 200; ++frame) {
    counter->SetText(std::to_string(frame * 7919 % 100000));
    Tick();
  }
  EXPECT_EQ(atlas.texture()->version, version);
  EXPECT_EQ(atlas.generation(), generation);
  EXPECT_EQ(atlas.glyphCount(), glyphs);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheSizeTheyAppearOnScreen) {
  Text* t = MakeText("H");
  t->SetFontSize(100);
  SetScreen(540, 960);  // canvas scale 0.5
  Tick();
  const UiMesh& mesh = t->GetMesh(0.5f);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  // The quad is as tall in canvas units as the glyph at 100 units, built from a 50 px bitmap.
  const float quadHeight = mesh.vertices[2].position.y - mesh.vertices[0].position.y;
  const float uvHeight = (mesh.vertices[0].uv.y - mesh.vertices[2].uv.y) * FontAtlas::Current().texture()->image.height;
  EXPECT_NEAR(quadHeight * 0.5f, uvHeight, 1.01f);
  EXPECT_NEAR(quadHeight, 100.0f * 0.73f, 6.0f);  // cap height of DejaVu Sans is ~0.73 em
}

TEST_F(TextTest, ColourTagsColourTheirPartAndAreNotDrawn) {
  Text* t = MakeText("Get <color=#FF0000>100</color> coins");
  t->SetColor(Color(0, 0, 1, 1));
  const UiMesh& mesh = t->GetMesh(1.0f);
  // G e t 1 0 0 c o i n s: eleven glyphs, no quads for tags or spaces.
  ASSERT_EQ(mesh.vertices.size(), 11u * 4u);
  EXPECT_EQ(mesh.vertices[3 * 4].color, Color(1, 0, 0, 1));  // the first "1"
  EXPECT_EQ(mesh.vertices[0].color, Color(0, 0, 1, 1));      // untagged text keeps the text colour
  EXPECT_EQ(t->vertexColorMultiplier(), Color(1, 1, 1, 1));

  t->SetRichText(false);
  EXPECT_GT(t->GetMesh(1.0f).vertices.size(), 11u * 4u);  // tags drawn as written
}

TEST_F(TextTest, ParserToleratesBrokenTagsAndBadUtf8) {
  const auto chars = ParseText("a<color=nope>b</color><b>c</b><i>d\xff", true);
  std::u32string got;
  for (const auto& c : chars) got += static_cast<char32_t>(c.codepoint);
  EXPECT_EQ(got, U"a<color=nope>b</color>c<i>d\uFFFD");
  EXPECT_TRUE(chars[got.rfind(U'c')].bold);
  EXPECT_FALSE(chars[0].bold);
}

TEST_F(TextTest, WrapsAtSpacesAndAlignsLines) {
  Text* t = MakeText("one two three four five six seven", {300, 600});
  t->SetFontSize(40);
  t->SetAlignment(TextAnchor::UpperCenter);
  const UiMesh& mesh = t->GetMesh(1.0f);
  const Rect b = Bounds(mesh);
  EXPECT_LE(b.width, 300.0f + 0.5f);
  EXPECT_GT(b.height, 40.0f * 2.5f);  // several lines
  EXPECT_NEAR(b.x + b.width * 0.5f, 0.0f, 30.0f);  // centred about the pivot
  EXPECT_NEAR(b.y + b.height, 300.0f, 14.0f);      // starts at the top

  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_GT(Bounds(t->GetMesh(1.0f)).width, 300.0f);
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
  struct Case {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2}};
  for (const Case& c : cases) {
    Text* t = MakeText("Hi", {400, 300});
    t->SetAlignment(c.anchor);
    const Rect b = Bounds(t->GetMesh(1.0f));
    const float expectX[3] = {-200.0f, -b.width * 0.5f, 200.0f - b.width};
    EXPECT_NEAR(b.x, expectX[c.column], 8.0f) << static_cast<int>(c.anchor);
    const float cy = b.y + b.height * 0.5f;
    const float expectCy[3] = {150.0f - b.height * 0.5f, 0.0f, -150.0f + b.height * 0.5f};
    EXPECT_NEAR(cy, expectCy[c.row], 12.0f) << static_cast<int>(c.anchor);
    Destroy(t->gameObject());
  }
}

TEST_F(TextTest, BestFitShrinksLongTextIntoItsBox) {
  Text* t = MakeText("A rather long line of text for a small box", {300, 60});
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextRange(10, 80);
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  const Rect b = Bounds(t->GetMesh(1.0f));
  EXPECT_LT(t->cachedFontSize(), 40);
  EXPECT_GE(t->cachedFontSize(), 10);
  EXPECT_LE(b.width, 300.0f + 1.0f);

  t->SetText("Hi");
  t->GetMesh(1.0f);
  EXPECT_GT(t->cachedFontSize(), 40);  // short text grows up to what fits (60 units high)
  EXPECT_LE(t->cachedFontSize(), 60);
}

TEST_F(TextTest, TruncateDropsLinesThatDoNotFit) {
  Text* t = MakeText("line one\nline two\nline three", {600, 100});
  t->SetFontSize(40);
  t->SetVerticalOverflow(VerticalWrapMode::Truncate);
  const size_t truncated = t->GetMesh(1.0f).vertices.size();
  t->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_LT(truncated, t->GetMesh(1.0f).vertices.size());
  EXPECT_GT(truncated, 0u);
}

TEST_F(TextTest, AtlasGrowsAndKeepsGlyphsValid) {
  FontAtlas atlas;
  const Font& font = *Font::Regular();
  const int width0 = atlas.texture()->image.width;
  GlyphImage first = atlas.Glyph(font, 120, font.GlyphIndex('A'));
  // Enough large glyphs to overflow the first texture.
  for (uint32_t cp = 'A'; cp <= 'z'; ++cp) atlas.Glyph(font, 120, font.GlyphIndex(cp));
  for (uint32_t cp = 0x410; cp < 0x450; ++cp) atlas.Glyph(font, 120, font.GlyphIndex(cp));  // Cyrillic
  const engine::Image& img = atlas.texture()->image;
  EXPECT_GT(img.width * img.height, width0 * width0);
  // The first glyph's pixels are still where its rectangle says.
  GlyphImage again = atlas.Glyph(font, 120, font.GlyphIndex('A'));
  EXPECT_EQ(again.atlasRect, first.atlasRect);
  int covered = 0;
  for (int y = 0; y < static_cast<int>(again.size.y); ++y)
    for (int x = 0; x < static_cast<int>(again.size.x); ++x)
      covered += img.rgba[static_cast<size_t>(((static_cast<int>(again.atlasRect.y) + y) * img.width +
                                                static_cast<int>(again.atlasRect.x) + x) * 4 + 3)] > 128;
  EXPECT_GT(covered, 100);
}

// A text's mesh holds texture coordinates normalised to the atlas it was built against. When
// a text later in the frame grows the atlas (the coordinates of every glyph change) or fills it
// so that it is cleared and refilled (glyphs move, and others take their place), what the frame
// draws must still sample each glyph where it now is.
class AtlasChangeTest : public TextTest {
 protected:
  static std::string Letters() {
    std::string s;
    for (char c = 'A'; c <= 'Z'; ++c) s += c;
    for (char c = 'a'; c <= 'z'; ++c) s += c;
    return s;
  }
  Text* Label(Canvas* canvas, const std::string& name, Vec2 position, int size) {
    auto* rt = MakeRect(name, canvas->transform(), {900, 160}, position);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return t;
  }
  // The quads of `t` in `list` from quad `first` (one per character: no spaces) each sample
  // exactly their glyph's rectangle in the atlas as it is now. Returns the quad after them.
  static size_t ExpectDrawsItsGlyphs(const UiDrawList& list, size_t first, const Text& t) {
    const Font& font = *Font::Get(t.bold());
    FontAtlas& atlas = FontAtlas::Current();
    const size_t glyphsBefore = atlas.glyphCount();
    const float w = static_cast<float>(atlas.texture()->image.width);
    const float h = static_cast<float>(atlas.texture()->image.height);
    size_t quad = first;
    for (char c : t.text()) {
      if ((quad + 1) * 4 > list.vertices.size()) {
        ADD_FAILURE() << "the list ends before '" << c << "' of \"" << t.text() << "\"";
        return quad;
      }
      const GlyphImage g = atlas.Glyph(font, t.fontSize(), font.GlyphIndex(static_cast<uint32_t>(c)));  // canvas scale 1
      const Vec2 uvMin = list.vertices[quad * 4].uv, uvMax = list.vertices[quad * 4 + 2].uv;
      const Rect sampled{uvMin.x * w, uvMax.y * h, (uvMax.x - uvMin.x) * w, (uvMin.y - uvMax.y) * h};
      const Rect& want = g.atlasRect;
      EXPECT_TRUE(std::abs(sampled.x - want.x) < 0.05f && std::abs(sampled.y - want.y) < 0.05f &&
                  std::abs(sampled.width - want.width) < 0.05f && std::abs(sampled.height - want.height) < 0.05f)
          << "'" << c << "' of \"" << t.text() << "\" samples (" << sampled.x << ", " << sampled.y << ", " << sampled.width
          << ", " << sampled.height << ") of the " << w << "x" << h << " atlas; its glyph is at (" << want.x << ", "
          << want.y << ", " << want.width << ", " << want.height << ")";
      ++quad;
    }
    EXPECT_EQ(atlas.glyphCount(), glyphsBefore) << "a glyph drawn this frame is missing from the atlas";
    return quad;
  }
};

TEST_F(AtlasChangeTest, TextsDrawnInTheFrameTheAtlasChangesSampleTheirGlyphs) {
  struct Case {
    const char* name;
    bool otherCanvas;  // the text that changes the atlas is on a canvas drawn later
    bool refill;       // the atlas is nearly full beforehand, so it is cleared and refilled
  };
  const Case cases[] = {
      {"grown by a later text of the same canvas", false, false},
      {"grown by a text of a canvas drawn later", true, false},
      {"cleared and refilled by a later text", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartEngine();
    SetScreen(1080, 1920);
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Canvas* popup = c.otherCanvas ? MakeCanvas("Popup", 1) : canvas;
    Text* percent = Label(canvas, "Percent", {0, 600}, 80);
    percent->SetText("50%");
    Text* filler = Label(canvas, "Filler", {0, 0}, 400);
    Text* newcomer = Label(popup, "Newcomer", {0, -600}, c.refill ? 500 : 120);
    if (c.refill) {
      // Large glyphs that stay in the atlas after their text is gone.
      filler->SetText(Letters());
      Tick();
      filler->SetText("");
    }
    Tick();
    FontAtlas& atlas = FontAtlas::Current();
    const uint64_t generation = atlas.generation();
    testing_support::LogCapture warnings(1);

    newcomer->SetText(Letters());
    Tick();
    ASSERT_NE(atlas.generation(), generation) << "the case did not change the atlas";
    ASSERT_EQ(warnings.Contains("font atlas full"), c.refill);

    const auto& lists = UiSystem::Current()->lastDrawLists();
    ASSERT_EQ(lists.size(), c.otherCanvas ? 2u : 1u);
    const size_t next = ExpectDrawsItsGlyphs(*lists[0], 0, *percent);
    ExpectDrawsItsGlyphs(*lists.back(), c.otherCanvas ? 0 : next, *newcomer);
  }
}

}  // namespace
