#pragma once
// Chooses the look of an office enemy: the saved "GameView" text names it, and when the text
// is empty the game settings do. An unknown name gives the base look.

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Asset.h"
#include "game/core/GameView.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class GameSettings;

class EnemyView : public engine::Component {
  PLIMSETT_COMPONENT(EnemyView)

 public:
  // One renderer per bone of the humanoid skeleton, in bone order.
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  engine::AssetRef<GameSettings> settings;

  // The look a saved text selects (empty = `fallback`).
  static GameView LookFromText(const std::string& text, GameView fallback);
  void ApplyView(GameView look);
  GameView look() const { return _look; }

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  GameView _look = GameView::human_head;
};

}  // namespace game
