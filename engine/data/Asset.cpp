/*
 * Turns a path into a shared asset. Load answers from the cache first, then asks the loader whose
 * scheme the path starts with, and otherwise reads a JSON file and passes it to FromDocument,
 * which builds the object by its type name. A field that refers to another asset calls Load again,
 * so the lock is recursive and the loading list records the nesting. Failures are not cached, so a
 * later Load tries the path again.
 */
#include "engine/data/Asset.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
struct AssetTables {
  std::map<std::string, AssetDatabase::Factory> types;
  std::map<std::string, AssetDatabase::Loader> schemes;
  std::map<std::string, std::shared_ptr<AssetBase>> cache;
  std::vector<std::string> loading;  // the chain of assets being read, each referring to the next
  std::recursive_mutex mutex;
};

// Assets refer to assets (a controller to its clips); a chain longer than this is a fault
// in the data rather than a design, and reading it would only go deeper.
constexpr size_t MAX_REFERENCE_CHAIN = 16;
// Built on first use, because registrations run during static initialisation, and never deleted,
// so it is still there for destructors that run at exit.
AssetTables& T() {
  static auto* t = new AssetTables();
  return *t;
}
}  // namespace

bool AssetDatabase::RegisterType(const std::string& typeName, Factory factory) {
  // A second registration of the same name is ignored and returns false, unlike RegisterScheme,
  // where the last one wins.
  return T().types.emplace(typeName, std::move(factory)).second;
}

bool AssetDatabase::HasType(const std::string& typeName) { return T().types.count(typeName) != 0; }

void AssetDatabase::RegisterScheme(const std::string& scheme, Loader loader) { T().schemes[scheme] = std::move(loader); }

std::shared_ptr<AssetBase> AssetDatabase::LoadJsonFile(const std::string& fullPath, const std::string& displayName,
                                                       std::vector<DataError>& errors) {
  nlohmann::json doc;
  std::string error;
  if (ReadJsonFile(fullPath, CONTENT_JSON, doc, error) != ReadStatus::Ok) {
    errors.push_back(DataError{displayName, "", "", "", error});
    return nullptr;
  }
  return FromDocument(doc, displayName, errors);
}

std::shared_ptr<AssetBase> AssetDatabase::FromDocument(const nlohmann::json& doc, const std::string& displayName,
                                                       std::vector<DataError>& errors) {
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
    errors.push_back(DataError{displayName, "", "", "type", "missing asset type: an asset file needs \"type\": \"Name\""});
    return nullptr;
  }
  const std::string type = doc["type"].get<std::string>();
  auto f = T().types.find(type);
  if (f == T().types.end()) {
    errors.push_back(DataError{displayName, "", type, "", "unknown asset type '" + type + "'"});
    return nullptr;
  }
  auto asset = f->second();
  asset->_assetPath = displayName;
  // The list may already hold faults of other files, so only growth counts: 2 before and 3 after
  // makes this asset fail.
  const size_t before = errors.size();
  DataContext dc{displayName, "", type, &errors};
  JsonFieldReader reader(doc, dc, nullptr);
  asset->VisitFields(reader);
  reader.CheckUnknownKeys({"type"});
  // Runs even when fields had faults, so an OnLoaded override cannot count on complete values.
  asset->OnLoaded(dc);
  if (errors.size() != before) return nullptr;
  return asset;
}

std::shared_ptr<AssetBase> AssetDatabase::Load(const std::string& path, std::string& error) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  if (auto it = t.cache.find(path); it != t.cache.end()) return it->second;
  std::shared_ptr<AssetBase> asset;
  for (const auto& [scheme, loader] : t.schemes) {
    if (path.rfind(scheme, 0) == 0) {
      asset = loader(path, error);
      if (asset) asset->_assetPath = path;
      break;
    }
  }
  // Also reached when a matching loader fails without giving a reason. The caller's error must be
  // empty on entry, or the file is never read.
  if (!asset && error.empty()) {
    // If a refers to b and b back to a, the list holds a, b when a is asked for again.
    if (std::find(t.loading.begin(), t.loading.end(), path) != t.loading.end()) {
      error = "asset '" + ShortName(path) + "' refers back to itself through its references";
      return nullptr;
    }
    // With 16 paths being read inside one another, the 17th is refused. Cached assets returned
    // earlier and never count.
    if (t.loading.size() >= MAX_REFERENCE_CHAIN) {
      error = fmt::format("asset '{}' is more than {} references away from the file that asked for it", ShortName(path),
                          MAX_REFERENCE_CHAIN);
      return nullptr;
    }
    const std::string full = Application::contentPath() + "/" + path;
    nlohmann::json doc;
    std::vector<DataError> errors;
    switch (ReadJsonFile(full, CONTENT_JSON, doc, error)) {
      case ReadStatus::Missing: error = "asset '" + ShortName(path) + "' not found"; return nullptr;
      case ReadStatus::Refused: error = DataError{ShortName(path), "", "", "", error}.ToString(); return nullptr;
      case ReadStatus::Ok: break;
    }
    error.clear();
    // The destructor takes the path off the chain however the block is left, an exception
    // included.
    struct Reading {
      std::vector<std::string>& chain;
      ~Reading() { chain.pop_back(); }
    } reading{t.loading};
    t.loading.push_back(path);
    asset = FromDocument(doc, path, errors);
    if (!asset) error = JoinErrors(errors);
  }
  if (asset) t.cache[path] = asset;
  return asset;
}

size_t AssetDatabase::UnloadUnusedAssets() {
  std::vector<std::shared_ptr<AssetBase>> unused;  // freed outside the lock: destructors may load
  {
    auto& t = T();
    std::lock_guard lock(t.mutex);
    for (auto it = t.cache.begin(); it != t.cache.end();) {
      // A count of 1 means the cache is the only holder. A clip held by an unused controller has a
      // count of 2 and stays; a further call can free it.
      if (it->second.use_count() == 1) {
        unused.push_back(std::move(it->second));
        it = t.cache.erase(it);
      } else {
        ++it;
      }
    }
  }
  return unused.size();
}

void AssetDatabase::ReportLoadFailure(const std::string& path, const std::string& error) {
  Log::Error("cannot load asset '{}': {}", path, error);
}

void AssetDatabase::ClearCache() {
  std::lock_guard lock(T().mutex);
  T().cache.clear();
}

}  // namespace engine
