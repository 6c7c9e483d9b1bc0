/*
 * Swipes a soft weapon across the screen and measures how far its tip lags behind the straight
 * line from the grip. The angle is compared at rest, at its largest during the swipe, and two
 * seconds after release.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "game/core/Saves.h"
#include "game/player/RubberWeapon.h"
#include "game/player/SwordMove.h"
#include "game/player/WeaponHandler.h"
#include "tests/game/gameplay/GameplayFixture.h"

using namespace game;
using gameplay_test::GameplayFixture;

namespace {

class FloppyWeaponTest : public GameplayFixture {};

TEST_F(FloppyWeaponTest, AFloppyWeaponTrailsBehindTheSwingAndStraightensAgain) {
  Floor(20);
  PlayerComponent* player = Player(1.0f);
  Ready();
  auto* weapons = player->GetComponentInChildren<WeaponHandler>(true);
  std::string floppy;
  // The last weapon in the config that is not hard wins, and selecting its id in the saves must
  // change what the handler reports.
  for (const auto& w : weapons->config->weapons)
    if (!w.isHard) floppy = w.id;
  ASSERT_FALSE(floppy.empty());
  Saves::SelectedStoreItem().SetValue(floppy);
  ASSERT_FALSE(weapons->IsHard());
  auto* rubber = player->GetComponentInChildren<RubberWeapon>();
  ASSERT_NE(rubber, nullptr);
  Tick(60);
  auto straightTip = [&] {
    return rubber->transform()->TransformPoint(engine::Vec3(0, 0, 1)) - rubber->transform()->position();
  };
  auto bend = [&] {
    const engine::Vec3 tip = glm::normalize(rubber->tipPosition() - rubber->transform()->position());
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(tip, glm::normalize(straightTip())), -1.0f, 1.0f)));
  };
  const float resting = bend();
  EXPECT_LT(resting, 20.0f);  // a little droop at rest
  // A fast swipe: the tip lags behind the grip.
  engine::Input::InjectPointerDown({60, 400});
  Tick(1);
  float most = 0.0f;
  // One 50-pixel step per frame, from x = 60 to 460.
  for (int i = 1; i <= 8; ++i) {
    engine::Input::InjectPointerMove({60.0f + i * 50.0f, 400});
    Tick(1);
    most = std::max(most, bend());
  }
  engine::Input::InjectPointerUp({460, 400});
  EXPECT_GT(most, resting + 5.0f);
  Tick(120);
  EXPECT_LT(bend(), resting + 2.0f);
}

}  // namespace
