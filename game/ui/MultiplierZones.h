#pragma once
// Which multiplier the arrow of the multiplier bar points at. The arrow swings between +30 and
// -30 degrees about the view axis; angles are read in [0, 360), so -30 is 330.

namespace game {

struct MultiplierZone {
  int bonus;       // 2, 3 or 5
  int labelIndex;  // 0..4: the labels read x2, x3, x5, x3, x2
};

// a <= 5 and a > 355: x5 (label 2); 5 < a < 20: x3 (label 1); 20 <= a <= 180: x2 (label 0);
// 180 < a <= 340: x2 (label 4); 340 < a <= 355: x3 (label 3). Exactly 20 degrees, which the
// zones would otherwise leave out, counts as x2 like its mirror image 340 on the other side.
MultiplierZone ZoneAt(float degrees);

}  // namespace game
