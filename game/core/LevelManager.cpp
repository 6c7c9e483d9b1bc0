/*
 * Builds the current level under a parent from a list of prefabs, once at start and again on each
 * next-level event while enabled. The level counter picks the prefab. This code changes the
 * counter only to loop back after the last prefab, so an event raised without a change to it
 * builds the same level again.
 */
#include "game/core/LevelManager.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelLoop.h"
#include "game/core/Saves.h"

namespace game {

void LevelData::VisitFields(engine::FieldVisitor& v) { v("_levelTemplates", _levelTemplates); }

void LevelManager::OnEnable() {
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnNextLevel.Subscribe(this, &LevelManager::CreateLevel);
    _subscribed = true;
  }
}

void LevelManager::OnDisable() {
  // Unsubscribes only if OnEnable() found the event hub.
  if (!_subscribed) return;
  _subscribed = false;
  if (GameEvents* events = GameEvents::Instance()) events->OnNextLevel.Unsubscribe(this, &LevelManager::CreateLevel);
}

void LevelManager::Start() { CreateLevel(); }

void LevelManager::CreateLevel() {
  if (engine::GameObject* old = _level.get()) engine::Destroy(old);
  _level.Reset();
  const LevelData* data = _levelData.get();
  if (!data || data->LevelTemplates().empty()) {
    engine::Log::Error("{}: no level templates to create", gameObject()->path());
    return;
  }
  const int count = static_cast<int>(data->LevelTemplates().size());
  PrefsInt& complete = Saves::LevelComplete();
  const int loopIndex = _settings ? _settings->LoopIndex() : 0;
  // With 10 templates and loop index 4, a counter of 10 is set to 3, the fourth template, and play
  // goes on from there.
  if (complete.Value() >= count) complete.SetValue(LoopedLevelIndex(complete.Value(), count, loopIndex));
  engine::Log::Info("CurrLevel {}", complete.Value());
  // Also covers a negative counter, which the line above leaves as it is: -1 picks the loop
  // template too.
  const int index = LoopedLevelIndex(complete.Value(), count, loopIndex);
  _level = engine::PrefabLibrary::Spawn(data->LevelTemplates()[static_cast<size_t>(index)], _parentLevel.get());
}

void LevelManager::VisitFields(engine::FieldVisitor& v) {
  v("_levelData", _levelData);
  v("_settings", _settings);
  v("_parentLevel", _parentLevel);
}

PLIMSETT_REGISTER_COMPONENT(LevelManager)
PLIMSETT_REGISTER_ASSET(LevelData)

}  // namespace game
