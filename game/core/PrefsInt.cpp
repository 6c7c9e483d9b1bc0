/*
 * Loads a cached integer and offers two assignments that differ only in whether the store is
 * flushed.
 */
#include "game/core/PrefsInt.h"

#include "engine/prefs/PreferenceStore.h"

namespace game {

PrefsInt::PrefsInt(std::string key) : _key(std::move(key)) {
  SetValue(engine::PreferenceStore::Get().GetInt(_key, 0));
}

PrefsInt::PrefsInt(std::string key, int defaultValue) : _key(std::move(key)) {
  auto& store = engine::PreferenceStore::Get();
  SetValue(store.HasKey(_key) ? store.GetInt(_key, 0) : defaultValue);
}

void PrefsInt::SetValue(int value) {
  const int old = _valueCached;
  // Cached before OnChanged is raised, so a listener that reads Value() already gets the new
  // number.
  _valueCached = value;
  if (value == old) return;
  auto& store = engine::PreferenceStore::Get();
  store.SetInt(_key, value);
  store.Save();
  OnChanged.Raise(value);
}

void PrefsInt::SetValueUnflushed(int value) {
  const int old = _valueCached;
  _valueCached = value;
  if (value == old) return;
  // Only Save is left out: the store and the listeners still get each change at once.
  engine::PreferenceStore::Get().SetInt(_key, value);
  OnChanged.Raise(value);
}

}  // namespace game
