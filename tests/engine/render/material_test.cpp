/*
 * Checks material properties, their shader defaults and the loading of materials from JSON. A
 * value set on the material wins over the shader's default, and a name known to neither reads as
 * zero. The loading tests write a real file and go through the asset database, so the reported
 * errors are those a data author would see. The last test registers a shader of its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class MaterialTest : public testing_support::EngineTest {
 protected:
  // Returns null when loading fails or when the asset is not a Material. Errors name
  // "materials/m.json", the asset name passed in, not the path on disk.
  std::shared_ptr<Material> LoadText(const std::string& text, std::vector<DataError>& errors) {
    const std::string path = dataDir() + "/m.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(path) << text;
    return std::dynamic_pointer_cast<Material>(AssetDatabase::LoadJsonFile(path, "materials/m.json", errors));
  }
};

TEST_F(MaterialTest, NamedPropertiesFallBackToTheShadersDefaults) {
  Material m("Particles/Additive");
  EXPECT_EQ(m.GetColor("_TintColor"), Color::White());
  EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 1.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Additive"), 1.0f) << "this shader's own default";
  EXPECT_FLOAT_EQ(m.GetFloat("_Length"), 0.0f) << "unknown to the shader: zero";
  EXPECT_FALSE(m.HasProperty("_Length"));
  const uint64_t v = m.version();
  // Setting a name the shader does not know adds it to this material, and HasProperty then turns
  // true.
  m.SetFloat("_Length", 2.5f);
  m.SetColor("_TintColor", Color(1, 0.5f, 0, 1));
  EXPECT_GT(m.version(), v);
  EXPECT_TRUE(m.HasProperty("_Length"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Length"), 2.5f);
  EXPECT_EQ(m.GetColor("_TintColor"), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(m.renderQueue(), RENDER_QUEUE_TRANSPARENT);
  m.SetRenderQueue(3100);
  EXPECT_EQ(m.renderQueue(), 3100);

  // Capturing must start before the constructor runs, since that is what logs the unknown shader.
  testing_support::LogCapture log;
  Material bad("NoSuchShader");
  EXPECT_EQ(bad.shaderName(), "Lit");
  EXPECT_TRUE(log.Contains("NoSuchShader"));
}

TEST_F(MaterialTest, DataFilesLoadAndBadOnesSayWhatIsWrong) {
  std::vector<DataError> errors;
  auto m = LoadText(R"({"type": "Material", "shader": "Lit/Transparent",
      "colors": [{"name": "_Color", "value": "#FF8000"}], "floats": [{"name": "_Alpha", "value": 0.5}]})",
                    errors);
  ASSERT_NE(m, nullptr) << JoinErrors(errors);
  EXPECT_EQ(m->color(), Color::FromHex(0xFF8000));
  EXPECT_FLOAT_EQ(m->GetFloat("_Alpha"), 0.5f);
  EXPECT_EQ(m->shader().blend, BlendMode::Alpha);

  // The vector is reused, so it is emptied to leave just the second load's errors.
  errors.clear();
  // Two faults in one file, an unknown shader and a float without a name. Both must be reported,
  // so loading may not stop at the first.
  EXPECT_EQ(LoadText(R"({"type": "Material", "shader": "Shiny", "floats": [{"value": 1}]})", errors), nullptr);
  const std::string all = JoinErrors(errors);
  EXPECT_NE(all.find("unknown shader 'Shiny'"), std::string::npos) << all;
  EXPECT_NE(all.find("Unlit"), std::string::npos) << "the known shaders are listed: " << all;
  EXPECT_NE(all.find("floats[0].name"), std::string::npos) << all;
  EXPECT_NE(all.find("materials/m.json"), std::string::npos) << all;
}

TEST_F(MaterialTest, ACustomShaderReadsAnyProperty) {
  ShaderDesc d = *ShaderLibrary::Find("Unlit");
  d.name = "Test/Gauge";
  d.defaults.push_back({"_Length", ShaderPropertyDefault::Type::Float, {}, 0.25f});
  ShaderLibrary::Register(d);
  Material m("Test/Gauge");
  EXPECT_FLOAT_EQ(m.GetFloat("_Length"), 0.25f);
  // The copied description still held Unlit's index, so a different one shows that Register
  // assigned its own.
  EXPECT_NE(m.shader().index, ShaderLibrary::Find("Unlit")->index);
}

}  // namespace
