#pragma once
// Turns the office description into the scene document the game loads at build index 1: the
// controller with its sections, the avatar, the camera that follows it, the light, floors,
// walls, the exit and the reward chest, decoration, and the places as instances of the game's
// place prefabs, grouped under their zones.

#include <nlohmann/json.hpp>

#include <string>

#include "tools/officegen/OfficeDescription.h"

namespace officegen {

inline constexpr const char* AVATAR_PREFAB = "Meta/Avatar";
inline constexpr const char* EXIT_PREFAB = "Meta/Exit";
inline constexpr const char* CHEST_PREFAB = "Meta/RewardChest";
inline constexpr const char* WALL_PREFAB = "Meta/Wall";
inline constexpr const char* LOW_WALL_PREFAB = "Meta/LowWall";
inline constexpr const char* SIGN_PREFAB = "Meta/SectionSign";
// Object path, inside the printer room prefab, of the runner whose zone the scene sets.
inline constexpr const char* PRINTER_MAN_PATH = "Bought/PrinterMan";

std::string PlacePrefab(const std::string& kind);
std::string FloorPrefab(const std::string& style);
// The scene id of a place ("place_12") and of a zone ("zone_desks").
std::string PlaceObjectId(const std::string& placeId);
std::string ZoneObjectId(const std::string& zone);

nlohmann::ordered_json BuildOfficeScene(const OfficeDescription& office);

}  // namespace officegen
