/*
 * Drives the player through visits to the office by injected pointer events alone. Each
 * OnBeforeInput call first finishes a pending tap, then either steers inside the office or watches
 * for a button that leads there. Inside, Drive holds one goal at a time: ChooseGoal picks it and
 * lays the path, Drive tests whether it is done, refused or stuck, and WalkTowards pushes the
 * on-screen stick. Dropped targets stay in _givenUp until the next visit begins, so the choice
 * moves on and ends with leaving.
 */
#include "game/autoplay/OfficeBot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/core/LevelScenes.h"
#include "game/core/Saves.h"
#include "game/meta/MetaController.h"
#include "game/meta/MetaExit.h"
#include "game/meta/MetaMoneyPoint.h"
#include "game/meta/MetaPlace.h"
#include "game/meta/MetaPlayer.h"
#include "game/meta/MetaTutorial.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"

namespace game {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {

// Strings made once: the bot looks for the first two every frame at the start panel and in
// levels.
const std::string ENTER_TUTORIAL = "EnterOfficeButton";
const std::string OPEN_OFFICE = "OpenMetaButton";
const std::string CLOSE_OFFICE = "CloseMetaButton";
constexpr float CORNER_REACHED = 0.5f;  // metres from a path corner that count as passed
constexpr float PROGRESS = 0.2f;        // metres closer that count as progress

// Height is left out, so a target above or below the player's origin can still be reached: (0, 5,
// 0) and (3, 0, 4) are 5 apart.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// The scene index alone is not enough: the office panel must be current and its controller present
// before anything is steered. If the panel changes during a visit, OnBeforeInput ends that visit,
// and coming back counts as a new one.
bool OfficeOnScreen() {
  if (engine::SceneManager::Get().activeSceneBuildIndex() != META_SCENE_INDEX) return false;
  UI* ui = UI::Instance();
  return ui && ui->CurrentPanelId() == static_cast<int>(PanelId::Meta) && engine::FindObjectOfType<MetaController>();
}

}  // namespace

// Any difference counts, not just a higher level: after a visit at 4 completed levels nothing is
// due until the saved value changes. The starting -1 makes the first visit due for a saved count
// of 0.
bool OfficeBot::VisitDue() const { return Saves::LevelComplete().Value() != _lastVisitLevel; }

// A pending release keeps control here so that the finger goes up before another bot acts. The
// scene test also covers the frames in which the office is loaded but its panel is not up yet.
bool OfficeBot::WantsControl() const {
  if (_releasePending || _inOffice) return true;
  if (engine::SceneManager::Get().activeSceneBuildIndex() == META_SCENE_INDEX) return true;
  if (Input::ResolveNamedPoint(ENTER_TUTORIAL)) return true;
  return VisitDue() && Input::ResolveNamedPoint(OPEN_OFFICE).has_value();
}

// Only presses; the next unpaused OnBeforeInput call lifts at the same point, so down and up come
// in separate calls. The walking finger must be up before this is called.
void OfficeBot::Tap(Vec2 at) {
  _tapPoint = at;
  Input::InjectPointerDown(at);
  _releasePending = true;
}

void OfficeBot::OnBeforeInput() {
  if (engine::Application::isPaused()) return;  // nobody plays a game in the background
  // The release takes a whole call of its own, ahead of any new press or drag.
  if (_releasePending) {
    Input::InjectPointerUp(_tapPoint);
    _releasePending = false;
    return;
  }
  if (OfficeOnScreen()) {
    if (!_inOffice) {
      _inOffice = true;
      _visitStart = engine::Time::time();
      // Noted on arrival as well as on the tap, so an office entered in some other way also counts
      // as this level's visit.
      _lastVisitLevel = Saves::LevelComplete().Value();
      ++_visits;
      // Visit 1 plans on the door, visit 2 on the button; ChooseGoal can still overrule this.
      _leaveByDoor = _visits % 2 == 1;  // the door and the close button in turn
      _givenUp.clear();
      _goal = Goal::None;
      // Far enough in the past that the one-second pause between close taps does not hold back the
      // first.
      _closeTappedAt = -10.0;
      engine::Log::Info("autoplay: office visit {} at level {}", _visits, _lastVisitLevel + 1);
    }
    Drive();
    return;
  }
  // The office can vanish in mid-walk, as when the player goes out by the door, so the stick's
  // finger must be lifted here.
  if (_inOffice) {
    _inOffice = false;
    LiftFinger();
  }
  HandleButtons();
}

// Waits until a button has been visible for REACTION_SECONDS, then taps it: first seen at 10.0, it
// is tapped on the first call from 10.3 on. The tutorial's button goes first and needs no visit to
// be due. True means a button has the bot's attention, tapped or not.
bool OfficeBot::HandleButtons() {
  for (const std::string* button : {&ENTER_TUTORIAL, &OPEN_OFFICE}) {
    const std::string& name = *button;
    // Compares addresses, which works because the loop runs over pointers to the two constants
    // themselves.
    if (button == &OPEN_OFFICE && !VisitDue()) continue;
    const auto point = Input::ResolveNamedPoint(name);
    if (!point) {
      // A button that disappears loses its waiting time and must be seen afresh.
      if (_seenButton == name) _seenButton.clear();
      continue;
    }
    const double now = engine::Time::unscaledTime();
    if (_seenButton != name) {
      _seenButton = name;
      _seenAt = now;
      return true;
    }
    if (now - _seenAt < REACTION_SECONDS) return true;
    _seenButton.clear();
    // Set before the tap, so the office button is not tapped again at this level even if the
    // office does not open.
    _lastVisitLevel = Saves::LevelComplete().Value();
    Tap(*point);
    return true;
  }
  return false;
}

// Does nothing when no finger is down, so it can be called from any state. The finger is lifted at
// its base, not where the drag ended.
void OfficeBot::LiftFinger() {
  if (!_fingerDown) return;
  Input::InjectPointerUp(_fingerBase);
  _fingerDown = false;
}

void OfficeBot::WalkTowards(const Vec3& point) {
  auto* controller = engine::FindObjectOfType<MetaController>();
  MetaPlayer* player = controller ? controller->MetaPlayer() : nullptr;
  if (!player) return;
  // The corner index moves on past reached corners but stops at the last one, so it stays a valid
  // index for a path that is not empty.
  const Vec3 at = player->transform()->position();
  while (_corner + 1 < _path.size() && Flat(at, _path[_corner]) < CORNER_REACHED) ++_corner;
  const Vec3 next = _path.empty() ? point : _path[_corner];
  Vec2 dir(next.x - at.x, next.z - at.z);
  const float len = glm::length(dir);
  // Standing exactly on the corner gives no direction, and dividing by this length would give
  // useless numbers.
  if (len < 1e-4f) return LiftFinger();
  dir /= len;
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  if (!_fingerDown) {
    // The floating stick centres where the finger lands; it moves from the next frame on.
    _fingerBase = Vec2(0.5f * w, 0.28f * h);
    Input::InjectPointerDown(_fingerBase);
    _fingerDown = true;
    return;
  }
  // Canvas units become pixels by screen height: at half the reference height the ring is 82.5
  // pixels and the finger goes 107.25 from its base. World x and z serve directly as screen x and
  // y.
  const float ring = RING_RADIUS * h / engine::ui::Canvas::REFERENCE_HEIGHT;
  Input::InjectPointerMove(_fingerBase + dir * ring * STICK_PUSH);
}

// Any purchase beats any collection, however far away, and leaving is what remains when neither is
// found or the visit has run past VISIT_LIMIT. Returns false, with the old goal untouched, only
// when there is no player.
bool OfficeBot::ChooseGoal() {
  auto* controller = engine::FindObjectOfType<MetaController>();
  MetaPlayer* player = controller ? controller->MetaPlayer() : nullptr;
  if (!player) return false;
  const Vec3 at = player->transform()->position();
  const bool late = engine::Time::time() - _visitStart > VISIT_LIMIT;
  // Keys carry the kind of goal, so a place given up for buying can still be chosen for
  // collecting.
  auto given = [&](const std::string& id) { return std::find(_givenUp.begin(), _givenUp.end(), id) != _givenUp.end(); };

  Goal goal = Goal::Leave;
  std::string id;
  Vec3 point = at;
  float best = std::numeric_limits<float>::max();
  if (!late) {
    // Something it can buy first, then bills to collect, nearest first.
    for (const MetaPlaceSection& section : controller->Sections())
      for (const MetaPlaceItem& item : section.section) {
        MetaPlace* place = item.Place();
        if (!place || place->state() != MetaPlace::State::Buy || given("buy:" + item.Id)) continue;
        const float d = Flat(at, place->transform()->position());
        // The first candidate is taken at any distance, later ones only if nearer: 4, 6 and 3
        // metres end with the one at 3.
        if (goal == Goal::Buy && d >= best) continue;
        goal = Goal::Buy, id = item.Id, point = place->transform()->position(), best = d;
      }
    if (goal != Goal::Buy)
      for (const MetaPlaceSection& section : controller->Sections())
        for (const MetaPlaceItem& item : section.section) {
          MetaPlace* place = item.Place();
          if (!place || place->state() != MetaPlace::State::Bought || given("collect:" + item.Id)) continue;
          auto* money = place->gameObject()->GetComponentInChildren<MetaMoneyPoint>();
          // A stack that would pay nothing, or is already being collected, is no reason to walk
          // there.
          if (!money || money->Payout(money->ShownBills()) <= 0 || money->IsCollecting()) continue;
          const engine::Transform* centre = money->transform()->GetChild(0);
          const Vec3 p = centre ? centre->position() : money->transform()->position();
          const float d = Flat(at, p);
          if (goal == Goal::Collect && d >= best) continue;
          goal = Goal::Collect, id = item.Id, point = p, best = d;
        }
  }
  if (goal == Goal::Leave) {
    auto* tutorial = engine::FindObjectOfType<MetaTutorial>(true);
    if (tutorial && tutorial->State() == MetaTutorial::States::Exit) _leaveByDoor = true;
    auto* exit = engine::FindObjectOfType<MetaExit>();
    // Comes after the tutorial's wish and overrules it: without an open exit, or once the door was
    // given up, only the button is left.
    if (!exit || !exit->IsOpen() || given("door")) _leaveByDoor = false;
    id = _leaveByDoor ? "door" : "button";
    if (exit) point = exit->transform()->position() + Vec3(0, 0, 0.3f);
  }
  _goal = goal;
  _goalId = id;
  _goalPoint = point;
  // The stuck clock starts anew with each goal, together with the best distance below.
  _goalSince = _progressAt = engine::Time::time();
  _standingSince = -1.0;
  _bestDistance = Flat(at, point);
  _path.clear();
  _corner = 0;
  engine::NavMeshPath path;
  // If no path is found, _path stays empty and the goal point appended below makes it a straight
  // walk.
  if (engine::NavMesh::CalculatePath(at, point, path) && !path.corners.empty()) _path = path.corners;
  // The last stretch goes straight to the point: a place's zone lies over its furniture's
  // footprint, which the navigation mesh leaves out.
  if (_path.empty() || Flat(_path.back(), point) > 0.05f) _path.push_back(point);
  return true;
}

void OfficeBot::Drive() {
  auto* controller = engine::FindObjectOfType<MetaController>();
  MetaPlayer* player = controller ? controller->MetaPlayer() : nullptr;
  if (!player) return;
  // The stacks show what they earned meanwhile in the first frames: look before choosing.
  if (engine::Time::time() - _visitStart < LOOK_AROUND) return;
  // A money point does not take a bag that is still busy (a purchase streaming out): the
  // next goal waits for it.
  if (_goal == Goal::None && player->IsCollecting()) return LiftFinger();
  if (_goal == Goal::None) ChooseGoal();
  const Vec3 at = player->transform()->position();
  const double now = engine::Time::time();
  const float distance = Flat(at, _goalPoint);
  // Progress is measured from the best distance so far, not from the last frame: from 5.0,
  // reaching 4.9 changes nothing but 4.79 restarts the stuck clock. Slow steps therefore still add
  // up.
  if (distance < _bestDistance - PROGRESS) {
    _bestDistance = distance;
    _progressAt = now;
  }
  auto giveUp = [&](const std::string& what) {
    engine::Log::Info("autoplay: office gives up {}", what);
    _givenUp.push_back(what);
    _goal = Goal::None;
    LiftFinger();
  };

  switch (_goal) {
    case Goal::Buy: {
      MetaPlace* place = nullptr;
      for (const auto& s : controller->Sections())
        for (const auto& item : s.section)
          if (item.Id == _goalId) place = item.Place();
      // A place that is gone drops the goal without counting as a purchase.
      if (!place || place->state() == MetaPlace::State::Bought) {
        if (place) ++_purchases;
        _goal = Goal::None;
        return LiftFinger();
      }
      if (place->state() != MetaPlace::State::Buy && !player->IsCollecting()) return giveUp("buy:" + _goalId);
      // While money is streaming out the bot stays put even if it is not within ARRIVED.
      if (distance < ARRIVED || player->IsCollecting()) {
        LiftFinger();  // stand in the zone while the ring fills and the bucks stream out
        if (_standingSince < 0.0) _standingSince = now;
        if (now - _standingSince > STAND_LIMIT) giveUp("buy:" + _goalId);
        return;
      }
      break;
    }
    case Goal::Collect: {
      MetaMoneyPoint* money = nullptr;
      for (const auto& s : controller->Sections())
        for (const auto& item : s.section)
          if (item.Id == _goalId && item.Place()) money = item.Place()->gameObject()->GetComponentInChildren<MetaMoneyPoint>();
      // Collecting under way is the sign of success. It is tested before arrival, or a stack that
      // starts paying on arrival would be given up.
      if (!money || money->IsCollecting()) {
        if (money) ++_collections;
        _goal = Goal::None;
        return LiftFinger();
      }
      // On the spot and nothing happened (it was walked into earlier): not this visit.
      if (distance < ARRIVED) return giveUp("collect:" + _goalId);
      break;
    }
    case Goal::Leave:
      if (_goalId == "button") {
        // The stick's finger must be up before Tap presses the pointer elsewhere.
        LiftFinger();
        // One tap; the levels load at the end of the frame.
        if (now - _closeTappedAt < 1.0) return;
        if (const auto close = Input::ResolveNamedPoint(CLOSE_OFFICE)) {
          Tap(*close);
          _closeTappedAt = now;
        }
        return;
      }
      break;
    case Goal::None: return;
  }
  // These keys must match the ones ChooseGoal looks up, or the same target would be chosen again.
  // Giving up "door" turns the next goal into the close button.
  if (now - _progressAt > STUCK_LIMIT) return giveUp(_goal == Goal::Buy ? "buy:" + _goalId : _goal == Goal::Collect ? "collect:" + _goalId : "door");
  WalkTowards(_goalPoint);
}

void OfficeBot::OnDumpState(nlohmann::json& state) {
  state["officeBot"] = {{"visits", _visits}, {"purchases", _purchases}, {"collections", _collections}};
}

}  // namespace game
