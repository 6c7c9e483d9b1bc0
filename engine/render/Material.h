#pragma once
// Surface description: a shader plus named colour, float and texture properties.
// Materials are shared by the renderers that use them; MeshRenderer::material() makes a
// private copy when one object needs its own values (a hit flash on one enemy).
//
// Data file (content/materials/*.json):
//   {"type": "Material", "shader": "Lit",
//    "colors": [{"name": "_Color", "value": "#FFB23F"}],
//    "floats": [{"name": "_Alpha", "value": 1}],
//    "textures": [{"name": "_MainTex", "texture": "images/stripes.json"}]}

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/render/Image.h"
#include "engine/render/Shader.h"

namespace engine {

// Hashed property name; compute once and keep it for per-frame calls.
using PropertyId = uint32_t;
constexpr PropertyId PropertyToID(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

struct MaterialProperty {
  PropertyId id = 0;
  std::string name;
  ShaderPropertyDefault::Type type = ShaderPropertyDefault::Type::Float;
  Color color{1, 1, 1, 1};
  float value = 0.0f;
  std::shared_ptr<Texture> texture;
};

class Material : public AssetBase {
  PLIMSETT_ASSET(Material)

 public:
  Material();
  explicit Material(const std::string& shaderName);
  // A material of `shaderName` with "_Color" set.
  static std::shared_ptr<Material> Create(const std::string& shaderName, const Color& color);

  const std::string& shaderName() const { return _shaderName; }
  // Unknown names fall back to "Lit" with an error in the log.
  void SetShader(const std::string& shaderName);
  const ShaderDesc& shader() const;

  void SetColor(std::string_view name, const Color& color);
  void SetFloat(std::string_view name, float value);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  // Values fall back to the shader's default, then to white / 0 / none.
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  const Texture* GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;
  const MaterialProperty* FindProperty(PropertyId id) const;

  // "_Color", the main colour.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& color) { SetColor("_Color", color); }

  // The shader's queue unless set (>= 0) here.
  int renderQueue() const;
  void SetRenderQueue(int queue) { _renderQueue = queue; }

  const std::vector<MaterialProperty>& properties() const { return _properties; }
  // Unique per material object: renderers sort and cache by it.
  uint32_t serial() const { return _serial; }
  // Grows with every property change.
  uint64_t version() const { return _version; }

  std::shared_ptr<Material> Clone() const;

  void VisitFields(FieldVisitor& v) override;
  void OnLoaded(const DataContext& context) override;

 private:
  MaterialProperty& Slot(std::string_view name, ShaderPropertyDefault::Type type);
  const MaterialProperty* Find(std::string_view name) const { return FindProperty(PropertyToID(name)); }

  struct ColorEntry {
    std::string name;
    Color value;
    void VisitFields(FieldVisitor& v);
  };
  struct FloatEntry {
    std::string name;
    float value = 0.0f;
    void VisitFields(FieldVisitor& v);
  };
  struct TextureEntry {
    std::string name;
    AssetRef<Texture> texture;
    void VisitFields(FieldVisitor& v);
  };

  std::string _shaderName = "Lit";
  mutable const ShaderDesc* _shader = nullptr;
  mutable uint64_t _shaderRevision = 0;
  int _renderQueue = -1;
  std::vector<MaterialProperty> _properties;
  uint32_t _serial;
  uint64_t _version = 1;
  // Data-file form of the properties.
  std::vector<ColorEntry> _colorEntries;
  std::vector<FloatEntry> _floatEntries;
  std::vector<TextureEntry> _textureEntries;
};

}  // namespace engine
