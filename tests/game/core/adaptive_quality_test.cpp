/*
 * Checks how a measured frame rate decides whether a light casts shadows. RunAt imitates a device
 * of a given speed by ticking with that frame length, while PlaceLight creates the component under
 * test. A first run measures for a few seconds, stores the rate under KEY and disables the
 * component; a later run applies the stored rate without measuring. BootStartupScene has to come
 * first, because without a game manager the component neither measures to an end nor changes the
 * light.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "game/diagnostics/AdaptiveQualitySettingFPS.h"
#include "tests/game/core/FlowFixture.h"

using game::AdaptiveQualitySettingFPS;

namespace {

constexpr const char* KEY = AdaptiveQualitySettingFPS::KEY;

class AdaptiveQualityTest : public testing_support::FlowTest {
 protected:
  // The level's light with the quality component, as the office light prefab makes it.
  void PlaceLight(bool withLight = true) {
    engine::GameObject* go = engine::GameObject::Create("Ceiling Light");
    if (withLight) _light = go->AddComponent<engine::Light>();
    _quality = go->AddComponent<AdaptiveQualitySettingFPS>();
  }
  // Frames of `fps` frames a second of real time: a device of that speed.
  void RunAt(double fps, double seconds) { Tick(static_cast<int>(seconds * fps + 0.5), 1.0 / fps); }
  static engine::PreferenceStore& store() { return engine::PreferenceStore::Get(); }

  engine::Light* _light = nullptr;
  AdaptiveQualitySettingFPS* _quality = nullptr;
};

TEST_F(AdaptiveQualityTest, AFastFirstRunKeepsShadowsAndStoresItsVerdict) {
  BootStartupScene();
  PlaceLight();
  RunAt(60, 2.0);
  EXPECT_TRUE(_quality->IsMeasuring());
  EXPECT_FALSE(store().HasKey(KEY)) << "nothing is stored before the measurement ends";
  // Brings the total to 4.5 s; the measurement was still running at 2 s and must have ended by
  // now.
  RunAt(60, 2.5);
  ASSERT_TRUE(store().HasKey(KEY));
  EXPECT_NEAR(store().GetFloat(KEY), 60.0f, 1.0f);
  // An untouched light is Soft, as the last test shows, so Hard proves that the verdict was
  // applied.
  EXPECT_EQ(_light->shadows, engine::LightShadows::Hard);
  EXPECT_FALSE(_quality->enabled());
}

TEST_F(AdaptiveQualityTest, ASlowFirstRunSwitchesShadowsOffAndTheNextStartReusesIt) {
  BootStartupScene();
  PlaceLight();
  RunAt(20, 5.0);
  ASSERT_TRUE(store().HasKey(KEY));
  EXPECT_LT(store().GetFloat(KEY), 25.0f);
  EXPECT_EQ(_light->shadows, engine::LightShadows::None);
  // Puts the verdict on disk before the restart, which stands for closing and reopening the game.
  store().Save();

  // The next start is on a fast machine: the stored verdict applies at once, no new measure.
  RestartEngine();
  BootStartupScene();
  PlaceLight();
  Tick();
  EXPECT_FALSE(_quality->IsMeasuring());
  EXPECT_FALSE(_quality->enabled());
  EXPECT_EQ(_light->shadows, engine::LightShadows::None);
  RunAt(60, 5.0);
  EXPECT_LT(store().GetFloat(KEY), 25.0f) << "the stored value is not measured again";
}

TEST_F(AdaptiveQualityTest, AStoredValueMustBeAboveTwentyFiveForShadows) {
  struct Case {
    float stored;
    engine::LightShadows expected;
  } cases[] = {{25.0f, engine::LightShadows::None}, {25.01f, engine::LightShadows::Hard}, {3.0f, engine::LightShadows::None}};
  BootStartupScene();
  for (const auto& c : cases) {
    store().SetFloat(KEY, c.stored);
    // A new component for each value, since the stored rate is taken up when a component starts.
    // The previous one is switched off at the end of the loop.
    PlaceLight();
    Tick();
    EXPECT_EQ(_light->shadows, c.expected) << c.stored;
    _quality->gameObject()->SetActive(false);
  }
}

TEST_F(AdaptiveQualityTest, SlowMotionDoesNotMakeTheDeviceLookFast) {
  BootStartupScene();
  PlaceLight();
  engine::Time::SetTimeScale(0.2f);
  // 100 frames in 5 s of real time. Measured in scaled time they would fill just 1 s and pass for
  // 100 frames a second.
  RunAt(20, 5.0);
  engine::Time::SetTimeScale(1.0f);
  RunAt(20, 1.0);
  ASSERT_TRUE(store().HasKey(KEY));
  EXPECT_LT(store().GetFloat(KEY), 25.0f);
}

TEST_F(AdaptiveQualityTest, ASceneWithoutALightIsMeasuredWithoutFailing) {
  BootStartupScene();
  PlaceLight(/*withLight=*/false);
  RunAt(60, 4.5);
  EXPECT_TRUE(store().HasKey(KEY));
  EXPECT_FALSE(_quality->enabled());
}

TEST_F(AdaptiveQualityTest, WithoutAGameManagerNothingHappens) {
  PlaceLight();
  // The same load that stores a verdict and removes shadows in the slow first run, so the missing
  // manager is what makes the difference.
  RunAt(20, 5.0);
  EXPECT_FALSE(store().HasKey(KEY));
  EXPECT_TRUE(_quality->enabled());
  EXPECT_EQ(_light->shadows, engine::LightShadows::Soft);
}

}  // namespace
