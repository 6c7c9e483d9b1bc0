/*
 * Checks how game occasions turn into haptic patterns. An occasion is looked up in a table row,
 * the row names a kind, and the kind leads to a preset in a container that holds the pattern and
 * the shortest interval between plays. Most tests build a small table from JSON in code and read
 * what the fake haptics service recorded; one loads the shipped table to check that it is
 * complete. The saved vibration setting is shared state, so tests set it where it matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "engine/data/Asset.h"
#include "engine/data/JsonFields.h"
#include "game/core/Saves.h"
#include "game/services/VibrationConfig.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/EngineFixture.h"

using namespace game;
using platform::HapticPattern;

namespace {

class VibrationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    _fakes = std::make_unique<platform::testing::FakeServices>();
  }
  void TearDown() override {
    // The engine is taken down while the fake services are still in place; they are released only
    // afterwards.
    EngineTest::TearDown();
    _fakes.reset();
  }
  template <class T>
  std::shared_ptr<T> Make(const nlohmann::json& j) {
    // Reads the fields and then calls OnLoaded, so references and checks that depend on the values
    // see them filled in. Errors from both steps gather in one list, and any of them fails the
    // test.
    auto asset = std::make_shared<T>();
    std::vector<engine::DataError> errors;
    engine::DataContext dc{"test", "", T::TYPE_NAME, &errors};
    engine::JsonFieldReader reader(j, dc, nullptr);
    asset->VisitFields(reader);
    asset->OnLoaded(dc);
    EXPECT_TRUE(errors.empty()) << engine::JoinErrors(errors);
    return asset;
  }
  // Two kinds that name one preset (interval 0.5 s), a third with its own.
  std::shared_ptr<VibrationConfig> SharedPresetTable(bool isTest = false) {
    return Make<VibrationConfig>(
        {{"isTest", isTest},
         {"TestVibration", "Complete"},
         {"container", "settings/vibration/VibrationContainer.json"},
         {"sets",
          {{{"place", "BitWithEnemyBody"}, {"type", "NormalImpact"}},
           {{"place", "BossOnThrow"}, {"type", "NormalImpact"}},
           {{"place", "GetCoins"}, {"type", "Easy"}},
           {{"place", "OpenDoor"}, {"type", "None"}}}}});
  }
  // This is a reference to the fake's own list, so clearing it resets the record.
  std::vector<HapticPattern>& played() { return _fakes->haptics->played; }
  std::unique_ptr<platform::testing::FakeServices> _fakes;
};

TEST_F(VibrationTest, OccasionsPlayTheirKindsPatternAndNothingWhenSwitchedOff) {
  auto table = SharedPresetTable();
  table->Vibrate(VibrationPlace::GetCoins);
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0], HapticPattern::Selection);
  Saves::VibrationSetting().SetValue(0);
  // Two seconds pass, so the silence that follows comes from the setting and not from a preset's
  // interval.
  Tick(120);
  table->Vibrate(VibrationPlace::BitWithEnemyBody);
  table->Vibrate(VibrationPlace::GetCoins);
  EXPECT_EQ(played().size(), 1u);
}

TEST_F(VibrationTest, KindsSharingAPresetShareItsInterval) {
  auto table = SharedPresetTable();
  table->Vibrate(VibrationPlace::BitWithEnemyBody);
  table->Vibrate(VibrationPlace::BossOnThrow);  // same preset, within its interval
  EXPECT_EQ(played().size(), 1u);
  table->Vibrate(VibrationPlace::GetCoins);  // another preset
  EXPECT_EQ(played().size(), 2u);
  Tick(12);  // 0.2 s: past the heavy-impact preset's 0.15 s
  table->Vibrate(VibrationPlace::BossOnThrow);
  EXPECT_EQ(played().size(), 3u);
  EXPECT_EQ(played()[2], HapticPattern::HeavyImpact);
}

TEST_F(VibrationTest, RowsOfKindNoneAndOccasionsWithoutARowStayStill) {
  auto table = SharedPresetTable();
  table->Vibrate(VibrationPlace::OpenDoor);
  table->Vibrate(VibrationPlace::FallDawn);
  // Three ways to stay still: a row of kind None, an occasion with no row, and the None occasion
  // itself.
  table->Vibrate(VibrationPlace::None);
  EXPECT_TRUE(played().empty());
}

TEST_F(VibrationTest, TestModePlaysTheTestKindForEveryOccasion) {
  auto table = SharedPresetTable(/*isTest=*/true);
  table->Vibrate(VibrationPlace::OpenDoor);
  ASSERT_EQ(played().size(), 1u);
  // OpenDoor has kind None in this table, so the pattern can only come from the test kind,
  // Complete.
  EXPECT_EQ(played()[0], HapticPattern::Success);
}

TEST_F(VibrationTest, FirstStartSwitchesVibrationOffUpToAndroid71Only) {
  struct Case {
    int sdk;
    int setting;
  };
  // SDK 25 is Android 7.1 and 26 is Android 8.0, so the first two cases sit on either side of the
  // limit.
  for (const Case c : {Case{25, 0}, Case{26, 1}, Case{19, 0}}) {
    // Init decides only while this flag is 0, so it is cleared for each case.
    Saves::DidFirstInitVibro().SetValue(0);
    Saves::VibrationSetting().SetValue(1);
    _fakes->haptics->androidSdkLevel = c.sdk;
    SharedPresetTable()->Init();
    EXPECT_EQ(Saves::VibrationSetting().Value(), c.setting) << c.sdk;
    EXPECT_EQ(Saves::DidFirstInitVibro().Value(), 1);
  }
  // A later start never overrides the user's choice.
  Saves::VibrationSetting().SetValue(1);
  // SDK 21 would switch vibration off on a first start, but the loop has left the flag at 1, so
  // the setting stays as it is.
  _fakes->haptics->androidSdkLevel = 21;
  SharedPresetTable()->Init();
  EXPECT_EQ(Saves::VibrationSetting().Value(), 1);
}

TEST_F(VibrationTest, ShippedTableHasARowForEveryOccasion) {
  auto table = engine::AssetDatabase::Load<VibrationConfig>("settings/vibration/VibrationConfig.json");
  ASSERT_TRUE(table);
  std::set<VibrationPlace> places;
  for (const auto& row : table->Sets()) {
    places.insert(row.Place());
    EXPECT_NE(row.Type(), VibrationType::None) << static_cast<int>(row.Place());
  }
  // Occasions are walked as numbers from 1 up to the last name. One added after UiVibrationOn is
  // not checked until this bound moves.
  for (int p = 1; p <= static_cast<int>(VibrationPlace::UiVibrationOn); ++p)
    EXPECT_TRUE(places.count(static_cast<VibrationPlace>(p))) << "no row for occasion " << p;
  ASSERT_TRUE(table->Container());
  for (int k = 1; k <= static_cast<int>(VibrationType::FastImpact); ++k) {
    played().clear();
    // A second between kinds keeps the interval of a shared preset from silencing the next one.
    Tick(60);
    table->Container()->Vibrate(static_cast<VibrationType>(k));
    EXPECT_EQ(played().size(), 1u) << "kind " << k << " has no preset";
  }
}

TEST_F(VibrationTest, AnUnknownPatternNameIsRefusedWithItsField) {
  auto preset = std::make_shared<VibrationPreset>();
  std::vector<engine::DataError> errors;
  engine::DataContext dc{"test", "", "VibrationPreset", &errors};
  const nlohmann::json fields = {{"vibroTypeAndroid", "rumble"}};
  engine::JsonFieldReader reader(fields, dc, nullptr);
  preset->VisitFields(reader);
  preset->OnLoaded(dc);
  // Exactly one error also shows that the fields left out of the JSON are not reported.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].field, "vibroTypeAndroid");
}

}  // namespace
