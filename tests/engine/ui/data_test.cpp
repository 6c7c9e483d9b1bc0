/*
 * Builds UI trees from JSON text, copies a widget tree at run time and checks the built-in
 * pictures. Build takes the text through parsing and BuildScene into a new scene, which is loaded
 * when the build succeeds and discarded when it fails, and hands the errors back to the test. A
 * test then ticks so that layout is up to date before it reads rectangles. The fixture's screen is
 * as high as the canvas reference, so one canvas unit is one pixel in the positions checked here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/JsonFields.h"
#include "engine/data/SceneBuilder.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/SpriteArt.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The UI image, not the pixel buffer of the same name.
using engine::ui::Image;

class UiDataTest : public ui_test::UiTest {
 protected:
  // Returns the errors from BuildScene; an empty list is what a test expects of good data. A parse
  // failure does not return early: it is added to parsed.errors and goes on to BuildScene with the
  // rest of the document.
  std::vector<DataError> Build(const std::string& text) {
    ParsedDocument parsed;
    parsed.file = "scenes/ui.json";
    std::string error;
    if (!ParseJsonText(text, parsed.doc, error)) parsed.errors.push_back(DataError{parsed.file, "", "", "", error});
    auto scene = World::Get().NewScene("Ui", 7, parsed.file);
    std::vector<DataError> errors;
    // The scene is moved out on both branches, so it must not be touched after this point. Only a
    // scene that was built successfully becomes part of the world.
    if (BuildScene(parsed, *scene, errors)) World::Get().LoadScene(std::move(scene));
    else World::Get().DiscardScene(std::move(scene));
    return errors;
  }
};

// The row in Coins needs 90 + 12 + 150 = 252 of its 260 units, so both children fit at their own
// sizes. Several tests' worth of field kinds are covered: vectors, enums by name, colours, sprites
// and flags.
const char* PANEL = R"({"name": "Ui", "objects": [
  {"name": "Canvas", "transformType": "RectTransform",
   "components": [{"type": "Canvas", "sortingOrder": 3, "matchWidthOrHeight": 1}],
   "children": [
     {"name": "Coins", "transformType": "RectTransform",
      "transform": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                    "anchoredPosition": [-40, -40], "sizeDelta": [260, 90]},
      "components": [{"type": "HorizontalLayoutGroup", "spacing": 12, "childForceExpandWidth": false}],
      "children": [
        {"name": "Icon", "transformType": "RectTransform", "transform": {"sizeDelta": [90, 90]},
         "components": [{"type": "Image", "sprite": "sprite:coin", "preserveAspect": true}]},
        {"name": "Value", "transformType": "RectTransform", "transform": {"sizeDelta": [150, 90]},
         "components": [{"type": "Text", "text": "1250", "fontSize": 56, "bold": true,
                         "alignment": "MiddleLeft", "color": "#FFFFFF"}]}]},
     {"name": "Play", "transformType": "RectTransform",
      "transform": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 300],
                    "sizeDelta": [600, 180]},
      "components": [{"type": "Image", "sprite": "sprite:button", "imageType": "Sliced", "color": "#4CD964"},
                     {"type": "Button", "pressedScale": 0.9}]}]}]})";

TEST_F(UiDataTest, APanelLoadsFromADataFile) {
  const auto errors = Build(PANEL);
  ASSERT_TRUE(errors.empty()) << JoinErrors(errors);
  Tick();
  GameObject* coins = GameObject::Find("Coins");
  ASSERT_NE(coins, nullptr);
  auto* rt = dynamic_cast<RectTransform*>(coins->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchoredPosition(), Vec2(-40, -40));
  const Rect r = rt->worldRect();
  // Anchor and pivot are both the top-right corner, so the offset of -40 puts the right edge at
  // 1080 - 40 = 1040 whatever the width of the element.
  EXPECT_NEAR(r.x + r.width, 1080 - 40.0f, 0.01f);
  auto* icon = GameObject::Find("Icon")->GetComponent<Image>();
  ASSERT_NE(icon->sprite(), nullptr);
  EXPECT_EQ(icon->sprite()->assetPath(), "sprite:coin");
  auto* value = GameObject::Find("Value")->GetComponent<Text>();
  EXPECT_EQ(value->text(), "1250");
  EXPECT_TRUE(value->bold());
  EXPECT_EQ(value->alignment(), TextAnchor::MiddleLeft);
  // The layout group placed the value after the icon.
  EXPECT_NEAR(dynamic_cast<RectTransform*>(value->transform())->worldRect().x,
              dynamic_cast<RectTransform*>(icon->transform())->worldRect().x + 90 + 12, 0.01f);
  EXPECT_FLOAT_EQ(GameObject::Find("Play")->GetComponent<Button>()->pressedScale, 0.9f);
  EXPECT_EQ(GameObject::Find("Play")->GetComponent<Image>()->type(), ImageType::Sliced);
}

TEST_F(UiDataTest, BadUiFieldsAreReportedWithTheirPlace) {
  // One element with three separate mistakes: text where pivot needs a vector, a sprite that does
  // not exist and an unknown fill method. All three must come out of a single build, so the
  // builder has to carry on after the first one.
  const auto errors = Build(R"({"name": "Ui", "objects": [
    {"name": "Canvas", "transformType": "RectTransform", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "transformType": "RectTransform", "transform": {"pivot": "middle"},
       "components": [{"type": "Image", "sprite": "sprite:no_such_picture", "fillMethod": "Spiral"}]}]}]})");
  ASSERT_GE(errors.size(), 3u);
  // Searching the joined text keeps the checks independent of the order of the errors and of which
  // entry holds which word.
  const std::string all = JoinErrors(errors);
  EXPECT_NE(all.find("Canvas/Bar"), std::string::npos) << all;
  EXPECT_NE(all.find("pivot"), std::string::npos) << all;
  EXPECT_NE(all.find("no_such_picture"), std::string::npos) << all;
  EXPECT_NE(all.find("Spiral"), std::string::npos) << all;
}

TEST_F(UiDataTest, InstantiateCopiesTheRectAndTheWidgets) {
  Canvas* canvas = MakeCanvas();
  auto* rt = MakeRect("Cell", canvas->transform(), {220, 260});
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  rt->SetAnchoredPosition({30, -50});
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite("sprite:slot");
  image->SetType(ImageType::Sliced);
  auto* label = MakeRect("Price", rt, {200, 60}, {0, -90});
  label->gameObject()->AddComponent<Text>()->SetText("500");
  Tick();
  // The copy goes under the same parent as the source. With equal anchors, pivot, offset and size,
  // its world rectangle must then equal the source's exactly, which the checks below rely on.
  GameObject* copy = Instantiate(*rt->gameObject(), canvas->transform());
  Tick();
  auto* crt = dynamic_cast<RectTransform*>(copy->transform());
  // A copy made with a plain Transform would fail here, before any rectangle is read.
  ASSERT_NE(crt, nullptr);
  EXPECT_EQ(crt->anchorMin(), Vec2(0, 1));
  EXPECT_EQ(crt->pivot(), Vec2(0, 1));
  EXPECT_EQ(crt->anchoredPosition(), Vec2(30, -50));
  EXPECT_EQ(crt->worldRect(), rt->worldRect());
  EXPECT_EQ(copy->GetComponent<Image>()->type(), ImageType::Sliced);
  // Compares pointers: source and copy refer to the same sprite object, not to two equal ones.
  EXPECT_EQ(copy->GetComponent<Image>()->sprite(), image->sprite());
  auto* copiedLabel = copy->transform()->Find("Price");
  ASSERT_NE(copiedLabel, nullptr);
  EXPECT_EQ(copiedLabel->gameObject()->GetComponent<Text>()->text(), "500");
  EXPECT_EQ(dynamic_cast<RectTransform*>(copiedLabel)->worldRect(), label->worldRect());
}

TEST_F(UiDataTest, EveryBuiltInPictureLoadsWithVisiblePixels) {
  for (const std::string& name : SpriteLibrary::builtInNames()) {
    auto sprite = SpriteLibrary::Get(name);
    ASSERT_TRUE(sprite) << name;
    ASSERT_TRUE(sprite->texture) << name;
    // Draws the picture again on its own, so its pixels can be read without going through the
    // sprite's texture. The qualified name picks the pixel buffer over the UI widget.
    const engine::Image img = DrawBuiltInSprite(name);
    // The drawing of "white" is 2 pixels wider than its sprite's rectangle; the other pictures
    // match theirs.
    EXPECT_EQ(img.width, static_cast<int>(sprite->rect.width) + (name == "white" ? 2 : 0)) << name;
    int opaque = 0, clearEdge = 0, edge = 0;
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        // Alpha is the fourth byte of each RGBA pixel. In a picture 10 wide, the pixel at x = 2, y
        // = 1 has its alpha at (10 + 2) * 4 + 3 = 51.
        const uint8_t a = img.rgba[static_cast<size_t>((y * img.width + x) * 4 + 3)];
        opaque += a > 100;
        if (x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1) {
          ++edge;
          clearEdge += a < 8;
        }
      }
    }
    // More than a tenth of the pixels must be clearly visible, or a hundredth for the three faint
    // or thin pictures. For 64x64 that means over 409 or over 40.
    EXPECT_GT(opaque, img.width * img.height / (name == "glow" || name == "rays" || name == "spinner" ? 100 : 10)) << name;
    // Pictures keep (nearly) clear of their edges, where filtering blends in the neighbours;
    // stretchable ones may reach them.
    const bool fills = name == "white" || sprite->hasBorder();
    if (!fills) {
      // A 64x64 picture has 252 edge pixels, so at least 227 of them must be almost transparent.
      EXPECT_GT(clearEdge, edge * 9 / 10) << name;
    }
  }
  // Sliced pictures carry their border.
  EXPECT_TRUE(SpriteLibrary::Get("button")->hasBorder());
  EXPECT_TRUE(SpriteLibrary::Get("panel")->hasBorder());
  EXPECT_FALSE(SpriteLibrary::Get("coin")->hasBorder());
  // They all share one texture: the UI draws them in one batch.
  EXPECT_EQ(SpriteLibrary::Get("coin")->texture, SpriteLibrary::Get("bucks")->texture);
}

TEST_F(UiDataTest, UnknownOrUnsafePictureNamesAreRefused) {
  // Must exist before the lookups, so that it catches what they log. Both names give an empty
  // result, and the log has to show the unknown name as well as the complaint about an invalid
  // one.
  testing_support::LogCapture log;
  EXPECT_FALSE(SpriteLibrary::Get("no_such_picture"));
  EXPECT_FALSE(SpriteLibrary::Get("../../etc/passwd"));
  EXPECT_TRUE(log.Contains("no_such_picture"));
  EXPECT_TRUE(log.Contains("not a valid picture name"));
}

}  // namespace
