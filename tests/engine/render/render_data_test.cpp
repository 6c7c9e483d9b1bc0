// The render components read from scene files, and bad values are reported where they are.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/JsonFields.h"
#include "engine/data/SceneBuilder.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Runs scene text through the real parser and scene builder, so the tests see the fields as a
// scene file sets them.
class RenderDataTest : public testing_support::EngineTest {
 protected:
  // Returns the builder's errors instead of checking them, because one test expects none and the
  // other needs some. The scene is handed back to the World on both paths.
  std::vector<DataError> Build(const std::string& text) {
    ParsedDocument parsed;
    // No such file is written. The name just labels the document and the scene.
    parsed.file = "scenes/look.json";
    std::string error;
    // EXPECT rather than ASSERT: gtest's fatal checks cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(ParseJsonText(text, parsed.doc, error)) << error;
    auto scene = World::Get().NewScene("Look", 3, parsed.file);
    std::vector<DataError> errors;
    // A scene that failed to build is discarded, so it never becomes the loaded one.
    if (BuildScene(parsed, *scene, errors)) World::Get().LoadScene(std::move(scene));
    else World::Get().DiscardScene(std::move(scene));
    return errors;
  }
};

TEST_F(RenderDataTest, CameraLightRendererAndEffectFromAScene) {
  const auto errors = Build(R"({"name": "Look", "objects": [
    {"name": "Cam", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor", "backgroundColor": "#203040", "depth": 2}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 0.8, "shadows": "Hard"}]},
    {"name": "Desk", "components": [{"type": "MeshRenderer", "mesh": "mesh:roundedBox", "castShadows": false}]},
    {"name": "Coins", "components": [{"type": "ParticleSystem", "playOnAwake": false, "shape": "Hemisphere",
      "bursts": [{"time": 0, "count": 12}],
      "colorOverLifetime": {"keys": [{"time": 0, "color": "#FFD700"}, {"time": 1, "color": "#FFD70000"}]}}]}
  ]})");
  // Fatal, because after a failed build the objects looked up below would not exist.
  ASSERT_TRUE(errors.empty()) << JoinErrors(errors);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40.0f);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->backgroundColor, Color::FromHex(0x203040));
  ASSERT_NE(Light::sun(), nullptr);
  EXPECT_EQ(Light::sun()->shadows, LightShadows::Hard);
  // Find and GetComponent are used without a null check, relying on the assertion above that the
  // scene was built.
  auto* desk = GameObject::Find("Desk")->GetComponent<MeshRenderer>();
  ASSERT_NE(desk->mesh(), nullptr);
  EXPECT_FALSE(desk->castShadows);
  auto* coins = GameObject::Find("Coins")->GetComponent<ParticleSystem>();
  EXPECT_FALSE(coins->isPlaying());
  ASSERT_EQ(coins->bursts.size(), 1u);
  // The last key is "#FFD70000": the fourth pair of digits is the alpha, so the colour ends fully
  // transparent.
  EXPECT_EQ(coins->colorOverLifetime.Evaluate(1.0f).a, 0.0f);
}

TEST_F(RenderDataTest, AnUnknownMeshOrEnumIsReportedWithItsPlace) {
  // Two objects with one fault each. Both must show up after a single build, so the builder has to
  // carry on past the first.
  const auto errors = Build(R"({"name": "Look", "objects": [
    {"name": "Desk", "components": [{"type": "MeshRenderer", "mesh": "mesh:tabel"}]},
    {"name": "Cam", "components": [{"type": "Camera", "clearFlags": "Sky"}]}
  ]})");
  const std::string all = JoinErrors(errors);
  EXPECT_NE(all.find("no mesh named 'tabel'"), std::string::npos) << all;
  // The object's name tells the author where to look, since a mesh name may occur many times in a
  // scene.
  EXPECT_NE(all.find("Desk"), std::string::npos) << all;
  EXPECT_NE(all.find("clearFlags"), std::string::npos) << all;
}

}  // namespace
