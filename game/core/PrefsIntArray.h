#pragma once
// A saved list of integers, kept in a text slot as the compact JSON {"Array":[...]}.
// Construction writes nothing; every assignment writes, flushes and raises.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace game {

class PrefsIntArray {
 public:
  explicit PrefsIntArray(std::string key);
  PrefsIntArray(const PrefsIntArray&) = delete;
  PrefsIntArray& operator=(const PrefsIntArray&) = delete;

  const std::string& Key() const { return _key; }
  // Creates and caches an empty list while none is cached.
  const std::vector<int32_t>& Value();
  void SetValue(const std::vector<int32_t>& value);

  // The list of a record text, or nothing when the text is not one.
  static std::optional<std::vector<int32_t>> ParseArrayWrapper(const std::string& text);
  static std::string ToArrayWrapper(const std::vector<int32_t>& values);

  engine::Event<const std::vector<int32_t>&> OnChanged;

 private:
  std::string _key;
  std::optional<std::vector<int32_t>> _valueCached;
};

}  // namespace game
