/*
 * Caches a float and passes a changed value on to the store, the disk and the listeners, in that
 * order.
 */
#include "game/core/PrefsFloat.h"

#include "engine/prefs/PreferenceStore.h"

namespace game {

PrefsFloat::PrefsFloat(std::string key) : _key(std::move(key)) {
  SetValue(engine::PreferenceStore::Get().GetFloat(_key, 0.0f));
}

PrefsFloat::PrefsFloat(std::string key, float defaultValue) : _key(std::move(key)) {
  auto& store = engine::PreferenceStore::Get();
  SetValue(store.HasKey(_key) ? store.GetFloat(_key, 0.0f) : defaultValue);
}

void PrefsFloat::SetValue(float value) {
  const float old = _valueCached;
  _valueCached = value;
  // NaN never equals itself, so assigning it writes and raises each time.
  if (value == old) return;
  auto& store = engine::PreferenceStore::Get();
  store.SetFloat(_key, value);
  store.Save();
  OnChanged.Raise(value);
}

}  // namespace game
