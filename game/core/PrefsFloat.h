#pragma once
// A saved 32-bit float; same rules as PrefsInt (plain equality decides "no change").

#include <string>

#include "engine/events/Event.h"

namespace game {

class PrefsFloat {
 public:
  explicit PrefsFloat(std::string key);
  PrefsFloat(std::string key, float defaultValue);
  PrefsFloat(const PrefsFloat&) = delete;
  PrefsFloat& operator=(const PrefsFloat&) = delete;

  const std::string& Key() const { return _key; }
  float Value() const { return _valueCached; }
  void SetValue(float value);
  void Add(float delta) { SetValue(_valueCached + delta); }

  engine::Event<float> OnChanged;

 private:
  std::string _key;
  float _valueCached = 0.0f;
};

}  // namespace game
