#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/render/Image.h"
#include "game/prefabs/BossFaceArt.h"
#include "tests/support/EngineFixture.h"

namespace {

class BossFaceArtTest : public testing_support::EngineTest {};

// Loading a face (as building a boss room does) paints nothing; the picture is made when it
// is first read, once, and every face is a picture of its own.
TEST_F(BossFaceArtTest, FacesArePaintedWhenFirstReadAndEachIsItsOwn) {
  std::vector<std::shared_ptr<engine::Texture>> faces;
  for (const std::string& name : game::boss_art::FaceNames()) {
    auto t = engine::AssetDatabase::Load<engine::Texture>(game::boss_art::FacePath(name));
    ASSERT_NE(t, nullptr) << name;
    EXPECT_FALSE(t->painted()) << name;
    faces.push_back(t);
  }
  ASSERT_GE(faces.size(), 8u);
  std::set<std::vector<uint8_t>> pictures;
  for (const auto& t : faces) {
    const engine::Image& image = t->pixels();
    EXPECT_TRUE(t->painted());
    EXPECT_EQ(image.width, 128);
    EXPECT_EQ(image.height, 128);
    ASSERT_EQ(image.rgba.size(), 128u * 128u * 4u);
    int opaque = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4) opaque += image.rgba[i] > 200 ? 1 : 0;
    EXPECT_GT(opaque, 200) << t->assetPath();
    const std::vector<uint8_t> first = image.rgba;
    EXPECT_EQ(t->pixels().rgba, first) << "painted again, differently";
    pictures.insert(first);
  }
  EXPECT_EQ(pictures.size(), faces.size());
}

TEST_F(BossFaceArtTest, AnUnknownFaceIsRefused) {
  std::string error;
  EXPECT_EQ(engine::AssetDatabase::Load(game::boss_art::FacePath("no-such-face"), error), nullptr);
  EXPECT_NE(error.find("no-such-face"), std::string::npos);
}

}  // namespace
