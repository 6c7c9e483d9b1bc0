/*
 * Checks which clips the game plays and how often. The fixture builds a small level with one
 * enemy, the game manager and the sound controller, then drives it through hits, currency changes
 * and injected pointer moves. Results are read from the audio system's play count per clip, which
 * adds up over a test, so a test that starts late compares against an earlier count. The final
 * test needs no level and checks that the sound table has the rows other code points to.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/core/Saves.h"
#include "game/enemies/EnemyPart.h"
#include "game/prefabs/FieldWiring.h"
#include "game/sound/GameSounds.h"
#include "game/sound/SoundController.h"
#include "platform/testing/FakeServices.h"
#include "tests/game/gameplay/GameplayFixture.h"

using namespace game;

namespace {

// A level in code with the game's manager (it forwards haptic occasions) and the sound
// controller on the game's real sound table.
class SoundTest : public gameplay_test::GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    _fakes = std::make_unique<platform::testing::FakeServices>();
    // Sound is on by default here; a test that wants silence changes the save before it calls
    // Build.
    Saves::SoundSetting().SetValue(1);
  }
  void TearDown() override {
    GameplayFixture::TearDown();
    _fakes.reset();
  }
  void Build(EnemyType type = EnemyType::Simple) {
    // The manager and the sound controller are created and given their configs before the level
    // exists, and Ready comes last, once the enemy is registered.
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    SetFields(*manager, {{"vibrationConfig", "settings/vibration/VibrationConfig.json"}});
    auto* sounds = engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    ASSERT_TRUE(SetFields(*sounds, {{"_config", "settings/sound/SoundConfig.json"}}));
    Floor(30);
    _player = Player(-20.0f);
    _enemy = Enemy(0, 10);
    Level({{{_enemy, type}}});
    Ready();
  }
  // One accepted weapon hit, as the weapon's contact handling makes it.
  void Hit() {
    EnemyPart* part = _enemy->EnemyPuppetHips.get();
    EnemyBody* body = BodyOf(_enemy);
    // The part is asked first. When HitEnemy returns true the blow is absorbed and the enemy
    // lives, as with the helmet of a DoubleKick; otherwise the body takes the fatal hit.
    if (part->HitEnemy()) body->HitEnemyNotFatal({1, 0, 0});
    else body->HitEnemy({1, 0, 0}, 150);
  }
  // The win panel's pay-out: the balance counts up, writing every step.
  void CountCoins(int amount) {
    engine::TweenCounter(nullptr, Saves::SoftCurrency().Value(), Saves::SoftCurrency().Value() + amount, 0.5f,
                         [](int v) { Saves::SoftCurrency().SetValue(v); });
    // 45 ticks are 0.75 s, enough for the 0.5 s count to reach its end.
    Tick(45);
  }
  static engine::AudioSystem& audio() { return *engine::AudioSystem::Get(); }
  static int Played(const char* clip) { return audio().PlayedCount(clip); }

  std::unique_ptr<platform::testing::FakeServices> _fakes;
  PlayerComponent* _player = nullptr;
  EnemyComponent* _enemy = nullptr;
};

TEST_F(SoundTest, AFatalHitSoundsAsAHitOnTheBodyAndAKnockOut) {
  Build();
  StartPlay();
  Hit();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Played("hit_body"), 1);
  EXPECT_EQ(Played("knockout"), 1);
  EXPECT_EQ(Played("hit_armor"), 0);
}

TEST_F(SoundTest, AHitOnAHelmetClanks) {
  Build(EnemyType::DoubleKick);
  StartPlay();
  Hit();
  // The helmet takes this hit, so there is no death and no knock-out sound.
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(Played("hit_armor"), 1);
  EXPECT_EQ(Played("knockout"), 0);
}

TEST_F(SoundTest, ACoinCountTicksWithoutPilingUpAndSpendingRings) {
  Build();
  CountCoins(40);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 40);
  // 0.5 s of steps, at least 0.06 s between ticks: the first step and about eight more.
  EXPECT_GE(Played("coin"), 6);
  EXPECT_LE(Played("coin"), 10);
  // The sign of the change selects the clip: a gain ticks like coins, a loss rings as spending.
  Saves::SoftCurrency().Add(-25);
  EXPECT_EQ(Played("spend"), 1);
  Saves::HardCurrency().Add(5);
  EXPECT_EQ(Played("bucks"), 1);
}

TEST_F(SoundTest, WithTheSoundSwitchOffNothingIsPlayed) {
  Saves::SoundSetting().SetValue(0);
  Build();
  StartPlay();
  Hit();
  CountCoins(40);
  // Play tells whether a sound was really started, so it returns false while the switch is off.
  EXPECT_FALSE(GameSounds::Play(SoundPlace::BreakGlass));
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(audio().totalPlayed(), 0);
  EXPECT_TRUE(audio().muted());
  // Switched on again, the game is heard at once.
  Saves::SoundSetting().SetValue(1);
  EXPECT_TRUE(GameSounds::Play(SoundPlace::BreakGlass));
  EXPECT_EQ(Played("glass"), 1);
}

TEST_F(SoundTest, AHardSwipeDuringPlayWhooshesOncePerSwing) {
  Build();
  StartPlay();
  Tick(30);  // the controller finds the weapon
  // Later checks use the difference from this count, so a swing sound made earlier does not
  // matter.
  const int before = Played("swing");
  engine::Input::InjectPointerDown({100, 400});
  Tick(1);
  for (int i = 1; i <= 4; ++i) {
    // Fast swipe: 40 units per frame, 160 in all. The tick after each injected move makes it a
    // separate frame; without it the moves would fall into one.
    engine::Input::InjectPointerMove({100.0f + 40.0f * i, 400});
    Tick(1);
  }
  engine::Input::InjectPointerUp({260, 400});
  Tick(1);
  EXPECT_EQ(Played("swing") - before, 1) << "one swing, one whoosh";
  // A slow drag is no swing.
  Tick(30);
  engine::Input::InjectPointerDown({100, 400});
  Tick(1);
  for (int i = 1; i <= 10; ++i) {
    // Half a unit per frame, 5 in all, over more frames than the swipe: speed makes the sound, not
    // the act of dragging.
    engine::Input::InjectPointerMove({100.0f + 0.5f * i, 400});
    Tick(1);
  }
  engine::Input::InjectPointerUp({105, 400});
  Tick(1);
  EXPECT_EQ(Played("swing") - before, 1);
}

TEST_F(SoundTest, AnOccasionRaisedByCodeRespectsItsShortestRepeat) {
  Build();
  EXPECT_TRUE(GameSounds::Play(SoundPlace::BreakGlass));
  EXPECT_FALSE(GameSounds::Play(SoundPlace::BreakGlass)) << "within 0.1 s";
  // Seven ticks are about 0.117 s, just past the 0.1 s limit; six would land right on it.
  Tick(7);
  EXPECT_TRUE(GameSounds::Play(SoundPlace::BreakGlass));
  EXPECT_FALSE(GameSounds::Play(SoundPlace::None));
  // Only the two accepted calls count; the refused repeat and None add nothing.
  EXPECT_EQ(Played("glass"), 2);
}

TEST(SoundTableTest, EveryHapticOccasionWithASoundPointsAtARowOfTheTable) {
  platform::testing::FakeServices fakes;
  // Declared after the fakes, so the engine is destroyed before the services it uses.
  engine::Engine engine;
  auto config = engine::AssetDatabase::Load<SoundConfig>("settings/sound/SoundConfig.json");
  ASSERT_NE(config, nullptr);
  for (const auto& [value, name] : engine::EnumNames<VibrationPlace>::Get().values) {
    const SoundPlace sound = config->ForVibration(static_cast<VibrationPlace>(value));
    // An occasion may have no sound at all; only one that names a sound must have a row for it.
    if (sound != SoundPlace::None) {
      EXPECT_NE(config->Find(sound), nullptr) << name;
    }
  }
  // These sounds are looked up directly, so they are covered even if no haptic occasion leads to
  // them.
  for (SoundPlace p : {SoundPlace::Swing, SoundPlace::KnockOut, SoundPlace::CoinCount, SoundPlace::ButtonClick,
                       SoundPlace::LevelWin, SoundPlace::BossHit})
    EXPECT_NE(config->Find(p), nullptr) << static_cast<int>(p);
}

}  // namespace
