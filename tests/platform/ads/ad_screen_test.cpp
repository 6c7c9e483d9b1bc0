// The desktop ad screens as the UI toolkit draws them, headless: what the full-screen ad
// shows, that it sits above every game canvas and keeps the pointer from the game, and where
// the banner goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/DesktopServices.h"
#include "platform/Services.h"
#include "platform/ads/AdBanner.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/DesktopAdMediation.h"
#include "platform/ads/PublisherFacade.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vec2;
using platform::Services;

// Reads the pointer the way the game's swing does: a press counts unless it landed on the UI.
class SwingProbe : public engine::Component {
  PLIMSETT_COMPONENT(SwingProbe)
 public:
  int swings = 0;       // presses the game took as its own
  int swingFrames = 0;  // frames a press of the game's was held
  // The UI check comes first and skips both counters. swings goes up once per press, swingFrames
  // once per frame held, the first included: a press held for three ticks gives 1 and 3.
  void Update() override {
    if (engine::ui::EventSystem::pressStartedOnUI()) return;
    if (engine::Input::GetMouseButtonDown(0)) ++swings;
    if (engine::Input::GetMouseButton(0)) ++swingFrames;
  }
};
PLIMSETT_REGISTER_COMPONENT(SwingProbe)

// Game code that changes the banner as it goes away, shutdown included.
class BannerOwner : public engine::Component {
  PLIMSETT_COMPONENT(BannerOwner)
 public:
  // Runs during world teardown when the engine restarts. The new banner differs from the test's
  // first one in both position and placement, so the test can tell that this request, made last,
  // is the one that survives.
  void OnDestroy() override {
    Services::Publisher().DestroyBanner();
    Services::Publisher().LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Top, "store");
    Services::Publisher().ShowInterstitial("int_win");
  }
};
PLIMSETT_REGISTER_COMPONENT(BannerOwner)

class AdScreenTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(WIDTH, HEIGHT);
  }
  // The services are reset while the engine still exists, and only then is the engine taken down.
  // The banner cases change the resolution, so the default size is put back here.
  void TearDown() override {
    Services::Reset();
    engine::Screen::SetResolution(540, 960);
    EngineTest::TearDown();
  }

  // Subscribes only after the install, so that the handlers land on the mediation just put in
  // place. They share one list, which therefore also records the order between different
  // callbacks. Only the rewarded video callbacks are logged; an interstitial leaves the list
  // empty. A failed ASSERT here returns from this helper alone, not from the calling test.
  void Install(std::vector<std::string> overrides) {
    auto options = platform::DesktopServicesOptions::FromApplication();
    options.adOverrides = std::move(overrides);
    ASSERT_TRUE(platform::DesktopServices::Install(options));
    auto& c = Services::Ads().callbacks();
    c.OnRewardedVideoOpened.Subscribe([this] { events.push_back("opened"); });
    c.OnRewardedVideoRewarded.Subscribe([this](const std::string&) { events.push_back("reward"); });
    c.OnRewardedVideoClosed.Subscribe([this] { events.push_back("closed"); });
  }
  // Needs Install first: the cast is to a reference, so any other mediation type throws
  // std::bad_cast instead of giving null.
  platform::DesktopAdMediation& desktop() { return dynamic_cast<platform::DesktopAdMediation&>(Services::Ads()); }

  // A game canvas under the ad: a button over its lower half, nothing over the upper half,
  // and a swing probe.
  struct Game {
    // Plain pointers to objects created in the engine's world; MakeGame fills them in and this
    // struct does not own them.
    engine::ui::Canvas* canvas;
    engine::ui::Button* button;
    SwingProbe* probe;
    int clicks = 0;
  };
  // The click handler keeps a reference to game, so the caller's Game must not move or go out of
  // scope while the button can still be clicked.
  void MakeGame(Game& game, int sortingOrder) {
    auto* root = engine::GameObject::Create("GameCanvas");
    root->ReplaceTransform<engine::ui::RectTransform>();
    game.canvas = root->AddComponent<engine::ui::Canvas>();
    game.canvas->sortingOrder = sortingOrder;
    auto* rt =
        engine::GameObject::Create("PlayButton", root->transform())->ReplaceTransform<engine::ui::RectTransform>();
    // Anchors from (0, 0) to (1, 0.5) with no extra size make the button exactly the lower half:
    // 540 x 480 on the 540 x 960 screen.
    rt->SetAnchors({0, 0}, {1, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->gameObject()->AddComponent<engine::ui::Image>();
    game.button = rt->gameObject()->AddComponent<engine::ui::Button>();
    game.button->onClick.Subscribe([&game] { ++game.clicks; });
    game.probe = engine::GameObject::Create("Player")->AddComponent<SwingProbe>();
  }

  // Press and release are both queued before the first tick, so the game gets a complete tap with
  // no held phase between ticks. Tests that need a held pointer inject the two halves themselves.
  void Tap(Vec2 at) {
    engine::Input::InjectPointerDown(at);
    engine::Input::InjectPointerUp(at);
    Tick(2);
  }
  // Valid only while an ad is on screen, since screen() is null otherwise.
  Vec2 CloseButtonPosition() { return desktop().screen()->closeButton()->rectTransform()->worldCenter(); }
  // Every text the ad screen shows.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (auto* t : desktop().screen()->root()->GetComponentsInChildren<engine::ui::Text>())
      if (!t->text().empty()) out.push_back(t->text());
    return out;
  }
  // Compares whole strings, so looking for "2" finds the countdown number but not a longer text
  // that merely contains a 2.
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  static constexpr int WIDTH = 540;
  static constexpr int HEIGHT = 960;
  // With y growing upwards, this is (270, 240), inside the button that ends at y = 480. GAME_WORLD
  // is (162, 672), above it, where no game UI lies.
  const Vec2 GAME_BUTTON{WIDTH * 0.5f, HEIGHT * 0.25f};
  const Vec2 GAME_WORLD{WIDTH * 0.3f, HEIGHT * 0.7f};
  std::vector<std::string> events;
};

TEST_F(AdScreenTest, ShowsTheAdWithItsCountdownAboveEveryGameCanvasUntilClosed) {
  // autoClose is off so that the finished ad stays up and its last caption can be checked before
  // the test closes it.
  Install({"duration=3", "autoClose=false"});
  Game game;
  MakeGame(game, 5000);
  Tick();
  Services::Publisher().ShowRewardedVideo("gift_get");
  Tick(30);  // 0.5 s of 3

  ASSERT_NE(desktop().screen(), nullptr);
  engine::GameObject* root = desktop().screen()->root();
  ASSERT_NE(root, nullptr);
  // Living in the persistent scene keeps the ad independent of the game's own scenes.
  EXPECT_EQ(root->scene(), engine().world().persistentScene());
  EXPECT_GT(root->GetComponent<engine::ui::Canvas>()->sortingOrder, game.canvas->sortingOrder);
  auto texts = Texts();
  for (const char* expected : {"Advertisement", "Rewarded video", "gift_get", "3"})
    EXPECT_TRUE(Has(texts, expected)) << expected;
  // A tick is 1/60 s, so 30 ticks give 0.5 s and a fill of about 0.167. The tolerance of 0.02
  // equals 0.06 s of a 3 s ad, or between three and four ticks. The countdown rounds up: 2.5 s
  // left reads "3".
  EXPECT_NEAR(desktop().screen()->progressFill()->fillAmount(), 0.5f / 3.0f, 0.02f);

  // The ad takes the pointer everywhere on the screen.
  for (Vec2 p : {Vec2(1, 1), Vec2(WIDTH - 1, 1), Vec2(1, HEIGHT - 1), Vec2(WIDTH - 1, HEIGHT - 1), GAME_BUTTON}) {
    engine::GameObject* hit = engine::ui::EventSystem::RaycastTop(p);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform()->IsChildOf(*root->transform())) << p.x << "," << p.y << ": " << hit->path();
  }

  // Now 1.5 s have passed and 1.5 s remain, shown as "2". The 100 ticks that follow bring the
  // total to 190, or about 3.17 s, just past the end.
  Tick(60);
  EXPECT_TRUE(Has(Texts(), "2"));
  EXPECT_NEAR(desktop().screen()->progressFill()->fillAmount(), 1.5f / 3.0f, 0.02f);
  Tick(100);  // over: the reward is earned, the ad waits for the viewer
  EXPECT_TRUE(Has(Texts(), "Reward earned!"));
  EXPECT_FLOAT_EQ(desktop().screen()->progressFill()->fillAmount(), 1.0f);

  Tap(CloseButtonPosition());
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward", "closed"}));
  // Closing has to remove the objects as well as the pointer to them; a leftover backdrop would go
  // on swallowing the game's presses, which the raycast below would reveal.
  EXPECT_EQ(desktop().screen(), nullptr);
  EXPECT_EQ(engine::GameObject::Find(platform::AdScreen::ROOT_NAME), nullptr);
  EXPECT_EQ(engine::ui::EventSystem::RaycastTop(GAME_BUTTON), game.button->gameObject());
}

// How each kind of ad names itself and what it says once watched.
struct KindCase {
  // Becomes the test's suffix, so it must be unique within the list and made of letters, digits or
  // underscores.
  const char* name;
  bool interstitial;
  const char* reward;  // the reward setting
  const char* kind;
  const char* doneCaption;
};

class AdScreenKindTest : public AdScreenTest, public ::testing::WithParamInterface<KindCase> {};

// The interstitial case runs with the reward setting on and still expects the plain thanks, so the
// caption must depend on the kind of ad as well as on the setting.
TEST_P(AdScreenKindTest, NamesItsKindAndOnlyClaimsARewardThatIsPaid) {
  const KindCase& c = GetParam();
  Install({"duration=1", "autoClose=false", std::string("reward=") + c.reward});
  // An interstitial has to be loaded before it can be shown. The rewarded cases make the call too,
  // where it has no bearing on what they check.
  Services::Ads().LoadInterstitial();
  Tick();
  if (c.interstitial) {
    Services::Publisher().ShowInterstitial("int_win");
  } else {
    Services::Publisher().ShowRewardedVideo("int_win");
  }
  Tick();
  ASSERT_NE(desktop().screen(), nullptr);
  EXPECT_TRUE(Has(Texts(), c.kind));
  // 70 ticks are about 1.17 s, past the 1 s duration, so the done caption must have replaced the
  // countdown.
  Tick(70);
  EXPECT_TRUE(Has(Texts(), c.doneCaption)) << testing::PrintToString(Texts());
  EXPECT_FALSE(Has(Texts(), "1"));  // no countdown left
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdScreenKindTest,
                         ::testing::Values(KindCase{"rewarded", false, "true", "Rewarded video", "Reward earned!"},
                                           KindCase{"unpaid", false, "false", "Rewarded video", "Thanks for watching"},
                                           KindCase{"interstitial", true, "true", "Interstitial",
                                                    "Thanks for watching"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ways a viewer leaves a rewarded ad half-way: none pays the reward.
struct EarlyCloseCase {
  const char* name;
  bool escape;
};

class AdScreenEarlyCloseTest : public AdScreenTest, public ::testing::WithParamInterface<EarlyCloseCase> {};

TEST_P(AdScreenEarlyCloseTest, ClosingBeforeTheEndPaysNothing) {
  Install({"duration=2", "autoClose=false"});
  Tick();
  Services::Publisher().ShowRewardedVideo("shop_get_coins");
  Tick(60);  // half the countdown
  // Proves that the close below really is early: about 1 s of the 2 s should be left. If the ad
  // had already ended, the test would say nothing about forfeiting.
  ASSERT_GT(desktop().overlay().remainingSeconds(), 0.5);
  if (GetParam().escape) {
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    Tick(2);
  } else {
    Tap(CloseButtonPosition());
  }
  EXPECT_FALSE(desktop().overlay().isVisible());
  EXPECT_EQ(desktop().screen(), nullptr);
  // Takes the total to 3 s against a duration of 2 s, so a countdown still running after the close
  // would add a "reward" to the events.
  Tick(120);  // long past the countdown
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, AdScreenEarlyCloseTest,
                         ::testing::Values(EarlyCloseCase{"CloseButton", false}, EarlyCloseCase{"Escape", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdScreenTest, PressesOnTheAdReachNeitherTheGameUiNorTheGame) {
  Install({"duration=5", "autoClose=false"});
  Game game;
  MakeGame(game, 100);
  Tick();
  Services::Publisher().ShowRewardedVideo("gift_get");
  Tick();

  Tap(GAME_BUTTON);
  Tap(GAME_WORLD);
  // Held across a tick on purpose, because both flags are read while the press is still going on.
  // The taps above are already over when their ticks have run.
  engine::Input::InjectPointerDown(GAME_WORLD);
  Tick();
  EXPECT_TRUE(engine::ui::EventSystem::IsPointerOverUI());
  EXPECT_TRUE(engine::ui::EventSystem::pressStartedOnUI());
  engine::Input::InjectPointerUp(GAME_WORLD);
  Tick();
  Tap(CloseButtonPosition());
  // The counts are taken after the closing tap, so that tap too must not leak through to the game.
  ASSERT_FALSE(desktop().overlay().isVisible());
  EXPECT_EQ(game.clicks, 0);
  EXPECT_EQ(game.probe->swings, 0);
  EXPECT_EQ(game.probe->swingFrames, 0);

  // With the ad gone the same presses are the game's again.
  Tap(GAME_BUTTON);
  // The two taps are told apart: the one on the button is a click and no swing, the one above it a
  // swing and no click, hence 1 and 1.
  Tap(GAME_WORLD);
  EXPECT_EQ(game.clicks, 1);
  EXPECT_EQ(game.probe->swings, 1);
}

TEST_F(AdScreenTest, AFingerAlreadyDownWhenTheAdOpensIsNoLongerTheGames) {
  Install({"duration=5", "autoClose=false"});
  Game game;
  MakeGame(game, 0);
  Tick();
  engine::Input::InjectPointerDown(GAME_WORLD);
  Tick(3);
  EXPECT_EQ(game.probe->swings, 1);
  EXPECT_EQ(game.probe->swingFrames, 3);

  // The pointer is still down here. The press began as the game's, yet swingFrames must stay at 3
  // over the next five ticks, so the opening ad has to take over a press already under way.
  Services::Publisher().ShowRewardedVideo("gift_get");
  Tick(5);
  EXPECT_TRUE(engine::ui::EventSystem::pressStartedOnUI());
  EXPECT_EQ(game.probe->swingFrames, 3);
  engine::Input::InjectPointerUp(GAME_WORLD);
  Tick();
  EXPECT_TRUE(desktop().overlay().isVisible());  // a release on the backdrop closes nothing
  // The flag is checked one tick after the release has been handled, not in the release tick
  // itself.
  Tick();
  EXPECT_FALSE(engine::ui::EventSystem::pressStartedOnUI());
}

TEST_F(AdScreenTest, AnAdStillPlayingWhenTheEngineRestartsIsShownAgain) {
  Install({"duration=5", "autoClose=false"});
  Tick();
  Services::Publisher().ShowRewardedVideo("gift_get");
  Tick();
  // Only the engine restarts; the services stay installed, so the ad's state and the subscriptions
  // carry over while its screen objects must be built anew in the new world.
  RestartEngine();
  Tick();
  ASSERT_NE(desktop().screen(), nullptr);
  // A non-null pointer is not enough after a restart, as it could still refer to the screen from
  // the old world.
  ASSERT_TRUE(desktop().screen()->isAlive());
  EXPECT_EQ(desktop().screen()->root()->scene(), engine().world().persistentScene());
  Tap(CloseButtonPosition());
  // A single "opened" shows that putting the ad back on screen does not announce it a second time.
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(AdScreenTest, CallsFromObjectsDestroyedAtShutdownAreSafeAndTheNextEngineShowsTheResult) {
  Install({"autoClose=false"});
  Services::Ads().LoadInterstitial();
  Services::Publisher().LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Bottom, "main_screen");
  Tick();
  ASSERT_NE(desktop().banner(), nullptr);
  // BannerOwner shows an interstitial during teardown, so one must be ready by then or the screen
  // expected at the end would never appear.
  ASSERT_TRUE(Services::Ads().IsInterstitialReady());
  engine::GameObject::Create("Level")->AddComponent<BannerOwner>();
  Tick();
  RestartEngine();  // the owner's OnDestroy runs while the old world is torn down
  Tick();
  ASSERT_NE(desktop().banner(), nullptr);
  EXPECT_EQ(desktop().banner()->placement(), "store");
  // The top strip starts at 960 - 50 = 910, whereas the first banner sat at the bottom, so this
  // position can only come from the request made in OnDestroy.
  EXPECT_NEAR(desktop().banner()->strip()->worldRect().y, HEIGHT - 50.0f, 0.5f);
  ASSERT_NE(desktop().screen(), nullptr);
  EXPECT_TRUE(Has(Texts(), "Interstitial"));
}

// Where the standard banner (320 x 50 dp) lands, in pixels.
struct BannerCase {
  // The expected rectangles scale dp by dpi / 160. At 320 dpi the strip is 640 x 100 and is
  // centred at (1080 - 640) / 2 = 220. On the 240 pixel wide screen the width is cut from 320 to
  // 240, which puts x at 0, while the height stays 50.
  const char* name;
  int width, height;
  float dpi;
  platform::BannerPosition position;
  engine::Rect expected;
};

class AdBannerTest : public AdScreenTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(AdBannerTest, TheStandardBannerSitsCentredAtItsEdgeNeverWiderThanTheScreen) {
  const BannerCase& c = GetParam();
  // Replaces the size chosen in SetUp, before the services are installed and the banner is laid
  // out.
  engine::Screen::SetResolution(c.width, c.height, c.dpi);
  Install({});
  Services::Publisher().LoadBanner(platform::BannerSize::Standard, c.position, "main_screen");
  Tick(2);
  ASSERT_NE(desktop().banner(), nullptr);
  const engine::Rect r = desktop().banner()->strip()->worldRect();
  EXPECT_NEAR(r.x, c.expected.x, 0.5f);
  EXPECT_NEAR(r.y, c.expected.y, 0.5f);
  EXPECT_NEAR(r.width, c.expected.width, 0.5f);
  EXPECT_NEAR(r.height, c.expected.height, 0.5f);
  // Taps on the strip are the banner's; the rest of the screen is the game's.
  const engine::GameObject* hit = engine::ui::EventSystem::RaycastTop(r.center());
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->transform()->IsChildOf(*desktop().banner()->root()->transform()));
  // This test creates no game canvas, so a hit in the middle of the screen could only come from a
  // banner reaching beyond its strip.
  EXPECT_EQ(engine::ui::EventSystem::RaycastTop({c.width * 0.5f, c.height * 0.5f}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AdBannerTest,
    ::testing::Values(BannerCase{"Bottom", 540, 960, 160, platform::BannerPosition::Bottom, {110, 0, 320, 50}},
                      BannerCase{"Top", 540, 960, 160, platform::BannerPosition::Top, {110, 910, 320, 50}},
                      BannerCase{"Dense", 1080, 1920, 320, platform::BannerPosition::Bottom, {220, 0, 640, 100}},
                      BannerCase{"Narrow", 240, 400, 160, platform::BannerPosition::Bottom, {0, 0, 240, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdScreenTest, ABannerLoadedForAnotherPlaceMovesThere) {
  Install({});
  Services::Publisher().LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Bottom, "main_screen");
  Tick();
  ASSERT_NE(desktop().banner(), nullptr);
  // No DestroyBanner in between: loading again must itself replace the banner that is up.
  Services::Publisher().LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Top, "store");
  Tick();
  ASSERT_NE(desktop().banner(), nullptr);
  EXPECT_EQ(desktop().banner()->placement(), "store");
  EXPECT_NEAR(desktop().banner()->strip()->worldRect().y, HEIGHT - 50.0f, 0.5f);
  // banner() gives only the current one, so the loaded objects are searched by name to catch an
  // old banner left behind at the bottom.
  std::vector<engine::GameObject*> banners;
  engine::ForEachLoadedObject(false, [&](engine::GameObject* go) {
    if (go->name() == platform::AdBanner::ROOT_NAME) banners.push_back(go);
    return true;
  });
  EXPECT_EQ(banners.size(), 1u);
}

}  // namespace
