/*
 * Gives each occasion a fixed number and registers its text name. VibrationConfig maps these
 * occasions to kinds of vibration, and SoundConfig maps them to sounds, so one occasion can drive
 * both.
 */
#pragma once
// The occasions of haptic feedback. Code asks for an occasion, never for a pattern.

#include "engine/data/FieldVisitor.h"

namespace game {

enum class VibrationPlace : int {
  None = 0,
  UiStoreOpenClick = 1,
  BitWithEnemyBody = 2,
  BitWithEnemyArmor = 3,
  BitWithOfficeStaff = 4,
  BitWithFlyingObject = 5,
  // The macro below turns this spelling into the registered name, so renaming the enumerator also
  // changes the text that stands for it.
  FallDawn = 6,
  OpenDoor = 7,
  BitWithGlass = 8,
  GetCoins = 9,
  GetDamageFromEnemy = 10,
  GetDamageFromFlyingObjects = 11,
  GiftFill = 12,
  BossOnThrow = 13,
  BossOnScannerHit = 14,
  BossScannerPaper = 15,
  BossPressDown = 16,
  BossFlyFromPress = 17,
  BossHitWeapon = 18,
  BossWeaponKill = 19,
  BossHitHand = 20,
  BossHandKill = 21,
  BitWithWallOfObjects = 22,
  UiMultiplierClick = 23,
  UiOpenStoreItem = 24,
  UiVibrationOn = 25,
};

}  // namespace game

// Builds the value and its text from one token so the two cannot differ: GAME_VP(OpenDoor) becomes
// {game::VibrationPlace::OpenDoor, "OpenDoor"}.
#define GAME_VP(n) {game::VibrationPlace::n, #n}
// This list is kept by hand: an occasion added to the enum gets a registered name only when it is
// added here too.
PLIMSETT_ENUM_NAMES(game::VibrationPlace, GAME_VP(None), GAME_VP(UiStoreOpenClick), GAME_VP(BitWithEnemyBody),
                    GAME_VP(BitWithEnemyArmor), GAME_VP(BitWithOfficeStaff), GAME_VP(BitWithFlyingObject),
                    GAME_VP(FallDawn), GAME_VP(OpenDoor), GAME_VP(BitWithGlass), GAME_VP(GetCoins),
                    GAME_VP(GetDamageFromEnemy), GAME_VP(GetDamageFromFlyingObjects), GAME_VP(GiftFill),
                    GAME_VP(BossOnThrow), GAME_VP(BossOnScannerHit), GAME_VP(BossScannerPaper),
                    GAME_VP(BossPressDown), GAME_VP(BossFlyFromPress), GAME_VP(BossHitWeapon),
                    GAME_VP(BossWeaponKill), GAME_VP(BossHitHand), GAME_VP(BossHandKill),
                    GAME_VP(BitWithWallOfObjects), GAME_VP(UiMultiplierClick), GAME_VP(UiOpenStoreItem),
                    GAME_VP(UiVibrationOn))
#undef GAME_VP
