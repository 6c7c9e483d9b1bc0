// Content check of the boss levels: every fifth level (build indices 6, 11, ..., 31) holds
// exactly one boss room and no other level holds one; the room carries the fixtures of all
// four kinds, whichever is saved, wired to their points; and the player's path reaches the
// room's entry and, from there, the place of every kind's fight.

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneComponents.h"
#include "engine/data/ContentValidator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "game/boss/BossAnimation.h"
#include "game/boss/BossBody.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossDoor.h"
#include "game/boss/BossHand.h"
#include "game/boss/BossModeController.h"
#include "game/boss/BossPress.h"
#include "game/boss/BossScanner.h"
#include "game/boss/BossView.h"
#include "game/core/LevelSceneChecks.h"
#include "game/player/HandMoveController.h"
#include "game/player/PlayerBossFeature.h"

namespace game {
namespace {

constexpr int BOSS_EVERY = 5;  // levels
constexpr int FIRST_LEVEL_INDEX = 2;

// Build index 2 counts as level 1: index 6 gives (6 - 2 + 1) % 5 == 0 and is a boss level, index 7
// gives 1 and is not. The lower bound is needed, because index 1 would give 0 and pass the
// remainder test.
bool IsBossLevelIndex(int buildIndex) {
  return buildIndex >= FIRST_LEVEL_INDEX && (buildIndex - FIRST_LEVEL_INDEX + 1) % BOSS_EVERY == 0;
}

// Checks a single scene. Faults are collected in the report instead of ending the check, so one
// run lists as many as it can; a step stops early where what follows would have nothing definite
// to work on.
class RoomCheck {
 public:
  RoomCheck(const LevelSceneFacts& facts, engine::ValidationReport& report) : _facts(facts), _report(report) {}

  // A null `at` stands for a fault of the scene as a whole: the entry then names the file but no
  // object and no component type.
  void Fault(const engine::Component* at, const std::string& message) {
    _report.errors.push_back(engine::DataError{_facts.file, at ? at->gameObject()->path() : "",
                                               at ? at->TypeName() : "", "", message});
  }
  // A reference the fight needs.
  template <class R>
  void Needs(const engine::Component& c, const R& ref, const char* field) {
    if (!ref) Fault(&c, fmt::format("'{}' is not set: the {} fight needs it", field, c.TypeName()));
  }
  // An unset target or an absent mesh is passed over in silence. For the targets given here, Needs
  // has already reported a missing reference.
  void Reachable(const engine::Component& at, const engine::Vec3& from, const engine::Transform* to, const char* what) {
    if (!to || !_mesh) return;
    engine::NavMeshPath path;
    // A path that is found but not complete is a fault too, so the status is tested besides the
    // result.
    if (!engine::NavMesh::CalculatePath(from, to->position(), path, _mesh.get()) ||
        path.status != engine::NavMeshPathStatus::PathComplete)
      Fault(&at, fmt::format("{} ({:.1f}, {:.1f}) cannot be reached on the navigation mesh", what, to->position().x,
                             to->position().z));
  }

  void Run() {
    const auto controllers = engine::ComponentsInScene<BossModeController>(_facts.scene);
    const bool bossLevel = IsBossLevelIndex(_facts.buildIndex);
    if (controllers.empty()) {
      if (bossLevel) Fault(nullptr, fmt::format("build index {} is a boss level: it needs a boss room", _facts.buildIndex));
      return;
    }
    // Reported without returning: a room in the wrong level still gets the rest of its checks.
    if (!bossLevel) Fault(controllers.front(), "only every fifth level (build index 6, 11, ..., 31) holds a boss room");
    if (controllers.size() != 1) {
      // Placed on the second controller, the first one too many. The check ends here, as the steps
      // below look into one room.
      Fault(controllers[1], fmt::format("a boss level has one BossModeController, found {}", controllers.size()));
      return;
    }
    const BossModeController& c = *controllers.front();
    Needs(c, c.bossMoveToStartPoint, "bossMoveToStartPoint");
    Needs(c, c.playerPoint, "playerPoint");
    CheckBoss(c);
    CheckFixtures(c);
    if (engine::ComponentsInScene<BossDoor>(_facts.scene).empty()) Fault(&c, "the boss room has no BossDoor");
    if (engine::ComponentsInScene<PlayerBossFeature>(_facts.scene).empty()) Fault(&c, "the boss room has no PlayerBossFeature");

    // The level's own check reports a scene that bakes no mesh; here it only leaves the ways unchecked.
    std::vector<engine::DataError> bakeErrors;
    _mesh = engine::NavMesh::BakeScene(_facts.scene, bakeErrors);
    const engine::Transform* entry = c.bossMoveToStartPoint.get();
    // The way is checked in legs, from the player's start to the entry and from the entry to each
    // fight's place, so a broken first leg does not hide faults in the later ones.
    Reachable(c, _facts.playerStart, entry, "the room's entry");
    if (!entry) return;
    Reachable(c, entry->position(), c.playerPoint.get(), "the place of the hand and weapon fights");
    // A missing scanner or press is skipped here, since CheckFixtures has reported it.
    if (auto* s = c.GetComponentInChildren<BossScanner>(true)) Reachable(*s, entry->position(), s->playerPoint.get(), "the scanner fight's place");
    if (auto* p = c.GetComponentInChildren<BossPress>(true)) Reachable(*p, entry->position(), p->playerPoint.get(), "the press fight's place");
  }

 private:
  void CheckBoss(const BossModeController& c) {
    auto* boss = c.GetComponentInChildren<BossComponent>(true);
    if (!boss) return Fault(&c, "the boss room has no boss (BossComponent below the controller)");
    Needs(*boss, boss->Head, "Head");
    Needs(*boss, boss->_ragdoll, "_ragdoll");
    Needs(*boss, boss->_capsuleCollider, "_capsuleCollider");
    if (!boss->GetComponentInChildren<BossBody>(true)) Fault(boss, "the boss has no BossBody");
    // Looked up from the controller, not from the boss, so it may sit elsewhere in the room; the
    // fault is placed on the boss all the same.
    if (!c.GetComponentInChildren<BossAnimation>(true)) Fault(boss, "the boss has no BossAnimation");
    auto* view = boss->GetComponent<BossView>();
    if (!view) return Fault(boss, "the boss has no BossView");
    // BossView picks its faces by fixed index, up to FACE_THROW at 7, so a shorter list would
    // leave some blows without a face.
    if (view->specialView.size() != BossView::FACE_COUNT)
      Fault(view, fmt::format("the boss needs {} faces, has {}", BossView::FACE_COUNT, view->specialView.size()));
    for (size_t i = 0; i < view->specialView.size(); ++i)
      if (!view->specialView[i].FaceMaterial() || !view->specialView[i].Texture1() || !view->specialView[i].Texture2())
        Fault(view, fmt::format("face {} needs its material and both textures", i));
    // BossView::OnHit switches between stages 0 and 4, hence five; further stages are let through.
    if (view->views.size() < 5) Fault(view, fmt::format("the boss needs 5 damage stages, has {}", view->views.size()));
  }

  void CheckFixtures(const BossModeController& c) {
    auto* scanner = c.GetComponentInChildren<BossScanner>(true);
    if (!scanner) {
      Fault(&c, "no scanner (BossScanner below the controller): a saved Scanner would have no fight");
    } else {
      // bossXerox, scanAreaFx and sparksFx are not asked for: BossScanner tests them for null and
      // goes on without them.
      Needs(*scanner, scanner->playerPoint, "playerPoint");
      Needs(*scanner, scanner->bossPoint, "bossPoint");
      Needs(*scanner, scanner->scannerCap, "scannerCap");
      Needs(*scanner, scanner->paper, "paper");
      Needs(*scanner, scanner->photoHip, "photoHip");
    }
    auto* press = c.GetComponentInChildren<BossPress>(true);
    if (!press) {
      Fault(&c, "no press (BossPress below the controller): a saved Press would have no fight");
    } else {
      Needs(*press, press->playerPoint, "playerPoint");
      Needs(*press, press->bossWaitPoint, "bossWaitPoint");
      Needs(*press, press->bossStartPoint, "bossStartPoint");
      Needs(*press, press->bossEndPoint, "bossEndPoint");
      Needs(*press, press->slim, "slim");
      Needs(*press, press->slimHit, "slimHit");
    }
    // Counted over the whole scene, unlike the scanner and the press, so the hand need not lie
    // below the controller.
    const auto hands = engine::ComponentsInScene<BossHand>(_facts.scene);
    if (hands.size() != 1) {
      Fault(&c, fmt::format("a boss level has one giant hand (BossHand), found {}", hands.size()));
    } else if (auto* move = hands.front()->GetComponentInChildren<HandMoveController>(true); !move) {
      Fault(hands.front(), "the giant hand has no HandMoveController below it");
    } else {
      // `move` comes from the condition above and is still in scope here, where it cannot be null.
      Needs(*move, move->hand2, "hand2");
    }
  }

  const LevelSceneFacts& _facts;
  engine::ValidationReport& _report;
  std::shared_ptr<engine::NavMeshData> _mesh;
};

// The initializer is there for its side effect: the check is added during static initialization,
// and each call then works on a RoomCheck of its own.
const bool REGISTERED = AddLevelSceneCheck([](const LevelSceneFacts& facts, engine::ValidationReport& report) {
  RoomCheck(facts, report).Run();
});

}  // namespace
}  // namespace game
