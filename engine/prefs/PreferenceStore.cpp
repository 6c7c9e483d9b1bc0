#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/EngineSystem.h"
#include "engine/data/JsonFields.h"
#include "engine/log/Log.h"

namespace engine {

PreferenceStore& PreferenceStore::Get() {
  static PreferenceStore store;
  return store;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = _slots.find(key);
  if (it == _slots.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}
void PreferenceStore::SetInt(const std::string& key, int value) { _slots[key] = value; }

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = _slots.find(key);
  if (it == _slots.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}
void PreferenceStore::SetFloat(const std::string& key, float value) { _slots[key] = value; }

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _slots.find(key);
  if (it == _slots.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) { _slots[key] = value; }

bool PreferenceStore::HasKey(const std::string& key) const { return _slots.count(key) != 0; }
void PreferenceStore::DeleteKey(const std::string& key) { _slots.erase(key); }
void PreferenceStore::DeleteAll() { _slots.clear(); }

void PreferenceStore::Save() {
  if (_path.empty()) return;
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : _slots) {
    if (auto* i = std::get_if<int>(&v)) j[k] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) j[k] = {{"float", *f}};
    else j[k] = {{"string", std::get<std::string>(v)}};
  }
  const std::string tmp = _path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << j.dump();
    if (!out) {
      Log::Error("cannot write preferences to '{}'", tmp);
      return;
    }
  }
  std::rename(tmp.c_str(), _path.c_str());
}

void PreferenceStore::LoadFrom(const std::string& directory) {
  _slots.clear();
  _path = directory.empty() ? "" : directory + "/prefs.json";
  std::string text;
  if (_path.empty() || !ReadTextFile(_path, text)) return;
  nlohmann::json j;
  std::string error;
  if (!ParseJsonText(text, j, error) || !j.is_object()) {
    Log::Error("unreadable preferences '{}': {}; starting from defaults", _path, error);
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& slot = it.value();
    if (slot.contains("int")) _slots[it.key()] = slot["int"].get<int>();
    else if (slot.contains("float")) _slots[it.key()] = slot["float"].get<float>();
    else if (slot.contains("string")) _slots[it.key()] = slot["string"].get<std::string>();
  }
}

// Ties the store to the engine's run: loaded when an engine starts, listed in dumps.
class PreferenceStoreSystem final : public EngineSystem {
 public:
  PreferenceStoreSystem() { PreferenceStore::Get().LoadFrom(Application::persistentDataPath()); }
  const char* SystemName() const override { return "PreferenceStore"; }
  void OnDumpState(nlohmann::json& state) override {
    auto& prefs = state["prefs"];
    for (const auto& [k, v] : PreferenceStore::Get()._slots) std::visit([&](const auto& x) { prefs[k] = x; }, v);
  }
};

PLIMSETT_REGISTER_SYSTEM(PreferenceStoreSystem, 50)

}  // namespace engine
