#include "tests/game/meta/OfficeFixture.h"

#include "engine/data/PrefabLibrary.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/core/GameEvents.h"
#include "game/meta/MetaAdvertising.h"
#include "game/meta/MetaController.h"
#include "game/meta/MetaMoneyPoint.h"
#include "game/meta/MetaPanel.h"
#include "game/meta/MetaPlace.h"
#include "game/meta/MetaPlayer.h"
#include "game/prefabs/FieldWiring.h"
#include "game/services/EventsAnalytics.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"

namespace testing_support {

namespace {
constexpr float PLACE_SPACING = 6.0f;  // metres between places of a section
constexpr float SECTION_SPACING = 8.0f;
}  // namespace

// The clock goes in before the engine starts, so start-up already runs on manual time.
void OfficeTest::SetUp() {
  _clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(_clock);
  EngineTest::SetUp();
  _fakes = std::make_unique<platform::testing::FakeServices>();
  // The reward callback runs inside the request itself, and only when grantRewards is set; the
  // request reports true either way, so an unpaid video looks like one that was shown but closed
  // early. The callbacks hold this fixture, which is why TearDown resets the backend.
  game::meta_ads::SetBackend({[this](std::function<void()> reward, const std::string& placement) {
                                rewardedRequests.push_back(placement);
                                if (grantRewards) reward();
                                return true;
                              },
                              [] { return true; }, [this] { ++interstitialRequests; }});
}

// The engine goes down first, while the fakes, the advertising callbacks and the clock it may
// still use are in place.
void OfficeTest::TearDown() {
  EngineTest::TearDown();
  _fakes.reset();
  game::meta_ads::ResetBackend();
  engine::Time::SetClock(nullptr);
}

// Saves at once, so that the value is on disk for the engine that Restart brings up.
void OfficeTest::SetSaved(const std::string& key, int value) {
  auto& store = engine::PreferenceStore::Get();
  store.SetInt(key, value);
  store.Save();
}

void OfficeTest::Restart() {
  _controller = nullptr;
  _avatar = nullptr;
  _places.clear();
  RestartEngine();
}

void OfficeTest::BuildServicesAndCanvas() {
  engine::GameObject::Create("EventsAnalytics")->AddComponent<game::EventsAnalytics>();
  auto* hub = engine::GameObject::Create("GameEvents")->AddComponent<game::GameEvents>();
  game::SetFields(*hub, {{"settings", "settings/GameSettings.json"}});
  ASSERT_NE(engine::PrefabLibrary::Spawn("UI/GameCanvas"), nullptr);
  Tick();
}

void OfficeTest::BuildOffice(const std::vector<std::vector<PlaceSetup>>& sections, int reward) {
  BuildServicesAndCanvas();
  _avatar = engine::PrefabLibrary::Spawn("Meta/Avatar")->GetComponent<game::MetaPlayer>();
  _avatar->transform()->SetPosition({0, 0, -6});

  std::vector<game::MetaPlaceSection> built;
  for (size_t s = 0; s < sections.size(); ++s) {
    game::MetaPlaceSection section;
    // Rewards grow by section: with the default 100, section 0 pays 100 and section 1 pays 200, so
    // a balance shows which one was paid.
    section.rewardBucksCount = reward * static_cast<int>(s + 1);
    _places.emplace_back();
    for (size_t i = 0; i < sections[s].size(); ++i) {
      const PlaceSetup& setup = sections[s][i];
      engine::GameObject* go = engine::PrefabLibrary::Spawn(setup.prefab);
      go->transform()->SetPosition({PLACE_SPACING * static_cast<float>(i), 0, SECTION_SPACING * static_cast<float>(s)});
      _places.back().push_back(go);
      game::MetaPlaceItem item;
      item.metaPlace = go->GetComponent<game::MetaPlace>();
      item.priceToOpen = setup.price;
      item.maxProfitValue = setup.profit;
      item.maxTimeValue = setup.time;
      item.moneySize = setup.money;
      section.section.push_back(item);
    }
    built.push_back(section);
  }
  engine::GameObject* office = engine::GameObject::Create("Office");
  // Kept inactive until SetSections has run, so the controller is not activated with an empty
  // building.
  office->SetActive(false);
  _controller = office->AddComponent<game::MetaController>();
  _controller->SetSections(std::move(built));
  office->SetActive(true);
  engine::PrefabLibrary::Spawn("Meta/Exit")->transform()->SetPosition({0, 0, -12});
  game::UI::Instance()->Open(static_cast<int>(game::PanelId::Meta));
  Tick(2);
}

game::MetaPanel& OfficeTest::panel() const { return *engine::FindObjectOfType<game::MetaPanel>(true); }

// Indices are zero-based and unchecked: they must lie within the sections given to the latest
// BuildOffice.
game::MetaPlace& OfficeTest::place(int section, int index) const {
  return *_places[static_cast<size_t>(section)][static_cast<size_t>(index)]->GetComponent<game::MetaPlace>();
}

void OfficeTest::StandInZone(int section, int index) {
  _avatar->transform()->SetPosition(place(section, index).transform()->position());
  Tick(2);
}

// The spot to stand on is the money point's first child, not the point's own position.
void OfficeTest::StandOnMoneyPoint(int section, int index) {
  auto* point = place(section, index).gameObject()->GetComponentInChildren<game::MetaMoneyPoint>(true);
  _avatar->transform()->SetPosition(point->transform()->GetChild(0)->position());
  Tick(2);
}

void OfficeTest::StandAway() {
  _avatar->transform()->SetPosition({0, 0, -6});
  Tick(2);
}

std::vector<std::string> OfficeTest::EventNames() const {
  std::vector<std::string> names;
  for (const auto& e : _fakes->eventAnalytics->events) names.push_back(e.name);
  return names;
}

}  // namespace testing_support
