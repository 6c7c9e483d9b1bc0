/*
 * Keeps typed values in a map in memory and uses one dirty flag to note whether anything was
 * written since the last flush. Setters and deletes touch only the map; Save encodes the whole map
 * and replaces the file, and Load throws the map away and refills it from disk. While a flush
 * batch is open, Save only leaves a note, which EndFlushBatch acts on when the outermost batch
 * closes. Load also drops pending changes, so it belongs before the first write.
 */
#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Not owned: PreferenceSystem points it at its own store and sets it back to null before that
// store dies.
PreferenceStore* g_current = nullptr;

// Renames a bad file to `path`.bad (or .bad.1, .bad.2, ... when older ones are kept).
std::string MoveAside(const std::string& path) {
  std::error_code ec;
  std::string aside = path + ".bad";
  // Takes the first free name: with .bad and .bad.1 present the result is .bad.2. The search ends
  // at .bad.99, which is then used even if it exists.
  for (int i = 1; fs::exists(aside, ec) && i < 100; ++i) aside = path + ".bad." + std::to_string(i);
  fs::rename(path, aside, ec);
  if (ec) return "";
  return aside;
}
}  // namespace

PreferenceStore::PreferenceStore(std::string filePath) : _path(std::move(filePath)) {}

PreferenceStore& PreferenceStore::Get() {
  assert(g_current && "no preference store: it needs a running engine");
  return *g_current;
}

PreferenceStore* PreferenceStore::TryGet() { return g_current; }

void PreferenceStore::SetCurrent(PreferenceStore* store) { g_current = store; }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  // Null when the key holds another type. Nothing is converted: a key set to the int 3 and read
  // with GetFloat gives the default.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  // Replaces the old value together with its type, and counts as a change even when the value is
  // the same.
  _values[key] = value;
  _dirty = true;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
  _values[key] = value;
  _dirty = true;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  _values[key] = value;
  _dirty = true;
}

bool PreferenceStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
  // Deleting an absent key erases nothing, so it causes no file write.
  if (_values.erase(key)) _dirty = true;
}

void PreferenceStore::DeleteAll() {
  if (!_values.empty()) _dirty = true;
  _values.clear();
}

bool PreferenceStore::Save() {
  if (!_dirty) return true;
  // True here means held back, not written; a write error shows up in the result of EndFlushBatch.
  if (_batchDepth > 0) {
    _flushHeld = true;
    return true;
  }
  std::string error;
  // On failure the dirty flag stays set, so the next Save tries again.
  if (!detail::WriteFileAtomically(_path, detail::EncodePreferences(_values), error)) {
    Log::Error("preferences not saved: {}", error);
    return false;
  }
  _dirty = false;
  return true;
}

bool PreferenceStore::EndFlushBatch() {
  // The first test guards against an end without a begin. The second lowers the depth: 2 to 1
  // returns at once, 1 to 0 goes on to the held Save, if there was one.
  if (_batchDepth == 0 || --_batchDepth > 0 || !_flushHeld) return true;
  _flushHeld = false;
  return Save();
}

bool PreferenceStore::Load() {
  _values.clear();
  _dirty = false;
  std::error_code ec;
  // A temporary file is what a flush cut short left behind; the real file is complete.
  fs::remove(_path + ".tmp", ec);
  std::string bytes;
  std::string error;
  const ReadStatus read = detail::ReadPreferenceFile(_path, bytes, error);
  if (read == ReadStatus::Missing) return true;
  // Decoded into a local map, so a file that fails halfway leaves none of its values in the store.
  detail::PreferenceMap values;
  if (read == ReadStatus::Ok && detail::DecodePreferences(bytes, values, error)) {
    _values = std::move(values);
    return true;
  }
  const std::string aside = MoveAside(_path);
  if (aside.empty()) {
    Log::Error("preferences: '{}' is unreadable ({}) and could not be moved aside; starting with no saved values",
               _path, error);
  } else {
    Log::Error("preferences: '{}' is unreadable ({}); kept as '{}', starting with no saved values", _path, error,
               aside);
  }
  return false;
}

nlohmann::json PreferenceStore::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : _values) {
    // The key is captured under a new name because lambdas cannot capture a structured binding
    // directly before C++20.
    std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
  }
  return out;
}

}  // namespace engine
