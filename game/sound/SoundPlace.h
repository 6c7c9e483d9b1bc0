#pragma once
// The occasions for sound effects. Code asks for an occasion, never for a sound file: the
// sound table (content/settings/sound/SoundConfig.json) decides what each one sounds like.
//
// Raise one with a single line, anywhere in the game:
//   GameSounds::Play(SoundPlace::BreakGlass);
// Many occasions need no call at all: the sound controller hears them already.
//   - every haptic occasion (GameManager::PlayVibration) plays the sound the table's
//     "fromVibration" rows give it: enemy hits, office objects, glass, doors, boss hits...
//   - GameEvents: OnGameStart, OnEnemyDie, OnWinFinish / OnBossWin, OnGameLose, OnBossStart
//   - every UI button click, every step of a coin or bucks count (up or down)
//   - the weapon swing, from the swing strength
// Add a new occasion at the end (the numbers are stored in the table by name, but keep them).

#include "engine/data/FieldVisitor.h"

namespace game {

enum class SoundPlace : int {
  None = 0,
  Swing = 1,             // a weapon swing hard enough to hit (the controller)
  HitEnemyBody = 2,      // an enemy's fatal hit (haptic BitWithEnemyBody)
  HitEnemyArmor = 3,     // a non-fatal hit: armour or a hit that only knocks back (BitWithEnemyArmor)
  KnockOut = 4,          // an enemy knocked out (OnEnemyDie)
  HitOfficeStaff = 5,    // the weapon hits a loose office object (BitWithOfficeStaff)
  HitFlyingObject = 6,   // the weapon hits a thrown object (BitWithFlyingObject)
  BreakGlass = 7,        // glass breaks (BitWithGlass)
  FallDown = 8,          // the player falls through a floor (FallDawn)
  OpenDoor = 9,          // a door opens (OpenDoor)
  CoinCount = 10,        // one step of a coin count-up (SoftCurrency rises)
  BucksCount = 11,       // one step of a bucks count-up (HardCurrency rises)
  Spend = 12,            // coins or bucks spent (a balance falls)
  ButtonClick = 13,      // any UI button clicked
  PlayerKnockedOut = 14, // the player is knocked out (GetDamageFromEnemy)
  PlayerHitByObject = 15,// a thrown object hits the player (GetDamageFromFlyingObjects)
  LevelWin = 16,         // OnWinFinish, OnBossWin
  LevelLose = 17,        // OnGameLose
  LevelStart = 18,       // OnGameStart
  BossStart = 19,        // OnBossStart
  BossThrow = 20,        // the thrown weapon stops at the boss (BossOnThrow)
  BossHit = 21,          // a non-fatal weapon or hand hit on the boss (BossHitWeapon, BossHitHand)
  BossKill = 22,         // the killing hit on the boss (BossWeaponKill, BossHandKill)
  BossSlam = 23,         // a scanner slam (BossOnScannerHit)
  BossPress = 24,        // a press tap (BossPressDown)
  BossPaper = 25,        // the scanner's printed copy (BossScannerPaper)
  BossFly = 26,          // the press boss's final flight (BossFlyFromPress)
  GiftFill = 27,         // the gift bar fills a step (GiftFill)
  OpenStoreItem = 28,    // a store item is opened (UiOpenStoreItem)
  WallOfObjects = 29,    // the player walks into loose objects (BitWithWallOfObjects)
};

}  // namespace game

#define GAME_SP(n) {game::SoundPlace::n, #n}
PLIMSETT_ENUM_NAMES(game::SoundPlace, GAME_SP(None), GAME_SP(Swing), GAME_SP(HitEnemyBody), GAME_SP(HitEnemyArmor),
                    GAME_SP(KnockOut), GAME_SP(HitOfficeStaff), GAME_SP(HitFlyingObject), GAME_SP(BreakGlass),
                    GAME_SP(FallDown), GAME_SP(OpenDoor), GAME_SP(CoinCount), GAME_SP(BucksCount), GAME_SP(Spend),
                    GAME_SP(ButtonClick), GAME_SP(PlayerKnockedOut), GAME_SP(PlayerHitByObject), GAME_SP(LevelWin),
                    GAME_SP(LevelLose), GAME_SP(LevelStart), GAME_SP(BossStart), GAME_SP(BossThrow),
                    GAME_SP(BossHit), GAME_SP(BossKill), GAME_SP(BossSlam), GAME_SP(BossPress), GAME_SP(BossPaper),
                    GAME_SP(BossFly), GAME_SP(GiftFill), GAME_SP(OpenStoreItem), GAME_SP(WallOfObjects))
#undef GAME_SP
