/*
 * Converts a list of 32-bit integers to and from its JSON record and keeps a cached copy. The
 * constructor parses the stored text once; afterwards reads come from the cache, and SetValue
 * replaces cache and record together.
 */
#include "game/core/PrefsIntArray.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

std::optional<std::vector<int32_t>> PrefsIntArray::ParseArrayWrapper(const std::string& text) {
  nlohmann::json j;
  std::string error;
  if (!engine::ParseJson(text, engine::SERVICE_JSON.maxDepth, j, error) || !j.is_object()) return std::nullopt;
  auto it = j.find("Array");
  if (it == j.end() || !it->is_array()) return std::nullopt;
  std::vector<int32_t> out;
  out.reserve(it->size());
  for (const auto& e : *it) {
    // Large unsigned numbers are refused before the signed read below, where 18446744073709551615
    // would turn into -1 and pass the range check. Fractions such as 2.5 are not integers and also
    // fail.
    if (!e.is_number_integer() || (e.is_number_unsigned() && e.get<uint64_t>() > INT32_MAX)) return std::nullopt;
    const auto v = e.get<int64_t>();
    // One element out of range rejects the whole list: [1,-3000000000] gives nothing, not [1].
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    out.push_back(static_cast<int32_t>(v));
  }
  return out;
}

std::string PrefsIntArray::ToArrayWrapper(const std::vector<int32_t>& values) {
  nlohmann::json j = nlohmann::json::object();
  j["Array"] = values;
  return j.dump();
}

PrefsIntArray::PrefsIntArray(std::string key) : _key(std::move(key)) {
  auto& store = engine::PreferenceStore::Get();
  // An absent key is a normal first start and gives an empty list without the warning below.
  if (!store.HasKey(_key)) {
    _valueCached = std::vector<int32_t>{};
    return;
  }
  const std::string text = store.GetString(_key, "");
  _valueCached = ParseArrayWrapper(text);
  if (!_valueCached) {
    // A damaged record must not stop the game; the list starts empty and the stored text is
    // left as it is until the next assignment replaces it.
    engine::Log::Warning("saved list '{}' is not a valid record ('{}'): starting empty", _key, text);
    _valueCached = std::vector<int32_t>{};
  }
}

const std::vector<int32_t>& PrefsIntArray::Value() {
  if (!_valueCached) _valueCached = std::vector<int32_t>{};
  return *_valueCached;
}

void PrefsIntArray::SetValue(const std::vector<int32_t>& value) {
  _valueCached = value;
  auto& store = engine::PreferenceStore::Get();
  store.SetString(_key, ToArrayWrapper(*_valueCached));
  store.Save();
  // Listeners receive a reference to the cache itself, whose contents the next assignment
  // replaces.
  OnChanged.Raise(*_valueCached);
}

}  // namespace game
