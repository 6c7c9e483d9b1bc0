#pragma once
// Owns the engine's preference store: loads it from the data directory when the engine
// starts, flushes pending changes when it shuts down, and puts every value into the state
// dump under "prefs". What a scene's set-up writes (its objects' Awake, OnEnable and Start,
// and the old scene's OnDisable and OnDestroy) reaches the disk in one flush, at the end of
// the Update stage of the first frame the new scene plays: a first start's defaults are
// written once, not one file replacement per value.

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
  void OnSceneActivating(Scene&) override;
  void OnUpdateDone() override;

 private:
  void EndSetUpBatch();

  PreferenceStore _store;
  bool _setUpBatchOpen = false;
};

}  // namespace engine
