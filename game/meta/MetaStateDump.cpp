// Adds the office to --dump-state while the office scene is loaded: the current section, each
// place with its state and its money point's stack, the avatar, the printer rooms' runners
// and the tutorial's step.

#include <nlohmann/json.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "game/core/Saves.h"
#include "game/meta/MetaController.h"
#include "game/meta/MetaExit.h"
#include "game/meta/MetaMoneyPoint.h"
#include "game/meta/MetaPlace.h"
#include "game/meta/MetaPlayer.h"
#include "game/meta/MetaRewardChest.h"
#include "game/meta/MetaTutorial.h"
#include "game/meta/PrinterMan.h"

namespace game {
namespace {

// The payout is worked out for the bills shown now, not for a full stack, so it belongs to the
// "bills" value beside it.
nlohmann::json MoneyPointState(const MetaMoneyPoint& point) {
  return {{"key", point.StoreKey()},          {"bills", point.ShownBills()},
          {"total", point.TotalCount()},      {"secondsPerBill", point.TimeDelta()},
          {"bucksPerBill", point.CostDelta()}, {"openTimeMillis", point.OpenTimeMillis()},
          {"catchUpSeconds", point.LastElapsedSeconds()}, {"catchUpBills", point.LastCatchUp()},
          {"payout", point.Payout(point.ShownBills())}};
}

// Keeps no state of its own: each dump looks the objects up afresh, so no pointer is held over a
// change of scene.
class MetaStateDump final : public engine::EngineSystem {
 public:
  const char* SystemName() const override { return "MetaState"; }
  void OnDumpState(nlohmann::json& state) override {
    // Comes before the controller check and goes to the top level, so the tutorial is reported
    // even where no controller is found.
    if (auto* tutorial = engine::FindObjectOfType<MetaTutorial>(true))
      state["metaTutorial"] = engine::EnumNames<MetaTutorial::States>::Get().NameOf(static_cast<int>(tutorial->State()));
    auto* controller = engine::FindObjectOfType<MetaController>();
    // Leaves the "meta" key out altogether, which tells a scene without the office from an office
    // with no places.
    if (!controller) return;
    nlohmann::json meta;
    meta["section"] = Saves::CurrentMetaSection().Value();
    meta["visitSeconds"] = controller->VisitTime();
    meta["builtThisVisit"] = controller->BuildCount();
    nlohmann::json places = nlohmann::json::array();
    for (const MetaPlaceSection& section : controller->Sections())
      for (const MetaPlaceItem& item : section.section) {
        // An entry with no place assigned is still written, with id and price alone, so the array
        // has one element for each configured place.
        nlohmann::json p = {{"id", item.Id}, {"price", item.priceToOpen}};
        if (MetaPlace* place = item.Place()) {
          // The name comes from the table at the end of MetaPlace.h, so a new State needs an entry
          // there as well.
          p["state"] = engine::EnumNames<MetaPlace::State>::Get().NameOf(static_cast<int>(place->state()));
          const engine::Vec3 at = place->transform()->position();
          // Height is left out. A braced list of numbers becomes a JSON array, so x 1.5 and z -2
          // give [1.5, -2.0].
          p["position"] = {at.x, at.z};
          // Only a bought place has had its money point set up with its config, so for other
          // states the point's figures would mean nothing.
          if (auto* point = place->gameObject()->GetComponentInChildren<MetaMoneyPoint>(true);
              point && place->state() == MetaPlace::State::Bought) {
            p["moneyPoint"] = MoneyPointState(*point);
            const engine::Vec3 m = point->transform()->position();
            p["moneyPoint"]["position"] = {m.x, m.z};
          }
        }
        places.push_back(p);
      }
    meta["places"] = places;
    if (MetaPlayer* player = controller->MetaPlayer()) {
      const engine::Vec3 at = player->transform()->position();
      meta["avatar"] = {{"position", {at.x, at.z}}, {"running", player->IsRunning()}, {"collecting", player->IsCollecting()}};
    }
    if (auto* exit = engine::FindObjectOfType<MetaExit>(true)) meta["exitOpen"] = exit->IsOpen();
    // A hidden chest gives false, while a scene in which no chest is found has no such key.
    if (auto* chest = engine::FindObjectOfType<MetaRewardChest>(true)) meta["chestShown"] = chest->gameObject()->activeSelf();
    nlohmann::json runners = nlohmann::json::array();
    for (PrinterMan* man : engine::FindObjectsOfType<PrinterMan>())
      runners.push_back({{"rounds", man->Rounds()}, {"sheetsInHands", man->SheetsInHands()},
                         {"activePoints", man->ActivePoints().size()}});
    // Written even when empty, unlike the avatar, whose key is missing without a player.
    meta["printerMen"] = runners;
    state["meta"] = meta;
  }
};

}  // namespace

PLIMSETT_REGISTER_SYSTEM(MetaStateDump, 955)

}  // namespace game
