/*
 * Splices the chosen multiplier into the name, so 5 gives boss_get_5_coins.
 */
#include "game/ads/AdPlacements.h"

namespace game::ad_placements {

std::string BossGetCoins(int multiplier) { return "boss_get_" + std::to_string(multiplier) + "_coins"; }

}  // namespace game::ad_placements
