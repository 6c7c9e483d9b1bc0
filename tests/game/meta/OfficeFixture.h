#pragma once
// A small office assembled in code: the game's canvas (meta panel and joystick), the avatar,
// an exit, and places made from the game's place prefabs in sections given by each test, all
// over recording platform fakes, a recording stand-in for the advertising side and a manual
// wall clock.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "game/meta/MetaPlaceItem.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/EngineFixture.h"

namespace game {
class MetaController;
class MetaPanel;
class MetaPlace;
class MetaPlayer;
}  // namespace game

namespace testing_support {

struct PlaceSetup {
  std::string prefab = "Meta/TyperDesk";
  int price = 100;
  int profit = 80;
  int time = 80;
  game::MoneySize money{5, 2, 8};
};

class OfficeTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the office with `sections` of places 6 m apart along x, section by section along z.
  void BuildOffice(const std::vector<std::vector<PlaceSetup>>& sections, int reward = 100);
  // The store as an installed game left it; then a restart of the engine (the same data dir).
  void Restart();
  void SetSaved(const std::string& key, int value);

  game::MetaController& controller() const { return *_controller; }
  game::MetaPlayer& avatar() const { return *_avatar; }
  game::MetaPanel& panel() const;
  game::MetaPlace& place(int section, int index) const;
  // Puts the avatar where it stands in the place's zone / on its money point / away from all.
  void StandInZone(int section, int index);
  void StandOnMoneyPoint(int section, int index);
  void StandAway();
  void TickSeconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.5)); }

  // The wall clock, in Unix milliseconds.
  engine::ManualClock& clock() { return *_clock; }
  platform::testing::FakeServices& fakes() { return *_fakes; }
  std::vector<std::string> EventNames() const;

  // Rewarded videos the office asked for, by placement; `grantRewards` says whether they pay.
  std::vector<std::string> rewardedRequests;
  int interstitialRequests = 0;
  bool grantRewards = true;

 private:
  void BuildServicesAndCanvas();

  std::shared_ptr<engine::ManualClock> _clock;
  std::unique_ptr<platform::testing::FakeServices> _fakes;
  game::MetaController* _controller = nullptr;
  game::MetaPlayer* _avatar = nullptr;
  std::vector<std::vector<engine::GameObject*>> _places;
};

}  // namespace testing_support
