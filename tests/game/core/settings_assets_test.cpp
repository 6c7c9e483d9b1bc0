/*
 * Feeds JSON straight into the settings assets and checks the values and the errors that result,
 * then loads the stored files through the asset database. ReadFrom joins field reading with the
 * asset's own OnLoaded step, and both report into one error list owned by the test. Empty input
 * therefore shows the built-in defaults, and bad input shows which field is blamed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/Asset.h"
#include "engine/data/JsonFields.h"
#include "game/core/EconomicConfig.h"
#include "game/core/GameSettings.h"
#include "game/core/PlayerSettings.h"
#include "tests/support/EngineFixture.h"

using namespace game;

namespace {

using SettingsAssetsTest = testing_support::EngineTest;

// The context keeps a pointer to the list, and errors are added to what is already there, so a
// test that reads several assets clears the list in between when it counts them.
template <class T>
void ReadFrom(T& asset, const nlohmann::json& j, std::vector<engine::DataError>& errors) {
  engine::DataContext dc{"test", "", T::TYPE_NAME, &errors};
  engine::JsonFieldReader reader(j, dc, nullptr);
  asset.VisitFields(reader);
  asset.OnLoaded(dc);
}

TEST_F(SettingsAssetsTest, AnAssetWithoutStoredValuesHasTheDefaults) {
  // One list serves the three assets and is checked at the end, so a complaint about any default
  // fails the test.
  std::vector<engine::DataError> errors;
  GameSettings g;
  ReadFrom(g, {{"type", "GameSettings"}}, errors);
  EXPECT_EQ(g.GameView(), GameView::human_head);
  EXPECT_EQ(g.UIpauseTimeOnLose(), 0.0f);
  EXPECT_EQ(g.UIPauseTimeOnWin(), 1.0f);
  EXPECT_FALSE(g.CanOffUI());
  EXPECT_EQ(g.LoopIndex(), 0);
  EXPECT_EQ(g.LevelIndexSkipAds(), 3);
  EXPECT_EQ(g.LevelShowRateUs(), 7);

  PlayerSettings p;
  ReadFrom(p, nlohmann::json::object(), errors);
  EXPECT_EQ(p.MoveSpeed(), 6.0f);
  EXPECT_EQ(p.MoveAcceleration(), 120.0f);
  EXPECT_EQ(p.StopDistance(), 8.0f);
  EXPECT_EQ(p.MovePositionMaxLenght(), 0.5f);
  EXPECT_EQ(p.MinDeltaY(), -65.0f);
  EXPECT_EQ(p.MaxDeltaX(), 55.0f);
  EXPECT_EQ(p.EnemyHitImpulse(), 2.5f);
  EXPECT_EQ(p.BossHitImpulse(), 3.5f);

  EconomicConfig e;
  ReadFrom(e, nlohmann::json::object(), errors);
  EXPECT_EQ(e.StartLevelCoinsValue(), 50);
  EXPECT_EQ(e.LevelAddCoinsValue(), 6);
  EXPECT_EQ(e.BossBaseCoinsCount(), 200);
  EXPECT_EQ(e.BossAddCoinsValue(), 50);
  EXPECT_EQ(e.StorePrices(), (std::vector<int>{500, 750, 1000, 1250, 1500, 1750, 2000, 2500, 3000}));
  EXPECT_EQ(e.CoinsForAdsInStore(), 500);
  EXPECT_EQ(e.LevelCountToGift(), 5);
  EXPECT_EQ(e.StartRewardLevel(), 3);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsAssetsTest, ShippedAssetsLoad) {
  auto g = engine::AssetDatabase::Load<GameSettings>("settings/GameSettings.json");
  ASSERT_TRUE(g);
  // Stored values may be tuned, so only a bound is checked here, and below only the number of
  // prices.
  EXPECT_GE(g->UIPauseTimeOnWin(), 0.0f);
  ASSERT_TRUE(engine::AssetDatabase::Load<PlayerSettings>("settings/PlayerSettings.json"));
  auto e = engine::AssetDatabase::Load<EconomicConfig>("settings/EconomicConfig.json");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->StorePrices().size(), 9u);
}

TEST_F(SettingsAssetsTest, BadValuesAreReportedWithTheirField) {
  std::vector<engine::DataError> errors;
  GameSettings g;
  ReadFrom(g, {{"gameView", "purple"}, {"ui_pauseTime_OnWin", -1}}, errors);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].field, "gameView");
  EXPECT_EQ(errors[1].field, "ui_pauseTime_OnWin");
  errors.clear();
  EconomicConfig e;
  // An empty price list and a gift interval of zero are one error each.
  ReadFrom(e, {{"storePrices", nlohmann::json::array()}, {"levelCountToGift", 0}}, errors);
  EXPECT_EQ(errors.size(), 2u);
  errors.clear();
  EconomicConfig negative;
  // An error inside a list carries the element's index: 500 at index 0 passes, -1 at index 1 is
  // reported as storePrices[1].
  ReadFrom(negative, {{"levelAddCoinsValue", -6}, {"storePrices", {500, -1}}}, errors);
  ASSERT_EQ(errors.size(), 2u) << "a negative pay-out or price is refused";
  EXPECT_EQ(errors[0].field, "levelAddCoinsValue");
  EXPECT_EQ(errors[1].field, "storePrices[1]");
}

}  // namespace
