/*
 * Sets component fields by running visitors over the component's own VisitFields declaration.
 * Plain values go through the engine's JSON reader, references through RefWiring, which picks out
 * one field by name and records whether it was found and whether the target fitted. Finish turns
 * that record into a log line and the returned bool.
 */
#include "game/prefabs/FieldWiring.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/JsonFields.h"
#include "engine/log/Log.h"

namespace game {

namespace {

// Visits every field and acts only on references named `_field`.
class RefWiring final : public engine::FieldVisitor {
 public:
  // Takes its target either as objects or as one component; a non-null `component` wins for a
  // single reference.
  RefWiring(std::string field, std::vector<engine::GameObject*> objects, engine::Component* component)
      : _field(std::move(field)), _objects(std::move(objects)), _component(component) {}

  bool found() const { return _found; }
  bool ok() const { return _ok; }

  // The visitor interface offers every field, so the kinds that aren't references are passed over.
  void Visit(const char*, bool&) override {}
  void Visit(const char*, int&) override {}
  void Visit(const char*, int64_t&) override {}
  void Visit(const char*, float&) override {}
  void Visit(const char*, double&) override {}
  void Visit(const char*, std::string&) override {}
  void Visit(const char*, engine::Vec2&) override {}
  void Visit(const char*, engine::Vec3&) override {}
  void Visit(const char*, engine::Vec4&) override {}
  void Visit(const char*, engine::Quat&) override {}
  void Visit(const char*, engine::Color&) override {}
  void VisitEnum(const char*, int&, const engine::EnumInfo&) override {}
  void VisitAsset(const char*, engine::AssetAccess&) override {}
  void VisitStruct(const char*, engine::StructAccess&) override {}

  void VisitRef(const char* name, engine::RefAccess& ref) override {
    // Elements come back through this method while VisitList runs. They are matched by position,
    // not name.
    if (_inList) {
      Assign(ref, _objects[_listIndex]);
      return;
    }
    if (!name || _field != name) return;
    _found = true;
    // A null target clears the field and still counts as success, for both SetRef overloads.
    if (_component) _ok = ref.AssignObject(_component);
    else Assign(ref, _objects.empty() ? nullptr : _objects.front());
  }

  void VisitList(const char* name, engine::ListAccess& list) override {
    if (_inList || !name || _field != name) return;
    _found = true;
    // The list takes exactly the length of the targets, dropping what it held before; no targets
    // leaves it empty.
    list.resize(_objects.size());
    _inList = true;
    for (_listIndex = 0; _listIndex < _objects.size(); ++_listIndex) list.VisitElement(_listIndex, *this);
    _inList = false;
  }

 private:
  void Assign(engine::RefAccess& ref, engine::GameObject* object) {
    if (!object) {
      ref.Clear();
      return;
    }
    // Only ever lowers the flag, so one misfit fails the whole list even if later elements fit.
    // Those are still assigned.
    if (!ref.AssignFrom(object)) _ok = false;
  }

  std::string _field;
  std::vector<engine::GameObject*> _objects;
  engine::Component* _component;
  bool _found = false;
  bool _ok = true;
  bool _inList = false;
  size_t _listIndex = 0;
};

// Checks `found` first because `ok` starts out true and would pass for a field that doesn't exist.
bool Finish(const RefWiring& wiring, const engine::Component& component, const std::string& field) {
  if (!wiring.found()) {
    engine::Log::Error("{} has no reference field '{}'", component.TypeName(), field);
    return false;
  }
  if (!wiring.ok()) {
    engine::Log::Error("{}.{}: the target does not have the field's type", component.TypeName(), field);
    return false;
  }
  return true;
}

}  // namespace

bool SetFields(engine::Component& component, const nlohmann::json& fields) {
  std::vector<engine::DataError> errors;
  // "<code>" stands where a data file's name would be in the error text.
  engine::DataContext context{"<code>", component.gameObject() ? component.gameObject()->path() : "",
                              component.TypeName(), &errors};
  engine::JsonFieldReader reader(fields, context, nullptr);
  component.VisitFields(reader);
  // Comes after the visit, when the declared fields have been read, so that a misspelt key is
  // reported rather than ignored.
  reader.CheckUnknownKeys({});
  if (errors.empty()) return true;
  engine::Log::Error("{}", engine::JoinErrors(errors));
  return false;
}

bool SetRef(engine::Component& component, const std::string& field, engine::GameObject* target) {
  RefWiring wiring(field, {target}, nullptr);
  component.VisitFields(wiring);
  return Finish(wiring, component, field);
}

bool SetRef(engine::Component& component, const std::string& field, engine::Component* target) {
  RefWiring wiring(field, {}, target);
  component.VisitFields(wiring);
  return Finish(wiring, component, field);
}

bool SetRefList(engine::Component& component, const std::string& field,
                const std::vector<engine::GameObject*>& targets) {
  RefWiring wiring(field, targets, nullptr);
  component.VisitFields(wiring);
  return Finish(wiring, component, field);
}

}  // namespace game
