#pragma once
// Placement names the game sends with every ad request; the ad networks report by them.

#include <string>

#include "game/services/EventsAnalytics.h"

namespace game::ad_placements {

inline constexpr const char* INTERSTITIAL_WIN = EventsAnalytics::INTERSTITIOANAL_WIN;  // "int_win"
inline constexpr const char* META_INTER = EventsAnalytics::META_INTER;                 // "meta_inter"
inline constexpr const char* MAIN_SCREEN = "main_screen";                              // the banner
inline constexpr const char* GIFT_GET = EventsAnalytics::GIFT_BOX;                     // "gift_get"
inline constexpr const char* OPEN_META_PLACE = EventsAnalytics::OPEN_PLACE;            // "open_meta_place"
inline constexpr const char* META_BONUS_CHEST = EventsAnalytics::META_BONUS_CHEST;     // "meta_bonus_chest"
inline constexpr const char* SHOP_GET_COINS = EventsAnalytics::SHOP_COINS;             // "shop_get_coins"
// Sent when a request names no placement.
inline constexpr const char* UNKNOWN = "Unknown";

// "boss_get_{0}_coins" with the chosen multiplier: boss_get_3_coins.
std::string BossGetCoins(int multiplier);

}  // namespace game::ad_placements
