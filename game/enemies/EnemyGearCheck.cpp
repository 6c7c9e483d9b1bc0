/*
 * Checks a level's special enemies in two passes and adds an error to the report for each fault
 * found. The first pass walks the packs, tests the gear each kind needs and remembers the dwarfs
 * it meets. The second walks the scene for cannons and compares their dwarfs with that set, so the
 * order of the passes matters.
 */
#include "game/enemies/EnemyGearCheck.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/LevelController.h"
#include "game/enemies/EnemyCannon.h"
#include "game/enemies/EnemyDwarf.h"
#include "game/enemies/EnemyThrow.h"
#include "game/enemies/ThrowBall.h"

namespace game {

namespace {

// An empty reference fails as well as an object without a ThrowBall on itself; children are not
// searched.
bool Throwable(const engine::Ref<engine::GameObject>& t) { return t && t->GetComponent<ThrowBall>(); }

}  // namespace

void CheckEnemyGear(const LevelController& level, const std::string& file, engine::ValidationReport& report) {
  // Records the fault and carries on, so one run can report several problems.
  auto fault = [&](const engine::GameObject* at, const std::string& message) {
    report.errors.push_back(engine::DataError{file, at ? at->path() : "", "", "", message});
  };
  // Dwarfs that some pack lists under the Dwarf kind, compared by identity, so a dwarf listed
  // twice counts once.
  std::set<const EnemyDwarf*> fought;
  for (const EnemyPack& pack : level.enemyPacks)
    for (const LevelEnemy& entry : pack.enemies) {
      const EnemyComponent* enemy = entry.Enemy();
      // An entry without an enemy is passed over here and adds no error.
      if (!enemy) continue;
      const engine::GameObject* go = enemy->gameObject();
      switch (entry.Type()) {
        case EnemyType::Dwarf: {
          const auto* dwarf = go->GetComponent<EnemyDwarf>();
          if (!dwarf) fault(go, "a Dwarf enemy needs an EnemyDwarf beside its EnemyComponent");
          if (!go->GetComponentInParent<EnemyCannon>(true)) fault(go, "a Dwarf enemy rides in a cannon: no EnemyCannon carries it");
          // This may insert null when the component is missing; the cannon pass tests for null
          // before it consults the set, so that entry never matches a cannon.
          fought.insert(dwarf);
          break;
        }
        case EnemyType::Throw: {
          const auto* thrower = go->GetComponentInChildren<EnemyThrow>(true);
          if (!thrower) {
            fault(go, "a Throw enemy needs an EnemyThrow");
            // Leaves the case early, since the template checks below dereference the thrower.
            break;
          }
          if (thrower->throwTemplates.empty()) fault(thrower->gameObject(), "a Throw enemy has nothing to throw: throwTemplates is empty");
          // Each unusable template adds its own error, so two bad entries give two messages.
          for (const auto& t : thrower->throwTemplates)
            if (!Throwable(t)) fault(thrower->gameObject(), "every entry of throwTemplates needs a ThrowBall");
          break;
        }
        case EnemyType::Ricochet: {
          const auto* thrower = go->GetComponentInChildren<EnemyThrow>(true);
          // Ricochet relies on the single ballTemplate, so throwTemplates is not examined for this
          // kind.
          if (!thrower) fault(go, "a Ricochet enemy needs an EnemyThrow");
          else if (!Throwable(thrower->ballTemplate)) fault(thrower->gameObject(), "a Ricochet enemy needs a ballTemplate with a ThrowBall");
          break;
        }
        default:
          break;
      }
    }
  // A cannon nobody fights would never fire; one without a dwarf has nothing to fire.
  std::vector<const EnemyCannon*> cannons;
  // Starts from the scene's roots and includes inactive objects, which finds cannons that no pack
  // refers to.
  for (const auto& root : level.gameObject()->scene()->GetRootGameObjects())
    for (const EnemyCannon* c : root->GetComponentsInChildren<EnemyCannon>(true)) cannons.push_back(c);
  for (const EnemyCannon* cannon : cannons) {
    const auto* dwarf = cannon->gameObject()->GetComponentInChildren<EnemyDwarf>(true);
    // A dwarf present under the cannon but listed under another kind still fails the second test,
    // because only the Dwarf case fills the set.
    if (!dwarf) fault(cannon->gameObject(), "the cannon has no dwarf to fire");
    else if (!fought.count(dwarf)) fault(cannon->gameObject(), "the cannon's dwarf is in no pack as a Dwarf enemy");
  }
}

}  // namespace game
