// Content check of the office scene (build index 1): one controller, avatar, exit and
// following camera; sections in order, each place listed once with a price, a fill time and a
// money stack, and built with its four views (the buy view's price tag and zone, the no-money
// view's price tag and zone, the bought view's money point); staff wired to their piles and
// runners to their zones; the avatar able to reach every money point and the exit, and every
// runner every drop point he serves, on the baked navigation mesh.

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneComponents.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/ContentValidator.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/SceneBuilder.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/core/LevelScenes.h"
#include "game/meta/MetaCameraMove.h"
#include "game/meta/MetaController.h"
#include "game/meta/MetaExit.h"
#include "game/meta/MetaMoneyPoint.h"
#include "game/meta/MetaPaperStack.h"
#include "game/meta/MetaPlace.h"
#include "game/meta/MetaPlacePrice.h"
#include "game/meta/MetaPlaceTriggers.h"
#include "game/meta/MetaPlayer.h"
#include "game/meta/MetaSalePlace.h"
#include "game/meta/Printer.h"
#include "game/meta/PrinterMan.h"
#include "game/meta/PrinterPlace.h"
#include "game/meta/PrinterSetPaperPoint.h"
#include "game/meta/SeatedWorkers.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Carries the scene's path and the report through all the checks. Both are references, so the
// checker must not outlive either. A fault is added to the report and the checks go on, so one run
// can list many faults; a check stops early only where its next step needs what was not found.
struct Checker {
  const std::string& file;
  engine::ValidationReport& report;

  // Returns nothing, which lets the void checks below report and leave in one statement: return
  // Fault(...).
  void Fault(const std::string& object, const std::string& component, const std::string& message) {
    report.errors.push_back(engine::DataError{file, object, component, "", message});
  }

  // Returns the component only when it is the single one. None and several both give null, so the
  // caller skips the checks that depend on it instead of picking one at random.
  template <class T>
  T* ExactlyOne(const engine::Scene& scene, const char* what) {
    const auto all = engine::ComponentsInScene<T>(scene);
    if (all.size() != 1) Fault("", T::TYPE_NAME, fmt::format("the office needs exactly one {}, found {}", what, all.size()));
    return all.size() == 1 ? all.front() : nullptr;
  }

  // A prefab name is valid if a builder is registered under it or if a JSON file of that name lies
  // in the content's prefabs folder; the disk is looked at only when there is no builder.
  void Prefab(const std::string& object, const char* component, const std::string& name) {
    std::error_code ec;  // an overlong name is a missing prefab, not an exception
    if (!engine::PrefabLibrary::HasBuilder(name) &&
        !fs::exists(engine::Application::contentPath() + "/prefabs/" + name + ".json", ec))
      Fault(object, component, fmt::format("no prefab '{}'", name));
  }

  // One trigger among the colliders found is enough; solid colliders beside it do not matter.
  static bool HasTriggerBelow(const engine::GameObject& go) {
    for (const engine::Collider* c : go.GetComponentsInChildren<engine::Collider>(true))
      if (c->isTrigger()) return true;
    return false;
  }

  // The label is searched for from the price tag's own object, not from the view, so a text
  // elsewhere in the view does not count. Either kind of text will do.
  void PriceTag(const engine::GameObject& view, const std::string& path) {
    auto* price = view.GetComponentInChildren<MetaPlacePrice>(true);
    if (!price) return Fault(path, "MetaPlacePrice", "the view has no price tag");
    if (!price->gameObject()->GetComponentInChildren<engine::ui::TextMesh>(true) &&
        !price->gameObject()->GetComponentInChildren<engine::ui::Text>(true))
      Fault(price->gameObject()->path(), "MetaPlacePrice", "the price tag has no text label below it");
  }

  // Works for any zone component that has a TYPE_NAME, which names the component in the report.
  // The trigger is searched for from the zone's object, so one elsewhere in the view does not
  // satisfy it.
  template <class Zone>
  void ZoneOf(const engine::GameObject& view, const std::string& path) {
    auto* zone = view.GetComponentInChildren<Zone>(true);
    if (!zone) return Fault(path, Zone::TYPE_NAME, "the view has no zone to stand in");
    if (!HasTriggerBelow(*zone->gameObject())) Fault(zone->gameObject()->path(), Zone::TYPE_NAME, "the zone has no trigger volume");
  }

  // The views are told apart only by their order as children: 0 locked, 1 buy, 2 no-money, 3
  // bought. Reordering them in the scene makes these checks look for the wrong components. Nothing
  // is required of the locked view beyond its being there.
  void Views(const MetaPlace& place) {
    const std::string path = place.gameObject()->path();
    engine::Transform* t = place.transform();
    // Must come before the GetChild calls below, whose results are dereferenced without a test.
    if (t->childCount() < 4) return Fault(path, "MetaPlace", "a place needs four views: locked, buy, no-money, bought");
    const engine::GameObject& buy = *t->GetChild(1)->gameObject();
    const engine::GameObject& noMoney = *t->GetChild(2)->gameObject();
    const engine::GameObject& bought = *t->GetChild(3)->gameObject();
    if (!buy.GetComponentInChildren<MetaSalePlace>(true)) Fault(buy.path(), "MetaSalePlace", "the buy view has no sale place");
    PriceTag(buy, buy.path());
    ZoneOf<MetaBuyPlaceTrigger>(buy, buy.path());
    PriceTag(noMoney, noMoney.path());
    ZoneOf<MetaNoMoneyTrigger>(noMoney, noMoney.path());
    auto* point = bought.GetComponentInChildren<MetaMoneyPoint>(true);
    if (!point) return Fault(bought.path(), "MetaMoneyPoint", "the bought view has no money point");
    if (point->transform()->childCount() == 0)
      Fault(point->gameObject()->path(), "MetaMoneyPoint", "the money point needs a child for its stack's centre");
    if (!HasTriggerBelow(*point->gameObject()))
      Fault(point->gameObject()->path(), "MetaMoneyPoint", "the avatar cannot touch the money point: no trigger volume");
    Prefab(point->gameObject()->path(), "MetaMoneyPoint", point->BillPrefab());
  }

  // Walks the controller's sections in order, checking each item's numbers and the views of its
  // place, and carries two things along: how often each place was listed, and the dearest price of
  // the section before.
  void Sections(const engine::Scene& scene, const MetaController& controller) {
    const std::string path = controller.gameObject()->path();
    const auto& sections = controller.Sections();
    if (sections.empty()) Fault(path, "MetaController", "the building has no section");
    std::map<const MetaPlace*, int> listed;
    int previousMax = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
      const auto& items = sections[i].section;
      const std::string where = fmt::format("sections[{}]", i);
      if (items.empty()) Fault(path, "MetaController", where + " has no place");
      if (items.size() > 10) Fault(path, "MetaController", where + " holds more than ten places: two places would share a key");
      int lowest = 0, highest = 0;
      for (size_t j = 0; j < items.size(); ++j) {
        const MetaPlaceItem& item = items[j];
        const std::string at = fmt::format("{}.section[{}]", where, j);
        if (!item.Place()) {
          Fault(path, "MetaController", at + " names no place");
          continue;
        }
        // Comparing with exactly 2 reports a place once, however often it is repeated: a third
        // listing raises the count to 3 and stays silent.
        if (++listed[item.Place()] == 2) Fault(item.Place()->gameObject()->path(), "MetaPlace", "this place is listed twice");
        if (item.priceToOpen <= 0) Fault(path, "MetaController", at + ": a place needs a price above 0");
        if (item.maxTimeValue <= 0) Fault(path, "MetaController", at + ": maxTimeValue must be above 0 seconds");
        if (item.maxProfitValue < 0) Fault(path, "MetaController", at + ": maxProfitValue cannot be negative");
        const MoneySize& m = item.moneySize;
        if (m.xCount < 1 || m.zCount < 1 || m.yCount < 1) Fault(path, "MetaController", at + ": the money stack needs at least one bill each way");
        lowest = j == 0 ? item.priceToOpen : std::min(lowest, item.priceToOpen);
        highest = std::max(highest, item.priceToOpen);
        Views(*item.Place());
      }
      // Equal prices are allowed: after a section costing 100 to 300, one that starts at 300
      // passes and one that starts at 250 is reported. The first section has nothing to be
      // compared with.
      if (i > 0 && !items.empty() && lowest < previousMax)
        Fault(path, "MetaController",
              fmt::format("{} is out of order: its cheapest place ({}) costs less than the dearest of the section before ({})",
                          where, lowest, previousMax));
      previousMax = highest;
    }
    // Looks from the other side, from the places in the scene to the list, so it has to run after
    // the loop above has filled the map.
    for (const MetaPlace* place : engine::ComponentsInScene<MetaPlace>(scene))
      if (!listed.count(place)) Fault(place->gameObject()->path(), "MetaPlace", "this place is in no section: it could never be bought");
  }

  // Checks the wiring of the workers and their equipment, kind by kind. It needs neither
  // controller nor avatar, so it still gives results when those are missing or doubled.
  void Staff(const engine::Scene& scene) {
    for (const Typer* typer : engine::ComponentsInScene<Typer>(scene))
      if (!typer->PaperStack()) Fault(typer->gameObject()->path(), "Typer", "the typer has no paper stack");
    for (const MetaPaperStack* stack : engine::ComponentsInScene<MetaPaperStack>(scene))
      Prefab(stack->gameObject()->path(), "MetaPaperStack", stack->SheetPrefab());
    for (const PrinterPlace* place : engine::ComponentsInScene<PrinterPlace>(scene)) {
      if (place->TablePointCount() == 0) Fault(place->gameObject()->path(), "PrinterPlace", "no table points to put prints on");
      Prefab(place->gameObject()->path(), "PrinterPlace", place->PaperPrefab());
    }
    for (const Printer* printer : engine::ComponentsInScene<Printer>(scene))
      if (!printer->SpawnPoint()) Fault(printer->gameObject()->path(), "Printer", "the printer has no spawn point");
    for (const PrinterMan* man : engine::ComponentsInScene<PrinterMan>(scene)) {
      const std::string path = man->gameObject()->path();
      Prefab(path, "PrinterMan", man->PaperPrefab());
      if (!man->GetCollectPoint()) Fault(path, "PrinterMan", "the printer man has no collect point for his sheets");
      if (!man->gameObject()->GetComponentInParent<PrinterPlace>(true)) Fault(path, "PrinterMan", "no printer place above him");
      // The drop points are found through the zone, so without one there is nothing more to check
      // for this man.
      if (!man->Zone()) {
        Fault(path, "PrinterMan", "the printer man serves no zone");
        continue;
      }
      const auto points = man->Zone()->gameObject()->GetComponentsInChildren<PrinterSetPaperPoint>(true);
      if (points.empty()) Fault(path, "PrinterMan", "his zone holds no drop point");
      // Runs once for each man, so a drop point in a zone that two men serve is reported twice if
      // its stack is missing.
      for (const PrinterSetPaperPoint* p : points)
        if (!p->PaperStack()) Fault(p->gameObject()->path(), "PrinterSetPaperPoint", "the drop point has no paper stack");
    }
  }

  // Asks for a path on the given mesh and reports the destination object if there is none. The
  // starting point goes into the message, since one destination may be tested from several starts.
  void Reach(const engine::NavMeshData* mesh, const engine::Vec3& from, const engine::Vec3& to, const std::string& object,
             const std::string& who) {
    engine::NavMeshPath path;
    // A call that succeeds is not enough: a path that ends short of the destination has another
    // status and counts as unreachable.
    if (!engine::NavMesh::CalculatePath(from, to, path, mesh) || path.status != engine::NavMeshPathStatus::PathComplete)
      report.errors.push_back(engine::DataError{
          file, object, "", "",
          fmt::format("not reachable on the navigation mesh from {} ({:.1f}, {:.1f})", who, from.x, from.z)});
  }

  // Bakes a mesh from the scene and tests the walks on it: the avatar's from where it stands in
  // the scene, and each printer man's from his own position. The exit may be null and is then left
  // out.
  void Reachability(const engine::Scene& scene, const MetaPlayer& avatar, const MetaExit* exit) {
    std::vector<engine::DataError> bakeErrors;
    auto mesh = engine::NavMesh::BakeScene(scene, bakeErrors);
    // Bake errors are passed on before the mesh is tested, so they reach the report even when no
    // mesh comes out.
    for (auto& e : bakeErrors) report.errors.push_back(e);
    if (!mesh) return Fault("", "", "the office marks nothing walkable: no navigation mesh");
    const engine::Vec3 start = avatar.transform()->position();
    for (const MetaMoneyPoint* point : engine::ComponentsInScene<MetaMoneyPoint>(scene))
      Reach(mesh.get(), start, point->transform()->position(), point->gameObject()->path(), "the avatar's start");
    if (exit) Reach(mesh.get(), start, exit->transform()->position(), exit->gameObject()->path(), "the avatar's start");
    for (const PrinterMan* man : engine::ComponentsInScene<PrinterMan>(scene)) {
      // Staff has already reported a man without a zone.
      if (!man->Zone()) continue;
      for (const PrinterSetPaperPoint* p : man->Zone()->gameObject()->GetComponentsInChildren<PrinterSetPaperPoint>(true))
        Reach(mesh.get(), man->transform()->position(), p->transform()->position(), p->gameObject()->path(),
              "the printer man at " + man->gameObject()->path());
    }
  }

  // Fetches the single components first, because their null results decide which later checks can
  // run: no controller skips the sections, and no avatar skips every walk, the printer men's
  // included.
  void Check(const engine::Scene& scene) {
    auto* controller = ExactlyOne<MetaController>(scene, "MetaController");
    auto* avatar = ExactlyOne<MetaPlayer>(scene, "avatar (MetaPlayer)");
    auto* exit = ExactlyOne<MetaExit>(scene, "exit (MetaExit)");
    ExactlyOne<MetaCameraMove>(scene, "camera that follows the avatar (MetaCameraMove)");
    if (exit && !exit->GetComponent<engine::Collider>()) Fault(exit->gameObject()->path(), "MetaExit", "the exit has no trigger volume");
    if (controller) Sections(scene, *controller);
    Staff(scene);
    if (avatar) Reachability(scene, *avatar, exit);
  }
};

// Builds the office scene from its document just for this check, runs the Checker on it and
// discards it again. The early returns all come before the scene is created, so none of them
// leaves one behind.
void CheckOffice(engine::ValidationReport& report) {
  const fs::path root = engine::Application::contentPath();
  // A content folder without the office (a build list of levels only) has nothing to check here.
  std::error_code ec;
  if (!fs::exists(root / "scenes/build.json", ec)) return;
  auto& scenes = engine::SceneManager::Get();
  // The index counts from 0, so the list must be longer than META_SCENE_INDEX; at index 1 that
  // means at least two scenes.
  if (!scenes.LoadBuildList() || scenes.sceneCountInBuildSettings() <= META_SCENE_INDEX) return;
  const std::string rel = scenes.ScenePath(META_SCENE_INDEX);
  auto scene = engine::World::Get().NewScene("office", -1, rel);
  std::vector<engine::DataError> buildErrors;  // already reported by the scene pass
  // The checks run only on a scene that was built successfully; a failed build goes straight to
  // the discard below.
  if (engine::BuildScene(engine::ParseDocumentFile((root / rel).string(), rel), *scene, buildErrors)) {
    Checker checker{rel, report};
    checker.Check(*scene);
  }
  // Runs whether or not the build succeeded, and after the checker's block has ended, because the
  // checks work with pointers into this scene.
  engine::World::Get().DiscardScene(std::move(scene));
}

}  // namespace

// Registers the check under the name "office"; nothing else in this file calls CheckOffice.
PLIMSETT_REGISTER_CONTENT_CHECK("office", CheckOffice)

}  // namespace game
