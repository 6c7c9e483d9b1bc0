#pragma once
// Optional level-template loader for scenes that build their level from a list of templates
// instead of holding it: creates the template for the level counter under a parent, and the
// next one on every OnNextLevel. Past the last template the play loops back.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"

namespace game {

class GameSettings;

class LevelData : public engine::AssetBase {
  PLIMSETT_ASSET(LevelData)

 public:
  std::vector<std::string> _levelTemplates;  // prefab names, each a level with a LevelComponent root
  const std::vector<std::string>& LevelTemplates() const { return _levelTemplates; }
  void VisitFields(engine::FieldVisitor& v) override;
};

class LevelManager : public engine::Component {
  PLIMSETT_COMPONENT(LevelManager)

 public:
  engine::AssetRef<LevelData> _levelData;
  engine::AssetRef<GameSettings> _settings;
  engine::Ref<engine::Transform> _parentLevel;

  engine::GameObject* level() const { return _level.get(); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void CreateLevel();
  engine::Ref<engine::GameObject> _level;
  bool _subscribed = false;
};

}  // namespace game
