#include "engine/prefs/PreferenceSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"

namespace engine {

// Before every other system: their start-up may read saved values.
PLIMSETT_REGISTER_SYSTEM(PreferenceSystem, 10)

PreferenceSystem::PreferenceSystem()
    : _store(Application::persistentDataPath() + "/" + PreferenceStore::FILE_NAME) {
  _store.Load();
  PreferenceStore::SetCurrent(&_store);
}

PreferenceSystem::~PreferenceSystem() {
  EndSetUpBatch();
  _store.Save();  // nothing is written when nothing changed
  if (PreferenceStore::TryGet() == &_store) PreferenceStore::SetCurrent(nullptr);
}

void PreferenceSystem::OnSceneActivating(Scene&) {
  if (_setUpBatchOpen) return;
  _store.BeginFlushBatch();
  _setUpBatchOpen = true;
}

// The scene was activated at the end of the previous frame; by now its objects have started.
void PreferenceSystem::OnUpdateDone() { EndSetUpBatch(); }

void PreferenceSystem::EndSetUpBatch() {
  if (!_setUpBatchOpen) return;
  _setUpBatchOpen = false;
  _store.EndFlushBatch();
}

void PreferenceSystem::OnDumpState(nlohmann::json& state) {
  // Text that is not valid UTF-8 would make the dump unwritable: such bytes are replaced.
  state["prefs"] = nlohmann::json::parse(_store.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
