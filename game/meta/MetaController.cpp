/*
 * Runs one visit to the office, from waking to leaving. Awake gives the items in the section lists
 * their ids and then hands them to their places; Start zeroes the clock and Update advances it. A
 * purchase runs as a task that waits for the avatar, takes the price, marks the item open and,
 * when that fills the current section, moves the saved section index on. That saved index also
 * picks which section's reward is paid. DoExit reports the time and purchase count gathered along
 * the way and loads the game scene once per visit.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "game/meta/BucksBalance.h"
#include "game/meta/MetaAdvertising.h"
#include "game/meta/MetaPlace.h"
#include "game/meta/MetaPlayer.h"
#include "game/meta/MetaRewardChest.h"
#include "game/services/EventsAnalytics.h"

namespace game {

namespace {
constexpr float BALANCE_TWEEN_SECONDS = 0.5f;
}

void MetaController::VisitFields(engine::FieldVisitor& v) {
  v("timeForAction", _timeForAction);
  v("hideChestTime", _hideChestTime);
  v("sections", _sections);
}

void MetaController::Awake() {
  _metaPlayer = engine::FindObjectOfType<game::MetaPlayer>(true);
  if (!_metaPlayer) engine::Log::Warning("MetaController: the office has no avatar");
  // Ids first: Setup passes the items to their places, so they must already carry their Id by
  // then.
  Init();
  Setup();
}

void MetaController::Init() {
  for (size_t i = 0; i < _sections.size(); ++i) {
    auto& items = _sections[i].section;
    // The id comes from the item's position, so the third item of the second section gets
    // MakeId(1, 2). Reordering the lists changes which item gets which id.
    for (size_t j = 0; j < items.size(); ++j) items[j].Init(MetaPlaceItem::MakeId(static_cast<int>(i), static_cast<int>(j)));
  }
}

void MetaController::Setup() {
  for (size_t i = 0; i < _sections.size(); ++i)
    for (const MetaPlaceItem& item : _sections[i].section) {
      // An entry without a place is logged and skipped, and the rest of the building is still set
      // up.
      if (MetaPlace* place = item.Place()) place->Setup(item, static_cast<int>(i));
      else engine::Log::Error("MetaController: sections[{}] lists a place that does not exist", i);
    }
}

void MetaController::Start() {
  if (auto* analytics = EventsAnalytics::Instance()) analytics->MetaEnter();
  _timer = 0.0f;
  engine::Log::Info("office: visit starts with {} bucks, section {}", Saves::HardCurrency().Value(),
                    Saves::CurrentMetaSection().Value());
}

void MetaController::Update() { _timer += engine::Time::deltaTime(); }

void MetaController::OnDestroy() {
  // A balance still counting when the office goes lands now.
  bucks::CompleteAll();
}

// Returns a pointer into _sections, so it is valid only until those lists are replaced or resized.
// Gives null for a place that no section lists.
MetaPlaceItem* MetaController::ItemOf(const MetaPlace* place) {
  for (auto& s : _sections)
    for (auto& item : s.section)
      if (item.Place() == place) return &item;
  return nullptr;
}

void MetaController::Buy(MetaPlace* metaPlace, bool isFree) {
  if (!metaPlace) {
    // A video paid out after the avatar had walked away from every place: nothing to buy.
    engine::Log::Warning("MetaController: a purchase without a place was ignored");
    return;
  }
  // The token ties the task to this controller, and the Ref lets the task notice a place destroyed
  // while it waits.
  engine::RunTask(BuySequence(engine::Ref<MetaPlace>(metaPlace), isFree), engine::DestroyToken(*this));
}

// Everything after the first co_await may run frames later, so the place, its state and the
// balance are checked there rather than in Buy. An early co_return leaves the bucks, the item and
// the visit's count untouched.
engine::Task MetaController::BuySequence(engine::Ref<MetaPlace> place, bool isFree) {
  if (game::MetaPlayer* player = _metaPlayer.get()) co_await player->BuyPlace(place->transform());
  if (!place) co_return;
  if (place->state() == MetaPlace::State::Bought) co_return;  // bought meanwhile (a video and a timer at once)
  if (!isFree) {
    const int price = place->OpenPrice();
    // Another change still counting may have spent the bucks this one needs.
    if (bucks::ProjectedBalance() < price) {
      engine::Log::Warning("MetaController: '{}' is no longer affordable ({} bucks, price {})", place->gameObject()->path(),
                           bucks::ProjectedBalance(), price);
      co_return;
    }
    // The price goes in as a negative change: a place costing 50 adds -50, counted down over half
    // a second. The purchase goes on without waiting for the count to end.
    bucks::AnimateChange(-price, BALANCE_TWEEN_SECONDS);
  }
  place->Buy();
  // Must come before the completeness check below, which reads IsOpen from the same items;
  // otherwise the last purchase of a section would not complete it.
  if (MetaPlaceItem* item = ItemOf(place.get())) item->IsOpen = true;
  engine::Log::Info("office: place {} bought {}", place->Config().Id,
                    isFree ? std::string("for a video") : "for " + std::to_string(place->OpenPrice()) + " bucks");

  const int current = Saves::CurrentMetaSection().Value();
  // With 3 sections the saved index runs from 0 to 3, and 3 means all are done: completing section
  // 2 stores 3, OpenSection is not called, and later purchases skip this block. The check looks at
  // the current section, whichever section the bought place belongs to.
  if (current >= 0 && current < static_cast<int>(_sections.size())) {
    const auto& items = _sections[static_cast<size_t>(current)].section;
    const bool complete = std::all_of(items.begin(), items.end(), [](const MetaPlaceItem& i) { return i.IsOpen; });
    if (complete) {
      Saves::CurrentMetaSection().Add(1);
      if (Saves::CurrentMetaSection().Value() < static_cast<int>(_sections.size())) OpenSection();
    }
  }
  if (auto* analytics = EventsAnalytics::Instance()) analytics->MetaBuild(!isFree);
  // Counts free purchases as well as paid ones; DoExit sends the total to analytics.
  ++_buildCount;
}

void MetaController::OpenSection() {
  const int current = Saves::CurrentMetaSection().Value();
  if (current < 0 || current >= static_cast<int>(_sections.size())) return;
  _sections[static_cast<size_t>(current)].OpenSection();
}

const MetaPlaceSection* MetaController::RewardSection() const {
  if (_sections.empty()) return nullptr;
  // Once 3 sections are done the saved index is 3, which the clamp turns into 2, so the chest
  // keeps paying the last section's reward. The empty list is handled first because the clamp
  // needs an upper bound of at least 0.
  const int current = std::clamp(Saves::CurrentMetaSection().Value(), 0, static_cast<int>(_sections.size()) - 1);
  return &_sections[static_cast<size_t>(current)];
}

void MetaController::OnRewardBucks() {
  if (game::MetaPlayer* player = _metaPlayer.get()) player->PlayRewardAnimation();
  if (const MetaPlaceSection* section = RewardSection())
    bucks::AnimateChange(section->RewardBucksCount(), BALANCE_TWEEN_SECONDS);
  // One reward per showing of the chest.
  if (auto* chest = engine::FindObjectOfType<MetaRewardChest>()) chest->SetActive(false, nullptr);
}

void MetaController::DoExit(bool isDoor) {
  if (_exited) return;  // the door and the close button at once, or the door entered twice
  // Set before anything else happens and not cleared again, so a second call cannot report or load
  // twice.
  _exited = true;
  if (auto* analytics = EventsAnalytics::Instance()) analytics->MetaExit(_timer, isDoor, _buildCount);
  if (auto* manager = GameManager::Instance()) manager->LoadGameScene();
  else engine::Log::Error("MetaController: no game manager to go back to the levels");
  engine::Log::Info("office: left by the {} after {:.1f} s, {} places bought", isDoor ? "door" : "close button", _timer,
                    _buildCount);
  if (Saves::InterAfterMetaExit().Value() != 0) {
    engine::Log::Info("office: the interstitial after the office is asked for");
    meta_ads::ShowMetaInterstitial();
  }
}

engine::Transform* MetaController::GetTutorialPoint() const {
  // Both levels are checked because front() on an empty vector is undefined behaviour.
  if (_sections.empty() || _sections.front().section.empty()) return nullptr;
  MetaPlace* place = _sections.front().section.front().Place();
  return place ? place->transform() : nullptr;
}

PLIMSETT_REGISTER_COMPONENT(MetaController)

}  // namespace game
