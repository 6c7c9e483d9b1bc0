#include <gtest/gtest.h>

#include "game/player/SwingControl.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float WIDTH = 540.0f;

struct SwingFixture : ::testing::Test {
  SwingControl swing;
  SwingSettings settings;
  WeaponPose pose;
  void SetUp() override { swing.SetScreenWidth(WIDTH); }
};

TEST_F(SwingFixture, FullScreenWidthDragInOneFrameGivesDeltaMouse1000) {
  swing.Press({0, 400}, pose);
  pose = swing.Hold({WIDTH, 400}, pose, 1.0f / 60.0f, settings);
  EXPECT_FLOAT_EQ(swing.DeltaMouse().x, 1000.0f);
  EXPECT_FLOAT_EQ(swing.DeltaMouse().y, 0.0f);
  // 300 degrees per screen width, clamped to the rightmost yaw.
  EXPECT_FLOAT_EQ(swing.rotationVelocity().x, 300.0f);
  EXPECT_FLOAT_EQ(swing.deltaX(), settings.maxDeltaX);
}

TEST_F(SwingFixture, VerticalDragUsesScreenWidthTooAndTiltsUp) {
  swing.Press({100, 0}, pose);
  pose = swing.Hold({100, WIDTH * 0.1f}, pose, 1.0f / 60.0f, settings);
  EXPECT_NEAR(swing.DeltaMouse().y, 100.0f, 1e-3f);
  EXPECT_NEAR(swing.deltaY(), -30.0f, 1e-3f);  // an upward drag raises the weapon (negative pitch)
}

TEST_F(SwingFixture, StillFingerGivesZeroAndReleaseClears) {
  swing.Press({10, 10}, pose);
  pose = swing.Hold({200, 10}, pose, 1.0f / 60.0f, settings);
  EXPECT_GT(glm::length(swing.DeltaMouse()), 0.0f);
  pose = swing.Hold({200, 10}, pose, 1.0f / 60.0f, settings);
  EXPECT_FLOAT_EQ(glm::length(swing.DeltaMouse()), 0.0f);
  pose = swing.Hold({300, 10}, pose, 1.0f / 60.0f, settings);
  swing.Release(pose);
  EXPECT_FLOAT_EQ(glm::length(swing.DeltaMouse()), 0.0f);
}

TEST_F(SwingFixture, DisplacementNeverLeavesTheAllowedRadius) {
  // Long wild drags in every direction, many frames with a full follow factor.
  swing.Press({0, 0}, pose);
  const Vec2 path[] = {{5000, 0}, {5000, 5000}, {-8000, 3000}, {-8000, -9000}, {300, 20}};
  for (const Vec2& p : path) {
    for (int i = 0; i < 30; ++i) {
      pose = swing.Hold(p, pose, 1.0f, settings);  // dt * lerpSpeed >= 1: the pose jumps to the wanted one
      const Vec3 lp = pose.localPosition;
      EXPECT_LE(glm::length(lp), settings.movePositionMaxLenght + 1e-4f);
    }
  }
  // Pitch and yaw stay inside their limits too.
  EXPECT_GE(swing.deltaY(), settings.minDeltaY);
  EXPECT_LE(swing.deltaY(), settings.maxDeltaY);
  EXPECT_GE(swing.deltaX(), settings.minDeltaX);
  EXPECT_LE(swing.deltaX(), settings.maxDeltaX);
}

TEST_F(SwingFixture, PoseFollowsGraduallyAtLerpSpeed) {
  swing.Press({0, 0}, pose);
  const WeaponPose next = swing.Hold({WIDTH * 0.05f, 0}, pose, 1.0f / 60.0f, settings);
  // Wanted x is 0.2 (4 per screen width x 0.05); one frame moves 8/60 of the way.
  EXPECT_NEAR(next.localPosition.x, 0.2f * 8.0f / 60.0f, 1e-5f);
  EXPECT_NEAR(glm::length(next.localRotation), 1.0f, 1e-5f);
}

}  // namespace
