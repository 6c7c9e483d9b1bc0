/*
 * Numbers the kinds of vibration and registers a text name for each. They are the link between the
 * two tables: VibrationConfig picks a kind for an occasion, and VibrationContainer finds the
 * preset for that kind.
 */
#pragma once
// Kinds of vibration; the container turns each kind into a haptic preset.

#include "engine/data/FieldVisitor.h"

namespace game {

enum class VibrationType : int {
  // Means no vibration: VibrationConfig stops here and does not ask the container.
  None = 0,
  Easy = 1,
  Mistake = 2,
  SingleLight = 3,
  Complete = 4,
  ShortComplete = 5,
  NormalImpact = 6,
  FastImpact = 7,
};

}  // namespace game

// A new kind needs an entry here as well as in the enum to have a registered name.
PLIMSETT_ENUM_NAMES(game::VibrationType, {game::VibrationType::None, "None"}, {game::VibrationType::Easy, "Easy"},
                    {game::VibrationType::Mistake, "Mistake"}, {game::VibrationType::SingleLight, "SingleLight"},
                    {game::VibrationType::Complete, "Complete"},
                    {game::VibrationType::ShortComplete, "ShortComplete"},
                    {game::VibrationType::NormalImpact, "NormalImpact"},
                    {game::VibrationType::FastImpact, "FastImpact"})
