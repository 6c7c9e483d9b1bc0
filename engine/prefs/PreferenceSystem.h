#pragma once
// Owns the engine's preference store: loads it from the data directory when the engine
// starts, flushes pending changes when it shuts down, and puts every value into the state
// dump under "prefs".

#include "engine/core/EngineSystem.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

class PreferenceSystem final : public EngineSystem {
 public:
  PreferenceSystem();
  ~PreferenceSystem() override;
  const char* SystemName() const override { return "PreferenceSystem"; }

  PreferenceStore& store() { return _store; }
  void OnDumpState(nlohmann::json& state) override;

 private:
  PreferenceStore _store;
};

}  // namespace engine
