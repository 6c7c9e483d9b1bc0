/*
 * Gives each idle pose a fixed number and a text name. EnemyAnimations casts the number straight
 * to int for the animator, so renumbering a value changes which pose is asked for.
 */
#pragma once
// Idle poses of office enemies: the value of the animator's integer parameter "IdleId".

#include "engine/data/FieldVisitor.h"

namespace game {

enum class AnimationType {
  // Not a pose: it makes EnemyAnimations::IdlePoseId use the raw id instead.
  None = -1,
  Simple = 0,
  Phone = 1,
  Sit = 2,
  TalkArmsBlows = 3,
  TalkSimple = 4,
  DrinkWater = 5,
  ArmStretching = 6,
  Patting = 7,
  ShoulderRubbing = 8,
  SwordSlash = 9,
  BossScannerIdle = 10,
};

}  // namespace game

// Pairs values with names one by one; a value added to the enum needs its own entry here.
PLIMSETT_ENUM_NAMES(game::AnimationType, {game::AnimationType::None, "None"}, {game::AnimationType::Simple, "Simple"},
                    {game::AnimationType::Phone, "Phone"}, {game::AnimationType::Sit, "Sit"},
                    {game::AnimationType::TalkArmsBlows, "TalkArmsBlows"},
                    {game::AnimationType::TalkSimple, "TalkSimple"}, {game::AnimationType::DrinkWater, "DrinkWater"},
                    {game::AnimationType::ArmStretching, "ArmStretching"},
                    {game::AnimationType::Patting, "Patting"},
                    {game::AnimationType::ShoulderRubbing, "ShoulderRubbing"},
                    {game::AnimationType::SwordSlash, "SwordSlash"},
                    {game::AnimationType::BossScannerIdle, "BossScannerIdle"})
