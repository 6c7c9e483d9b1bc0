/*
 * Presses buttons on the rating panel, the settings menu and the privacy consent screen, then
 * checks sprites, saved values, the panel stack and what the recording fakes were asked to do. The
 * rating and settings tests build the game canvas and open the start panel before they press
 * anything, while the consent tests put together a small object tree of their own. Delayed effects
 * are reached by ticking frames, so the number of frames between a press and a check is part of
 * what a test proves.
 */
#include <gtest/gtest.h>

#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "game/ui/AcceptPrivacyPolicyButton.h"
#include "game/ui/OpenPrivacyPolicyButton.h"
#include "game/ui/PanelId.h"
#include "game/ui/PrivacyPolicyComponent.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/VibroButton.h"
#include "engine/audio/AudioSystem.h"
#include "game/sound/SoundController.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace game;

namespace {

// The panel stack holds plain ints, so the enum values are cast once here for the comparisons.
constexpr int START = static_cast<int>(PanelId::StartPanel);
constexpr int RATE = static_cast<int>(PanelId::RateUs);

class RatingTest : public testing_support::ScreensTest {
 protected:
  // The start panel goes on the stack first so that going back from the rating has somewhere to
  // land. A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
  // runs on.
  void OpenRating() {
    BuildScreens();
    Open(PanelId::StartPanel);
    Open(PanelId::RateUs);
    ASSERT_EQ(UI::Instance()->StackIds(), (std::vector<int>{START, RATE}));
  }
  // Reads the stars in the order of their numbers, '*' for the lit sprite and '.' for any other.
  // With the first four lit the result is "****.".
  std::string Stars() const {
    std::string s;
    for (int i = 1; i <= 5; ++i) s += SpriteOf("RateUsPanel/Card/Star" + std::to_string(i)) == Sprite("star") ? '*' : '.';
    return s;
  }
  engine::ui::CanvasGroup* RateGroup() const {
    return Find("RateUsPanel/Card/RateButton")->GetComponent<engine::ui::CanvasGroup>();
  }
  // Refers to the fake's own list, so each call sees whatever has been opened up to then.
  const std::vector<std::string>& opened() { return fakes().url->opened; }
};

TEST_F(RatingTest, StarsLightUpToTheChosenOneAndStayLit) {
  OpenRating();
  EXPECT_EQ(Stars(), ".....");
  EXPECT_EQ(RateGroup()->alpha, 0.0f);
  EXPECT_FALSE(RateGroup()->interactable);
  Press("RateUsPanel/Card/Star4");
  EXPECT_EQ(Stars(), "****.");
  EXPECT_EQ(RateGroup()->alpha, 1.0f);
  EXPECT_TRUE(RateGroup()->interactable);
  EXPECT_TRUE(RateGroup()->blocksRaycasts);
  // A lower choice after a higher one puts no star out, so the picture still shows four.
  Press("RateUsPanel/Card/Star2");
  EXPECT_EQ(Stars(), "****.") << "stars 3 and 4 stay lit";
}

// Ticked frames since the first press: 6 at the second press, 18 at the check that nothing is open
// yet, and 48 when exactly one opening must be recorded. The second press falls inside the pause
// and must not add an opening of its own.
TEST_F(RatingTest, AHighRatingOpensTheStorePageOnceAndGoesBack) {
  OpenRating();
  Press("RateUsPanel/Card/Star5");
  Press("RateUsPanel/Card/RateButton");
  Tick(6);
  Press("RateUsPanel/Card/RateButton");  // within the half second
  Tick(12);
  EXPECT_TRUE(opened().empty()) << "the page opens after the close pause";
  Tick(30);
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(opened()[0], "https://plimsett.example/store");
  EXPECT_EQ(UI::Instance()->CurrentPanelId(), START);
  EXPECT_FALSE(Find("RateUsPanel")->activeSelf());
}

TEST_F(RatingTest, ALowRatingClosesWithoutTheStoreAndEachPressGoesBack) {
  OpenRating();
  int changes = 0;
  // Subscribed after OpenRating, so opening the two panels is not counted.
  UI::Instance()->OnPanelChanged.Subscribe([&](int) { ++changes; });
  Press("RateUsPanel/Card/Star2");
  Press("RateUsPanel/Card/RateButton");
  Tick(6);
  // Both presses lead to a back. The first takes RATE off the stack and raises one change; the
  // second meets a stack of one and raises none.
  Press("RateUsPanel/Card/RateButton");
  Tick(60);
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(changes, 1) << "the second back finds nothing below the start panel";
  EXPECT_EQ(UI::Instance()->StackIds(), (std::vector<int>{START}));
}

TEST_F(RatingTest, TheCloseButtonGoesBackToTheStartPanelAtOnce) {
  OpenRating();
  Press("RateUsPanel/Card/CloseRateUs");
  // No frame passes between the press and this check: closing by this button has no pause, unlike
  // the rate button.
  EXPECT_EQ(UI::Instance()->CurrentPanelId(), START);
  EXPECT_FALSE(Find("RateUsPanel")->activeSelf());
  // The extra frames would bring out a late second back, which must not take the start panel away.
  Tick(30);
  EXPECT_TRUE(Find("StartPanel")->activeSelf());
}

using SettingsTest = testing_support::ScreensTest;

// The first press saves 0 and plays no haptic, the second saves 1 and plays one, so the single
// entry at the end belongs to switching on.
TEST_F(SettingsTest, TheVibrationSwitchFlipsTheSettingAndBuzzesWhenTurnedOn) {
  BuildScreens();
  auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  SetFields(*manager, {{"vibrationConfig", "settings/vibration/VibrationConfig.json"}});
  Open(PanelId::StartPanel);
  EXPECT_EQ(SpriteOf("StartPanel/SettingsMenu/Menu/VibrationButton/Icon"), Sprite("check"));
  Press("StartPanel/SettingsMenu/Menu/VibrationButton");
  EXPECT_EQ(Saves::VibrationSetting().Value(), 0);
  EXPECT_EQ(SpriteOf("StartPanel/SettingsMenu/Menu/VibrationButton/Icon"), Sprite("cross"));
  EXPECT_TRUE(fakes().haptics->played.empty());
  Press("StartPanel/SettingsMenu/Menu/VibrationButton");
  EXPECT_EQ(Saves::VibrationSetting().Value(), 1);
  EXPECT_EQ(fakes().haptics->played.size(), 1u) << "switching on plays UiVibrationOn";
  EXPECT_EQ(SpriteOf("StartPanel/SettingsMenu/Menu/VibrationButton/Icon"), Sprite("check"));
}

TEST_F(SettingsTest, TheSoundSwitchBesideItMutesTheGameAndTheClickIsHeardWhenTurnedOn) {
  auto* sounds = engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
  SetFields(*sounds, {{"_config", "settings/sound/SoundConfig.json"}});
  BuildScreens();
  Open(PanelId::StartPanel);
  auto& audio = *engine::AudioSystem::Get();
  EXPECT_EQ(SpriteOf("StartPanel/SettingsMenu/Menu/SoundButton/Icon"), Sprite("check"));
  Press("StartPanel/SettingsMenu/Menu/SoundButton");
  EXPECT_EQ(Saves::SoundSetting().Value(), 0);
  EXPECT_EQ(SpriteOf("StartPanel/SettingsMenu/Menu/SoundButton/Icon"), Sprite("cross"));
  EXPECT_TRUE(audio.muted());
  EXPECT_EQ(audio.PlayedCount("click"), 0) << "switching off is silent";
  // Another button is pressed while muted. The total covers every sound, so 0 also rules out any
  // sound other than the click.
  Press("StartPanel/SettingsMenu/Menu/VibrationButton");
  EXPECT_EQ(audio.totalPlayed(), 0);
  // The sound has to be back on by the time this press plays its click, or the count would stay 0.
  Press("StartPanel/SettingsMenu/Menu/SoundButton");
  EXPECT_EQ(Saves::SoundSetting().Value(), 1);
  EXPECT_FALSE(audio.muted());
  EXPECT_EQ(audio.PlayedCount("click"), 1) << "the switch's own click is the first sound";
  EXPECT_EQ(SpriteOf("StartPanel/SettingsMenu/Menu/SoundButton/Icon"), Sprite("check"));
}

TEST_F(SettingsTest, OnAndroid71TheSwitchTurnsVibrationOffWheneverItIsCreated) {
  // API level 25 is Android 7.1. It is set before the canvas is built because the switch acts on
  // its creation, and it overwrites the saved 1, not just the icon.
  fakes().haptics->androidSdkLevel = 25;
  Saves::VibrationSetting().SetValue(1);
  BuildScreens();
  Open(PanelId::StartPanel);
  EXPECT_EQ(Saves::VibrationSetting().Value(), 0);
  EXPECT_EQ(SpriteOf("StartPanel/SettingsMenu/Menu/VibrationButton/Icon"), Sprite("cross"));
}

// The flag is set only when the wait completes. A cancelled wait never gets past the co_await, so
// the flag stays false, which is how the tests tell the two ends apart. Both pointers must outlive
// the task.
engine::Task AwaitConsent(PrivacyPolicyComponent* consent, bool* accepted) {
  co_await consent->Show();
  *accepted = true;
}

class ConsentTest : public testing_support::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    _screen = engine::GameObject::Create("Privacy");
    // Switched off before the component goes on, so a test that later finds the screen active
    // knows that Show did it.
    _screen->SetActive(false);
    _consent = _screen->AddComponent<PrivacyPolicyComponent>();
    engine::GameObject* accept = engine::GameObject::Create("Accept", _screen->transform());
    _accept = accept->AddComponent<AcceptPrivacyPolicyButton>();
    SetRef(*_consent, "_accept", accept);
    _runner = engine::GameObject::Create("Runner");
  }
  engine::GameObject* _screen = nullptr;
  engine::GameObject* _runner = nullptr;
  PrivacyPolicyComponent* _consent = nullptr;
  AcceptPrivacyPolicyButton* _accept = nullptr;
};

TEST_F(ConsentTest, AcceptingCompletesTheWaitAndRemembersTheConsent) {
  bool accepted = false;
  engine::RunTask(AwaitConsent(_consent, &accepted));
  // One frame into the wait the screen is up but nothing is accepted; only the click lets the task
  // go on.
  Tick();
  EXPECT_TRUE(_screen->activeSelf());
  EXPECT_FALSE(accepted);
  _accept->OnClick();
  Tick();
  EXPECT_TRUE(accepted);
  EXPECT_EQ(Saves::PrivacyPolicy().Value(), 1);
  EXPECT_TRUE(_screen->activeSelf()) << "hiding the screen is the caller's business";
}

TEST_F(ConsentTest, DestroyingTheButtonCancelsTheWait) {
  bool accepted = false;
  engine::RunTask(AwaitConsent(_consent, &accepted));
  Tick();
  engine::Destroy(_accept->gameObject());
  // Frames for the destruction and the cancellation to go through. The saved consent stays 0,
  // since a cancelled wait is not an agreement.
  Tick(3);
  EXPECT_FALSE(accepted);
  EXPECT_EQ(Saves::PrivacyPolicy().Value(), 0);
}

TEST_F(ConsentTest, ThePolicyButtonOpensThePolicyAddress) {
  auto* open = _screen->AddComponent<OpenPrivacyPolicyButton>();
  // The address is read from this settings file, so the field is set before the click.
  SetFields(*open, {{"links", "settings/Links.json"}});
  open->OnClick();
  ASSERT_EQ(fakes().url->opened.size(), 1u);
  EXPECT_EQ(fakes().url->opened[0], "https://plimsett.example/privacy");
}

}  // namespace

namespace {

TEST_F(SettingsTest, TheGearOpensAndClosesTheSettingsMenu) {
  BuildScreens();
  Open(PanelId::StartPanel);
  // The menu opens and closes by its scale, 0 for closed and 1 for open, so the test follows the
  // scale and not the active flag. Twenty frames are enough for either way.
  engine::Transform* menu = Find("StartPanel/SettingsMenu/Menu")->transform();
  EXPECT_EQ(menu->localScale().x, 0.0f);
  Press("StartPanel/SettingsButton");
  Tick(20);
  EXPECT_NEAR(menu->localScale().x, 1.0f, 1e-3f);
  Press("StartPanel/SettingsButton");
  Tick(20);
  EXPECT_NEAR(menu->localScale().x, 0.0f, 1e-3f);
}

TEST_F(SettingsTest, ThePrivacyButtonOfTheMenuOpensThePolicy) {
  BuildScreens();
  Open(PanelId::StartPanel);
  Press("StartPanel/SettingsButton");
  // Lets the menu finish opening before a button inside it is pressed.
  Tick(20);
  Press("StartPanel/SettingsMenu/Menu/PrivacyButton");
  ASSERT_EQ(fakes().url->opened.size(), 1u);
  EXPECT_EQ(fakes().url->opened[0], "https://plimsett.example/privacy");
}

}  // namespace
