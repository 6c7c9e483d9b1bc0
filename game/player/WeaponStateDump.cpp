// Adds the weapon in the player's hand to --dump-state: what the holder shows, which may
// differ from the saved selection if the save names a weapon the table lacks.

#include <nlohmann/json.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "game/player/WeaponHandler.h"

namespace game {
namespace {

class WeaponStateDump final : public engine::EngineSystem {
 public:
  const char* SystemName() const override { return "Weapon"; }
  void OnDumpState(nlohmann::json& state) override {
    const WeaponHandler* holder = engine::FindObjectOfType<WeaponHandler>();
    if (!holder) return;
    state["weapon"] = {{"inHand", holder->currentId()}, {"isHard", holder->IsHard()}};
  }
};

}  // namespace

PLIMSETT_REGISTER_SYSTEM(WeaponStateDump, 951)

}  // namespace game
