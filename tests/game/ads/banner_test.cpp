// The banner area of the game's canvas: a house banner until the real banner loads, taps that
// open the banner's page, the debug switch that takes advertising away, the gesture bar.

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/BannerController.h"
#include "game/ads/BannerStatus.h"
#include "game/ads/HouseBannerSettings.h"
#include "game/core/Saves.h"
#include "game/prefabs/GamePanels.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/AdvertisingFixture.h"

using namespace game;

namespace {

class BannerTest : public testing_support::ScreensTest {
 protected:
  // Both lookups are dereferenced unchecked, so the screens must have been built first.
  BannerController& Controller() const { return *Find("BannerSlot/Area")->GetComponent<BannerController>(); }
  // The house banners on show in the area.
  static int ShownBanners(const BannerController& c) {
    int shown = 0;
    // Adds 0 or 1 for each banner. One without a picture object counts as hidden.
    for (const BannerInfo& b : c.Banners()) shown += b.pictureObject && b.pictureObject->activeSelf();
    return shown;
  }
};

TEST_F(BannerTest, OneHouseBannerShowsUntilTheRealBannerLoadsAndATapOpensItsPage) {
  BuildScreens();
  Tick(3);
  BannerController& c = Controller();
  ASSERT_GE(c.Banners().size(), 3u);
  EXPECT_EQ(ShownBanners(c), 1);
  // BannedId is used as an index into Banners, and the picture at that index must be the one on
  // show.
  const BannerInfo& shown = c.Banners()[static_cast<size_t>(c.BannedId())];
  EXPECT_TRUE(shown.pictureObject->activeSelf());
  // The banner's name is the link between picture and page: the settings entry found under it
  // supplies the address that the tap must open.
  auto links = engine::AssetDatabase::Load<HouseBannerSettings>("settings/HouseBanners.json");
  ASSERT_TRUE(links && links->Find(shown.Name));
  Press("BannerSlot/Area");
  ASSERT_EQ(fakes().url->opened.size(), 1u);
  EXPECT_EQ(fakes().url->opened[0], links->Find(shown.Name)->urlAndroid);

  fakes().ads->SimulateBannerLoaded();
  Tick(2);
  EXPECT_TRUE(BannerStatus::AdBannerLoaded);
  EXPECT_TRUE(c.IsLoad());
  EXPECT_EQ(ShownBanners(c), 0);
  Press("BannerSlot/Area");
  EXPECT_EQ(fakes().url->opened.size(), 1u) << "the real banner takes the taps now";
}

// The load was announced before this area existed, so the area cannot learn of it from the event.
// It has to read the state that was kept when it starts.
TEST_F(BannerTest, AnAreaMadeAfterTheBannerLoadedPutsItsPlaceholderAwayAtOnce) {
  BuildScreens();
  fakes().ads->SimulateBannerLoaded();
  Tick(2);
  engine::GameObject* late = ui_look::BuildBannerArea(_canvas->transform());
  Tick(1);
  auto* c = late->transform()->Find("Area")->gameObject()->GetComponent<BannerController>();
  EXPECT_TRUE(c->IsLoad());
  EXPECT_EQ(ShownBanners(*c), 0);
}

TEST_F(BannerTest, SwitchingAdvertisingOffHidesTheAreaAndRemovesTheBanner) {
  BuildScreens();
  testing_support::AddAdvertisingAdapter();
  Tick(2);
  ASSERT_TRUE(Find("BannerSlot/Area")->activeSelf());
  // The change acts inside SetValue: the area, its white backing and the banner request are
  // checked without a frame in between.
  Saves::ForceRewardedAds().SetValue(1);
  EXPECT_FALSE(Find("BannerSlot/Area")->activeSelf());
  EXPECT_FALSE(Find("BannerSlot/White")->activeSelf());
  EXPECT_EQ(fakes().publisher->CountOf("DestroyBanner"), 1);
  Saves::ForceRewardedAds().SetValue(0);
  EXPECT_TRUE(Find("BannerSlot/Area")->activeSelf());
  EXPECT_TRUE(Find("BannerSlot/White")->activeSelf());
  EXPECT_EQ(fakes().publisher->CountOf("LoadBanner"), 0) << "the banner returns only with the next request";
}

TEST_F(BannerTest, TheAreaReachesUpByTheGestureBar) {
  engine::Screen::SetResolution(1080, 1920);
  // The rectangle is x, y, width, height. It ends at 60 + 1740 = 1800 of 1920, so 120 px are cut
  // off at the top as well. The area must move by the lower 60 alone.
  engine::Screen::SetSafeArea({0, 60, 1080, 1740});  // a 60 px gesture bar at the bottom
  BuildScreens();
  auto* slot = Find("BannerSlot")->GetComponent<engine::ui::RectTransform>();
  const float before = slot->offsetMax().y;
  Tick(4);
  EXPECT_NEAR(slot->offsetMax().y, before + 60.0f, 0.01f);
  // Screen settings are global and outlive the test, so they are put back for the tests that
  // follow.
  engine::Screen::ResetSafeArea();
  engine::Screen::SetResolution(540, 960);
}

TEST_F(BannerTest, AHouseBannerAddressMustBeAWebAddress) {
  std::vector<engine::DataError> errors;
  HouseBannerSettings s;
  engine::DataContext dc{"test", "", HouseBannerSettings::TYPE_NAME, &errors};
  // Each entry breaks one rule: the first has a script address, the second a proper address but a
  // name already taken. The later of two equal names is the one reported.
  const nlohmann::json file = nlohmann::json::parse(R"json({"banners": [
      {"name": "A", "urlAndroid": "javascript:alert(1)"},
      {"name": "A", "urlAndroid": "https://x.example"}]})json");
  engine::JsonFieldReader reader(file, dc, nullptr);
  // The fields are read before OnLoaded runs on the filled object. Both steps share one context,
  // so whatever either finds lands in the same list.
  s.VisitFields(reader);
  s.OnLoaded(dc);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].field, "banners[0].urlAndroid");
  EXPECT_EQ(errors[1].field, "banners[1].name") << "names are unique";
}

}  // namespace
