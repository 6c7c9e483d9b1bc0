#pragma once
// One declaration of a component's (or asset's) data serves loading, copying and dumps:
//
//   void VisitFields(FieldVisitor& v) override {
//     v("speed", speed);          // float
//     v("target", target);        // Ref<Transform>
//     v("settings", settings);    // AssetRef<GameSettings>
//     v("points", points);        // std::vector<Vec3>
//   }
//
// Supported: bool, int, int64_t, float, double, std::string, Vec2/3/4, Quat, Color, enums with
// PLIMSETT_ENUM_NAMES, Ref<T>, AssetRef<T>, std::vector of any of these, and structs that
// have a VisitFields(FieldVisitor&) member.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class FieldVisitor;

// Names of an enum's values, for data files.
struct EnumInfo {
  const char* typeName;
  std::vector<std::pair<int, const char*>> values;
  const char* NameOf(int value) const;
  bool ValueOf(const std::string& name, int& out) const;
};
template <class E>
struct EnumNames;  // specialised by PLIMSETT_ENUM_NAMES

// Type-erased access to a Ref<T> field.
class RefAccess {
 public:
  virtual ~RefAccess() = default;
  virtual ObjectId id() const = 0;
  // Points the field at the object or component of the expected type on `target`;
  // false when the target has none.
  virtual bool AssignFrom(GameObject* target) = 0;
  virtual bool AssignObject(Object* target) = 0;
  virtual void Clear() = 0;
  virtual const char* expectedType() const = 0;
  // Object owning the referenced item (for dumps), or null.
  virtual GameObject* targetObject() const = 0;
  // A setter that outlives this accessor (the field itself must stay put): references are
  // resolved after every object of a file exists.
  virtual std::function<bool(GameObject*)> Binder() = 0;
};

class AssetBase;
class AssetAccess {
 public:
  virtual ~AssetAccess() = default;
  virtual const std::string& path() const = 0;
  // Loads the asset at `path` (content-relative); false with `error` set when it fails.
  virtual bool Load(const std::string& path, std::string& error) = 0;
  virtual std::shared_ptr<AssetBase> asset() const = 0;
  virtual bool Set(std::shared_ptr<AssetBase> asset, const std::string& path) = 0;
  virtual void Clear() = 0;
};

class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  virtual void VisitElement(size_t index, FieldVisitor& v) = 0;
};

class StructAccess {
 public:
  virtual ~StructAccess() = default;
  virtual void VisitFields(FieldVisitor& v) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // A null name means "the current element" (inside a list).
  virtual void Visit(const char* name, bool& v) = 0;
  virtual void Visit(const char* name, int& v) = 0;
  virtual void Visit(const char* name, int64_t& v) = 0;
  virtual void Visit(const char* name, float& v) = 0;
  virtual void Visit(const char* name, double& v) = 0;
  virtual void Visit(const char* name, std::string& v) = 0;
  virtual void Visit(const char* name, Vec2& v) = 0;
  virtual void Visit(const char* name, Vec3& v) = 0;
  virtual void Visit(const char* name, Vec4& v) = 0;
  virtual void Visit(const char* name, Quat& v) = 0;
  virtual void Visit(const char* name, Color& v) = 0;
  virtual void VisitEnum(const char* name, int& v, const EnumInfo& info) = 0;
  virtual void VisitRef(const char* name, RefAccess& ref) = 0;
  virtual void VisitAsset(const char* name, AssetAccess& asset) = 0;
  virtual void VisitList(const char* name, ListAccess& list) = 0;
  virtual void VisitStruct(const char* name, StructAccess& s) = 0;

  template <class T>
  void operator()(const char* name, T& value);
};

// ---- dispatch -----------------------------------------------------------------------

template <class T, class = void>
struct HasVisitFields : std::false_type {};
template <class T>
struct HasVisitFields<T, std::void_t<decltype(std::declval<T&>().VisitFields(std::declval<FieldVisitor&>()))>>
    : std::true_type {};

template <class T>
struct FieldTraits {
  static void Visit(FieldVisitor& v, const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
      int tmp = static_cast<int>(value);
      v.VisitEnum(name, tmp, EnumNames<T>::Get());
      value = static_cast<T>(tmp);
    } else if constexpr (HasVisitFields<T>::value) {
      struct Access final : StructAccess {
        T& ref;
        explicit Access(T& r) : ref(r) {}
        void VisitFields(FieldVisitor& fv) override { ref.VisitFields(fv); }
      } access(value);
      v.VisitStruct(name, access);
    } else {
      v.Visit(name, value);
    }
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Visit(FieldVisitor& v, const char* name, std::vector<T>& list) {
    struct Access final : ListAccess {
      std::vector<T>& ref;
      explicit Access(std::vector<T>& r) : ref(r) {}
      size_t size() const override { return ref.size(); }
      void resize(size_t n) override { ref.resize(n); }
      void VisitElement(size_t i, FieldVisitor& fv) override { FieldTraits<T>::Visit(fv, nullptr, ref[i]); }
    } access(list);
    v.VisitList(name, access);
  }
};

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
  FieldTraits<T>::Visit(*this, name, value);
}

}  // namespace engine

// At namespace scope, after the enum:
//   PLIMSETT_ENUM_NAMES(game::EnemyType, {game::EnemyType::Simple, "Simple"}, ...)
#define PLIMSETT_ENUM_NAMES(EnumType, ...)                                                 \
  template <>                                                                              \
  struct engine::EnumNames<EnumType> {                                                     \
    static const engine::EnumInfo& Get() {                                                 \
      static const engine::EnumInfo info = [] {                                            \
        engine::EnumInfo i{#EnumType, {}};                                                 \
        const std::pair<EnumType, const char*> vals[] = {__VA_ARGS__};                     \
        for (const auto& p : vals) i.values.emplace_back(static_cast<int>(p.first), p.second); \
        return i;                                                                          \
      }();                                                                                 \
      return info;                                                                         \
    }                                                                                      \
  };
