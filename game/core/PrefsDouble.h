#pragma once
// A saved 64-bit float, kept in a text slot as its shortest round-trip decimal text (always
// with '.' as separator). Every assignment writes, flushes and raises: there is no "no change".

#include <string>

#include "engine/events/Event.h"

namespace game {

class PrefsDouble {
 public:
  // Takes the stored number when its text parses; otherwise stays 0.0 and writes nothing.
  explicit PrefsDouble(std::string key);
  // As above when the key exists; an absent key takes `defaultValue`.
  PrefsDouble(std::string key, double defaultValue);
  PrefsDouble(const PrefsDouble&) = delete;
  PrefsDouble& operator=(const PrefsDouble&) = delete;

  const std::string& Key() const { return _key; }
  double Value() const { return _valueCached; }
  void SetValue(double value);
  void Add(double delta) { SetValue(_valueCached + delta); }

  // The number of a whole text, or false (locale-independent).
  static bool TryParse(const std::string& text, double& out);
  static std::string ToText(double value);

  engine::Event<double> OnChanged;

 private:
  void LoadStored();
  std::string _key;
  double _valueCached = 0.0;
};

}  // namespace game
