/*
 * Loads a number from its text slot, caches it and writes each assignment back as text. Loading
 * also ends in SetValue, so a stored number that parses is rewritten and flushed during
 * construction.
 */
#include "game/core/PrefsDouble.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/prefs/PreferenceStore.h"

namespace game {

bool PrefsDouble::TryParse(const std::string& text, double& out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;  // from_chars takes no leading '+'
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // The whole text must be consumed: "1.5x" stops at the x and fails. On failure out keeps its old
  // value, which is why parsing goes into a local first.
  if (ec != std::errc() || ptr != last || first == last) return false;
  out = value;
  return true;
}

std::string PrefsDouble::ToText(double value) { return fmt::format("{}", value); }

PrefsDouble::PrefsDouble(std::string key) : _key(std::move(key)) { LoadStored(); }

PrefsDouble::PrefsDouble(std::string key, double defaultValue) : _key(std::move(key)) {
  if (engine::PreferenceStore::Get().HasKey(_key)) LoadStored();
  else SetValue(defaultValue);
}

void PrefsDouble::LoadStored() {
  double parsed = 0.0;
  if (TryParse(engine::PreferenceStore::Get().GetString(_key, ""), parsed)) SetValue(parsed);
}

void PrefsDouble::SetValue(double value) {
  _valueCached = value;
  auto& store = engine::PreferenceStore::Get();
  store.SetString(_key, ToText(value));
  store.Save();
  OnChanged.Raise(value);
}

}  // namespace game
