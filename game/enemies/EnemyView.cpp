/*
 * Dresses an enemy at start: the saved text, or else the settings, selects a look, and that look's
 * shared meshes are handed to the bone renderers.
 */
#include "game/enemies/EnemyView.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameSettings.h"
#include "game/core/Saves.h"
#include "game/enemies/EnemyLooks.h"

namespace game {

GameView EnemyView::LookFromText(const std::string& text, GameView fallback) {
  if (text.empty()) return fallback;
  int value = 0;
  if (engine::EnumNames<GameView>::Get().ValueOf(text, value)) return static_cast<GameView>(value);
  // Text that is present but unknown skips the fallback and gives human_head.
  return GameView::human_head;
}

void EnemyView::Start() {
  const GameView fallback = settings ? settings->GameView() : GameView::human_head;
  ApplyView(LookFromText(Saves::GameView().Value(), fallback));
}

void EnemyView::ApplyView(GameView look) {
  _look = look;
  const BoneMeshes& meshes = EnemyLookMeshes(look);
  // Pairs by index and stops at the shorter list; an empty slot is skipped without shifting later
  // bones.
  for (size_t i = 0; i < renderers.size() && i < meshes.size(); ++i)
    if (engine::MeshRenderer* r = renderers[i].get()) r->SetMesh(meshes[i]);
}

void EnemyView::VisitFields(engine::FieldVisitor& v) {
  v("renderers", renderers);
  v("settings", settings);
}

PLIMSETT_REGISTER_COMPONENT(EnemyView)

}  // namespace game
