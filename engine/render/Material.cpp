/*
 * Holds a shader name plus a list of named colours, floats and textures that override the shader's
 * defaults. Setters go through Slot and raise the version; getters look in the material first,
 * then in the shader's defaults. The shader is stored by name and resolved when asked for. For
 * saving and loading, VisitFields copies the properties into typed lists, and OnLoaded must run
 * after a load to turn those lists back into properties.
 */
#include "engine/render/Material.h"

#include <atomic>

#include "engine/data/Fields.h"
#include "engine/log/Log.h"

namespace engine {

PLIMSETT_REGISTER_ASSET(Material)

namespace {
// Atomic, so materials constructed on different threads still get distinct serials.
std::atomic<uint32_t> g_nextSerial{1};
using Type = ShaderPropertyDefault::Type;

const ShaderPropertyDefault* ShaderDefault(const ShaderDesc& shader, std::string_view name) {
  for (const auto& d : shader.defaults)
    if (d.name == name) return &d;
  return nullptr;
}
}  // namespace

void Material::ColorEntry::VisitFields(FieldVisitor& v) {
  v("name", name);
  v("value", value);
}
void Material::FloatEntry::VisitFields(FieldVisitor& v) {
  v("name", name);
  v("value", value);
}
void Material::TextureEntry::VisitFields(FieldVisitor& v) {
  v("name", name);
  v("texture", texture);
}

Material::Material() : _serial(g_nextSerial++) {}

Material::Material(const std::string& shaderName) : Material() { SetShader(shaderName); }

std::shared_ptr<Material> Material::Create(const std::string& shaderName, const Color& color) {
  auto m = std::make_shared<Material>(shaderName);
  m->SetColor(color);
  return m;
}

void Material::SetShader(const std::string& shaderName) {
  if (!ShaderLibrary::Find(shaderName)) {
    Log::Error("material: no shader named '{}', using '{}'", shaderName, ShaderLibrary::Default().name);
    _shaderName = ShaderLibrary::Default().name;
  } else {
    _shaderName = shaderName;
  }
  // Drops the cached pointer, so the next shader() call looks up the new name.
  _shader = nullptr;
  ++_version;
}

const ShaderDesc& Material::shader() const {
  // The cached pointer holds for one library revision only. After a change the name is looked up
  // again, and a name that has gone resolves to the default while _shaderName stays as it was, so
  // the shader can come back in a later revision.
  if (!_shader || _shaderRevision != ShaderLibrary::revision()) {
    _shader = ShaderLibrary::Find(_shaderName);
    if (!_shader) _shader = &ShaderLibrary::Default();
    _shaderRevision = ShaderLibrary::revision();
  }
  return *_shader;
}

// Finds the property or appends one, so a name has one slot and one type at a time: SetFloat on a
// name that held a colour turns it into a float. The reference is good only until the next append,
// which may move the vector's storage.
MaterialProperty& Material::Slot(std::string_view name, Type type) {
  const PropertyId id = PropertyToID(name);
  for (auto& p : _properties)
    if (p.id == id) {
      p.type = type;
      return p;
    }
  MaterialProperty p;
  p.id = id;
  p.name = std::string(name);
  p.type = type;
  _properties.push_back(std::move(p));
  return _properties.back();
}

void Material::SetColor(std::string_view name, const Color& color) {
  Slot(name, Type::Color).color = color;
  ++_version;
}

void Material::SetFloat(std::string_view name, float value) {
  Slot(name, Type::Float).value = value;
  ++_version;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  Slot(name, Type::Texture).texture = std::move(texture);
  ++_version;
}

const MaterialProperty* Material::FindProperty(PropertyId id) const {
  for (const auto& p : _properties)
    if (p.id == id) return &p;
  return nullptr;
}

Color Material::GetColor(std::string_view name) const {
  // A property of another type counts as absent here, so the shader's default is tried next, and
  // white is the last resort.
  if (const auto* p = Find(name); p && p->type == Type::Color) return p->color;
  if (const auto* d = ShaderDefault(shader(), name); d && d->type == Type::Color) return d->color;
  return Color::White();
}

float Material::GetFloat(std::string_view name) const {
  if (const auto* p = Find(name); p && p->type == Type::Float) return p->value;
  if (const auto* d = ShaderDefault(shader(), name); d && d->type == Type::Float) return d->value;
  return 0.0f;
}

const Texture* Material::GetTexture(std::string_view name) const {
  if (const auto* p = Find(name); p && p->type == Type::Texture) return p->texture.get();
  // Shader defaults are not consulted for textures; null covers both an unset name and one set to
  // null.
  return nullptr;
}

// Ignores the type, so this can be true for a name on which GetFloat still returns 0.
bool Material::HasProperty(std::string_view name) const {
  return Find(name) != nullptr || ShaderDefault(shader(), name) != nullptr;
}

// A negative queue means the shader decides.
int Material::renderQueue() const { return _renderQueue >= 0 ? _renderQueue : shader().renderQueue; }

std::shared_ptr<Material> Material::Clone() const {
  // The copy is built by the default constructor and so takes its own serial. Textures stay shared
  // with the source, because only their pointers are copied.
  auto m = std::make_shared<Material>();
  m->_shaderName = _shaderName;
  m->_renderQueue = _renderQueue;
  m->_properties = _properties;
  return m;
}

void Material::VisitFields(FieldVisitor& v) {
  // The lists mirror the properties so that dumps show them; loading rebuilds the
  // properties from the lists in OnLoaded.
  _colorEntries.clear();
  _floatEntries.clear();
  _textureEntries.clear();
  for (const auto& p : _properties) {
    switch (p.type) {
      case Type::Color: _colorEntries.push_back({p.name, p.color}); break;
      case Type::Float: _floatEntries.push_back({p.name, p.value}); break;
      case Type::Texture: {
        TextureEntry e{p.name, {}};
        e.texture = AssetRef<Texture>(p.texture);
        _textureEntries.push_back(std::move(e));
        break;
      }
    }
  }
  // The visitor may read or write these. A list it leaves untouched still holds the current
  // properties, so OnLoaded puts them back unchanged.
  v("shader", _shaderName);
  v("renderQueue", _renderQueue);
  v("colors", _colorEntries);
  v("floats", _floatEntries);
  v("textures", _textureEntries);
}

void Material::OnLoaded(const DataContext& context) {
  if (!ShaderLibrary::Find(_shaderName)) {
    std::string known;
    for (const auto& n : ShaderLibrary::Names()) known += (known.empty() ? "" : ", ") + n;
    context.Report("shader", "unknown shader '" + _shaderName + "' (known: " + known + ")");
    // Loading carries on with the default shader after the report.
    _shaderName = ShaderLibrary::Default().name;
  }
  // Nameless entries are reported and skipped while the rest load. Later entries win: a name in
  // both colors and floats ends up a float, since floats are applied second.
  _properties.clear();
  for (size_t i = 0; i < _colorEntries.size(); ++i) {
    if (_colorEntries[i].name.empty()) context.Report("colors[" + std::to_string(i) + "].name", "a property needs a name");
    else SetColor(_colorEntries[i].name, _colorEntries[i].value);
  }
  for (size_t i = 0; i < _floatEntries.size(); ++i) {
    if (_floatEntries[i].name.empty()) context.Report("floats[" + std::to_string(i) + "].name", "a property needs a name");
    else SetFloat(_floatEntries[i].name, _floatEntries[i].value);
  }
  for (size_t i = 0; i < _textureEntries.size(); ++i) {
    if (_textureEntries[i].name.empty()) context.Report("textures[" + std::to_string(i) + "].name", "a property needs a name");
    else SetTexture(_textureEntries[i].name, _textureEntries[i].texture.shared());
  }
  // The visitor writes _shaderName directly, without SetShader, so the cached pointer may belong
  // to the previous name.
  _shader = nullptr;
}

}  // namespace engine
