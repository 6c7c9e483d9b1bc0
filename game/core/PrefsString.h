#pragma once
// A saved text. The cache starts absent, and absent differs from the empty text, so the
// constructor always writes: a key that did not exist is created holding "".

#include <optional>
#include <string>

#include "engine/events/Event.h"

namespace game {

class PrefsString {
 public:
  explicit PrefsString(std::string key);
  PrefsString(std::string key, const std::string& defaultValue);
  PrefsString(const PrefsString&) = delete;
  PrefsString& operator=(const PrefsString&) = delete;

  const std::string& Key() const { return _key; }
  // The empty text while the cache is absent (only before construction ends).
  const std::string& Value() const;
  bool HasValue() const { return _valueCached.has_value(); }
  void SetValue(const std::string& value);

  engine::Event<const std::string&> OnChanged;

 private:
  std::string _key;
  std::optional<std::string> _valueCached;
};

}  // namespace game
