#pragma once
// Shared, immutable-by-convention data: settings assets (JSON under content/ with a "type"),
// and whatever other loaders register (sprites, meshes, clips). Loaded once and cached.
//
// A settings asset type:
//   class GameSettings : public engine::AssetBase {
//     PLIMSETT_ASSET(GameSettings)
//    public:
//     float winPause = 1.0f;
//     void VisitFields(engine::FieldVisitor& v) override { v("winPause", winPause); }
//   };
//   PLIMSETT_REGISTER_ASSET(GameSettings)        // in the .cpp

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

class AssetBase {
 public:
  virtual ~AssetBase() = default;
  virtual const char* TypeName() const = 0;
  virtual void VisitFields(FieldVisitor&) {}
  // Called after the fields were read; report content faults through `context`.
  virtual void OnLoaded(const DataContext&) {}
  const std::string& assetPath() const { return _assetPath; }

 private:
  friend class AssetDatabase;
  std::string _assetPath;
};

class AssetDatabase {
 public:
  using Factory = std::function<std::shared_ptr<AssetBase>()>;
  // Loader for paths that start with `scheme` (e.g. "sprite:"); gets the whole path.
  using Loader = std::function<std::shared_ptr<AssetBase>(const std::string& path, std::string& error)>;

  static bool RegisterType(const std::string& typeName, Factory factory);
  static bool HasType(const std::string& typeName);
  static void RegisterScheme(const std::string& scheme, Loader loader);

  // Loads (or returns the cached) asset at a content-relative path; null with `error` set.
  static std::shared_ptr<AssetBase> Load(const std::string& path, std::string& error);
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    std::string error;
    auto a = Load(path, error);
    auto t = std::dynamic_pointer_cast<T>(a);
    if (a && !t) error = "asset '" + path + "' is a " + a->TypeName() + ", not the expected type";
    if (!t) ReportLoadFailure(path, error);
    return t;
  }
  // Reads a JSON asset file fully, collecting every fault (the content validator uses it).
  static std::shared_ptr<AssetBase> LoadJsonFile(const std::string& fullPath, const std::string& displayName,
                                                 std::vector<DataError>& errors);
  static void ClearCache();
  // Forgets every cached asset that nothing else holds any more (it is freed); returns how
  // many. A later Load reads them again.
  static size_t UnloadUnusedAssets();

 private:
  static std::shared_ptr<AssetBase> FromDocument(const nlohmann::json& doc, const std::string& displayName,
                                                 std::vector<DataError>& errors);
  static void ReportLoadFailure(const std::string& path, const std::string& error);
};

// Field holding an asset; data files write its content-relative path.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::shared_ptr<T> asset) : _asset(std::move(asset)) {
    if (_asset) _path = _asset->assetPath();
  }
  T* get() const { return _asset.get(); }
  T* operator->() const { return _asset.get(); }
  T& operator*() const { return *_asset; }
  explicit operator bool() const { return _asset != nullptr; }
  const std::shared_ptr<T>& shared() const { return _asset; }
  const std::string& path() const { return _path; }
  void Set(std::shared_ptr<T> asset, std::string path) {
    _asset = std::move(asset);
    _path = std::move(path);
  }

 private:
  std::string _path;
  std::shared_ptr<T> _asset;
};

template <class T>
struct FieldTraits<AssetRef<T>> {
  static void Visit(FieldVisitor& v, const char* name, AssetRef<T>& ref) {
    struct Access final : AssetAccess {
      AssetRef<T>& r;
      explicit Access(AssetRef<T>& x) : r(x) {}
      const std::string& path() const override { return r.path(); }
      bool Load(const std::string& path, std::string& error) override {
        if (path.empty()) {
          r.Set(nullptr, "");
          return true;
        }
        auto a = AssetDatabase::Load(path, error);
        if (!a) return false;
        auto t = std::dynamic_pointer_cast<T>(a);
        if (!t) {
          error = std::string("asset '") + path + "' is a " + a->TypeName() + ", expected another type";
          return false;
        }
        r.Set(std::move(t), path);
        return true;
      }
      std::shared_ptr<AssetBase> asset() const override { return r.shared(); }
      bool Set(std::shared_ptr<AssetBase> asset, const std::string& path) override {
        auto t = std::dynamic_pointer_cast<T>(asset);
        if (asset && !t) return false;
        r.Set(std::move(t), path);
        return true;
      }
      void Clear() override { r.Set(nullptr, ""); }
    } access(ref);
    v.VisitAsset(name, access);
  }
};

}  // namespace engine

#define PLIMSETT_ASSET(Type)                                            \
 public:                                                                \
  static constexpr const char* TYPE_NAME = #Type;                       \
  const char* TypeName() const override { return TYPE_NAME; }           \
                                                                        \
 private:

#define PLIMSETT_REGISTER_ASSET(Type)                                                        \
  namespace {                                                                                \
  [[maybe_unused]] const bool plimsett_registered_asset_##Type = ::engine::AssetDatabase::RegisterType( \
      Type::TYPE_NAME, [] { return std::shared_ptr<::engine::AssetBase>(new Type()); });     \
  }
