/*
 * Caches a text and writes it through to the store when it changes. Both constructors assign
 * through SetValue while the cache is still absent.
 */
#include "game/core/PrefsString.h"

#include "engine/prefs/PreferenceStore.h"

namespace game {

PrefsString::PrefsString(std::string key) : _key(std::move(key)) {
  SetValue(engine::PreferenceStore::Get().GetString(_key, ""));
}

PrefsString::PrefsString(std::string key, const std::string& defaultValue) : _key(std::move(key)) {
  auto& store = engine::PreferenceStore::Get();
  if (store.HasKey(_key)) {
    SetValue(store.GetString(_key, ""));
    return;
  }
  SetValue(defaultValue);
  store.SetString(_key, defaultValue);
  store.Save();
}

const std::string& PrefsString::Value() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string EMPTY;
  return _valueCached ? *_valueCached : EMPTY;
}

void PrefsString::SetValue(const std::string& value) {
  // An absent cache counts as a change whatever the text; after that, assigning an equal text
  // writes and raises nothing.
  const bool changed = !_valueCached || *_valueCached != value;
  _valueCached = value;
  if (!changed) return;
  auto& store = engine::PreferenceStore::Get();
  store.SetString(_key, value);
  store.Save();
  OnChanged.Raise(*_valueCached);
}

}  // namespace game
