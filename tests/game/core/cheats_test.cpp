/*
 * Runs the debug cheats by name and checks that they change saves, panels, levels and advertising
 * as ordinary play would. SetUp boots the start-up scene and adds a DebugGameEvents component with
 * a currency input field; Run then invokes one operation on it, with an optional argument after a
 * colon. Some tests go through DebugOptionsModel instead, the second way into the same actions.
 * Results are read from Saves, the preference store, the current panel and the recorded publisher
 * calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IStoreOpener.h"
#include "game/core/Saves.h"
#include "game/diagnostics/DebugGameEvents.h"
#include "game/diagnostics/DebugOptions.h"
#include "game/prefabs/FieldWiring.h"
#include "game/store/StorePageSettings.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"
#include "platform/debug/DebugOptionsModel.h"
#include "tests/game/core/FlowFixture.h"
#include "tests/support/AdvertisingFixture.h"

using namespace game;

namespace {

// Stands in for the store's opening button.
class FakeStoreOpener : public engine::Component, public IStoreOpener {
  PLIMSETT_COMPONENT(FakeStoreOpener)

 public:
  int opened = 0;
  // Counts the calls, so a test can tell a store opened twice from one opened once.
  void OpenStore() override { ++opened; }
};

class CheatsTest : public testing_support::FlowTest {
 protected:
  void SetUp() override {
    // Must be set before BootStartupScene, which merges these fields into the manager's before it
    // wakes.
    managerFields = {{"storePageSettings", StorePageSettings::ASSET_PATH}};
    FlowTest::SetUp();
    BootStartupScene();
    // On the debug widget, which outlives scene loads.
    auto* go = engine::GameObject::Create("Cheats");
    engine::DontDestroyOnLoad(go);
    _cheats = go->AddComponent<DebugGameEvents>();
    ASSERT_TRUE(SetFields(*_cheats, {{"_storePageSettings", StorePageSettings::ASSET_PATH}}));
    auto* field = engine::GameObject::Create("CurrencyField", go->transform());
    // The input field is a UI element, so its object gets a RectTransform before the component is
    // added.
    field->ReplaceTransform<engine::ui::RectTransform>();
    _field = field->AddComponent<engine::ui::InputField>();
    SetRef(*_cheats, "currencyInputField", field);
    Tick();
  }
  // The ASSERT ends just this helper. If an operation is refused, the test is marked as failed but
  // its next lines still run.
  void Run(const char* operation) { ASSERT_TRUE(_cheats->Invoke(operation)) << operation; }
  static std::vector<const IItemSettings*> Items() {
    auto catalog = engine::AssetDatabase::Load<StorePageSettings>(StorePageSettings::ASSET_PATH);
    // A catalogue that cannot be loaded gives an empty list, which would make LockedCount return
    // 0. The unlock test therefore checks first that there are items and that some are locked.
    return catalog ? catalog->AllItems() : std::vector<const IItemSettings*>{};
  }
  static int LockedCount() {
    int locked = 0;
    for (const IItemSettings* item : Items()) locked += Saves::StoreItem(*item).IsLocked() ? 1 : 0;
    return locked;
  }

  DebugGameEvents* _cheats = nullptr;
  engine::ui::InputField* _field = nullptr;
};

TEST_F(CheatsTest, CoinsAreAddedToTheSavedBalanceFromTheButtonOrTheTypedAmount) {
  const int start = Saves::SoftCurrency().Value();
  // With an argument the amount comes from the operation itself; the plain form further down reads
  // the input field.
  Run("AddCurrency:1000");
  EXPECT_EQ(Saves::SoftCurrency().Value(), start + 1000);
  EXPECT_FALSE(engine::PreferenceStore::Get().hasUnsavedChanges()) << "saved like any balance change";
  Run("AddCurrency");
  EXPECT_EQ(Saves::SoftCurrency().Value(), start + 1000) << "an empty field adds nothing";
  _field->SetText("250");
  Run("AddCurrency");
  EXPECT_EQ(Saves::SoftCurrency().Value(), start + 1250);
  // Sets the text without the change notification, so the cheat itself has to deal with a value
  // such as 12x. It warns and leaves the balance at start + 1250.
  _field->SetTextWithoutNotify("12x");
  testing_support::LogCapture warnings(static_cast<int>(engine::LogLevel::Warning));
  Run("AddCurrency");
  EXPECT_EQ(Saves::SoftCurrency().Value(), start + 1250);
  EXPECT_TRUE(warnings.Contains("not a whole number"));
  // A bad argument and an unknown operation are both reported through the return value, unlike bad
  // text in the field, where Run still succeeds.
  EXPECT_FALSE(_cheats->Invoke("AddCurrency:lots"));
  EXPECT_FALSE(_cheats->Invoke("Teleport"));
}

TEST_F(CheatsTest, WinAndLoseEndTheLevelTheWayPlayDoes) {
  ReachStartPanel();
  events().GameStart();
  TickSeconds(0.5);
  Run("Win");
  // Long enough for the win to be counted and for the 0.5 s pause before the win panel.
  TickSeconds(2.5);
  EXPECT_EQ(Saves::LevelComplete().Value(), 1) << "the win is counted";
  EXPECT_EQ(CurrentPanel(), static_cast<int>(PanelId::WinPanel));
  events().NextLevel();
  TickSeconds(1.0);
  events().GameStart();
  TickSeconds(0.5);
  Run("Lose");
  TickSeconds(1.0);
  EXPECT_EQ(CurrentPanel(), static_cast<int>(PanelId::LosePanel));
  // Still 1 from the win above: a loss does not move the level count.
  EXPECT_EQ(Saves::LevelComplete().Value(), 1);
}

TEST_F(CheatsTest, LevelSkipsGoThroughTheManager) {
  ReachStartPanel();
  // No level is complete yet, so play is in slot 0 % 30 + 2 = 2. NextLevel raises the count to 1
  // and moves to slot 3; PrevLevel takes both back.
  ASSERT_EQ(ActiveIndex(), 2);
  Run("NextLevel");
  TickSeconds(1.0);
  EXPECT_EQ(Saves::LevelComplete().Value(), 1);
  EXPECT_EQ(ActiveIndex(), 3);
  EXPECT_EQ(CurrentPanel(), static_cast<int>(PanelId::StartPanel));
  Run("PrevLevel");
  TickSeconds(1.0);
  EXPECT_EQ(Saves::LevelComplete().Value(), 0);
  EXPECT_EQ(ActiveIndex(), 2);
}

TEST_F(CheatsTest, UnlockAllUnlocksEveryStoreItemForGoodAndOpensTheStore) {
  ASSERT_GT(Items().size(), 3u);
  ASSERT_GT(LockedCount(), 0);
  auto* opener = engine::GameObject::Create("StoreButton")->AddComponent<FakeStoreOpener>();
  Run("OpenAllStore");
  EXPECT_EQ(LockedCount(), 0);
  EXPECT_EQ(opener->opened, 1);
  EXPECT_FALSE(engine::PreferenceStore::Get().hasUnsavedChanges()) << "the locks are saved at once";
  // The option sheet's OpenAllInStore does the same through the game manager.
  for (const IItemSettings* item : Items()) Saves::StoreItem(*item).SetIsLocked(true);
  platform::DebugOptionsModel model;
  DebugOptions::Instance().Register(model);
  ASSERT_TRUE(model.Invoke(DebugOptions::TAB, "OpenAllInStore"));
  EXPECT_EQ(LockedCount(), 0);
  // One opening from the cheat and one from the option sheet, counted by the same object.
  EXPECT_EQ(opener->opened, 2);
}

TEST_F(CheatsTest, TheAdSwitchMakesRewardsFreeAndTheBannerCheatsUseTheAdapter) {
  testing_support::AddAdvertisingAdapter();
  Tick();
  auto* ads = AdvertisingAdapter::Instance();
  ASSERT_NE(ads, nullptr);
  // The first switch must give 1 and the second must bring back this value, so the cheat is a
  // toggle and not a one-way setting.
  const int first = Saves::ForceRewardedAds().Value();
  Run("SwitchAds");
  EXPECT_EQ(Saves::ForceRewardedAds().Value(), 1);
  bool paid = false;
  // No tick follows before the check: the reward callback has to run inside the call.
  ads->ShowRewardedVideo([&] { paid = true; }, "gift_get");
  EXPECT_TRUE(paid) << "forced rewards are granted without a video";
  auto calls = [&](const std::string& name) {
    int n = 0;
    for (const auto& c : fakes().publisher->calls) n += c.name == name ? 1 : 0;
    return n;
  };
  // Banner requests are compared with this count, not with zero, because some may have been made
  // before the cheat runs.
  const int banners = calls("LoadBanner");
  Run("LoadBanner");
  EXPECT_EQ(calls("LoadBanner"), banners) << "no banner while rewards are forced";
  Run("SwitchAds");
  EXPECT_EQ(Saves::ForceRewardedAds().Value(), first);
  Run("LoadBanner");
  EXPECT_EQ(calls("LoadBanner"), banners + 1);
  Run("RemoveBanner");
  EXPECT_EQ(calls("DestroyBanner"), 1);
}

TEST_F(CheatsTest, TheUiCanBeHiddenAndTheRatingAskedFor) {
  ReachStartPanel();
  engine::GameObject* ui = UI::Instance()->gameObject();
  Run("ShowHideUi");
  EXPECT_FALSE(ui->activeSelf());
  // The cheat object is not part of the UI, so it can still bring the UI back after hiding it.
  Run("ShowHideUi");
  EXPECT_TRUE(ui->activeSelf());
  Run("ShowRateUs");
  Tick(30);
  EXPECT_EQ(CurrentPanel(), static_cast<int>(PanelId::RateUs));
}

TEST_F(CheatsTest, DeleteSavesErasesTheStoreOnDiskAndQuits) {
  // Gives the store a known entry, so that the empty store afterwards is the result of the cheat.
  Saves::SoftCurrency().SetValue(77);
  ASSERT_GT(engine::PreferenceStore::Get().keyCount(), 0u);
  Run("DeleteSaves");
  EXPECT_EQ(engine::PreferenceStore::Get().keyCount(), 0u);
  EXPECT_FALSE(engine::PreferenceStore::Get().hasUnsavedChanges());
  EXPECT_TRUE(engine::Application::isQuitRequested());
  // Starts again from disk; a cheat that cleared just the values in memory would show up here.
  RestartEngine();
  EXPECT_EQ(engine::PreferenceStore::Get().keyCount(), 0u) << "nothing came back from the file";
}

TEST_F(CheatsTest, TheOptionSheetReadsAndWritesTheBalancesAndTheTestVibration) {
  platform::DebugOptionsModel model;
  DebugOptions::Instance().Register(model);
  std::vector<std::string> changed;
  // The handler refers to a local vector while DebugOptions is a shared instance, so it is
  // unsubscribed again before the test ends.
  auto handle = DebugOptions::Instance().OnPropertyChanged.Subscribe([&](const std::string& n) { changed.push_back(n); });
  ASSERT_TRUE(model.SetInt(DebugOptions::TAB, "AddCoins", 500));
  ASSERT_TRUE(model.SetInt(DebugOptions::TAB, "AddBucks", 40));
  ASSERT_TRUE(model.SetInt(DebugOptions::TAB, "TestVibration", static_cast<int>(VibrationType::Complete)));
  DebugOptions::Instance().OnPropertyChanged.Unsubscribe(handle);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 500);
  EXPECT_EQ(Saves::HardCurrency().Value(), 40);
  // The option reads back the balance itself: 40 is written, HardCurrency holds 40 and GetInt
  // returns 40.
  EXPECT_EQ(model.GetInt(DebugOptions::TAB, "AddBucks"), 40);
  EXPECT_EQ(manager().VibrationConfig()->TestVibration(), VibrationType::Complete);
  // One notification for each write, in the order of the writes.
  EXPECT_EQ(changed, (std::vector<std::string>{"AddCoins", "AddBucks", "TestVibration"}));
}

}  // namespace

PLIMSETT_REGISTER_COMPONENT(FakeStoreOpener)
