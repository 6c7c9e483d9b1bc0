// The animator controllers of the game's characters, written as data files. Parameter
// names are the ones the characters' code sets; state names follow the parameter that leads
// into them, idle poses are "Idle_" + the AnimationType name.

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "tools/animation/Controllers.h"

namespace animtool {

namespace {

using Json = nlohmann::ordered_json;

const char* HUMANOID = "animation/clips/humanoid/";
const char* PROPS = "animation/clips/props/";

// AnimationType: the value of "IdleId" and the idle pose it selects.
const std::vector<std::pair<int, std::string>> IDLE_POSES = {
    {0, "Simple"},     {1, "Phone"},         {2, "Sit"},     {3, "TalkArmsBlows"},   {4, "TalkSimple"},
    {5, "DrinkWater"}, {6, "ArmStretching"}, {7, "Patting"}, {8, "ShoulderRubbing"}, {9, "SwordSlash"},
    {10, "BossScanner"}};

class Builder {
 public:
  explicit Builder(std::string name) : _name(std::move(name)) {}

  void Trigger(const std::string& name) { _parameters.push_back({{"name", name}, {"type", "Trigger"}}); }
  void Int(const std::string& name) { _parameters.push_back({{"name", name}, {"type", "Int"}}); }
  void Float(const std::string& name) { _parameters.push_back({{"name", name}, {"type", "Float"}}); }

  void State(const std::string& name, const std::string& clip, const std::string& folder = HUMANOID) {
    _states.push_back({{"name", name}, {"clip", folder + clip + ".json"}});
  }
  void Blend(const std::string& name, const std::string& x, const std::string& y,
             const std::vector<std::pair<std::string, std::pair<float, float>>>& clips) {
    Json entries = Json::array();
    for (const auto& [clip, at] : clips)
      entries.push_back({{"clip", std::string(HUMANOID) + clip + ".json"}, {"position", {at.first, at.second}}});
    _states.push_back({{"name", name}, {"blendX", x}, {"blendY", y}, {"blend", entries}});
  }

  static Json If(const std::string& parameter) { return {{"parameter", parameter}, {"mode", "If"}}; }
  static Json Equals(const std::string& parameter, int value) {
    return {{"parameter", parameter}, {"mode", "Equals"}, {"threshold", value}};
  }

  // From `from` ("Any" for every state) to `to` when the conditions hold.
  void On(const std::string& from, const std::string& to, std::vector<Json> conditions, float duration) {
    Json t = {{"from", from}, {"to", to}, {"duration", duration}, {"conditions", conditions}};
    _transitions.push_back(t);
  }
  // When `from` has played through (normalised time 1), with optional conditions.
  void AtEnd(const std::string& from, const std::string& to, std::vector<Json> conditions, float duration) {
    Json t = {{"from", from}, {"to", to}, {"hasExitTime", true}, {"exitTime", 1.0}, {"duration", duration}};
    if (!conditions.empty()) t["conditions"] = conditions;
    _transitions.push_back(t);
  }

  ControllerFile Done(const std::string& defaultState) const {
    Json doc = {{"type", "AnimatorController"},
                {"defaultState", defaultState},
                {"parameters", _parameters},
                {"states", _states},
                {"transitions", _transitions}};
    return {_name, doc.dump(2) + "\n"};
  }

 private:
  std::string _name;
  Json _parameters = Json::array();
  Json _states = Json::array();
  Json _transitions = Json::array();
};

// Idle poses picked by "Idle" with "IdleId"; a one-shot state returns to the pose IdleId names.
void IdlePoses(Builder& b) {
  for (const auto& [id, name] : IDLE_POSES) b.State("Idle_" + name, "Idle_" + name);
  for (const auto& [id, name] : IDLE_POSES) b.On("Any", "Idle_" + name, {Builder::If("Idle"), Builder::Equals("IdleId", id)}, 0.25f);
  b.On("Any", "Idle_Simple", {Builder::If("Idle")}, 0.25f);  // an IdleId without a pose of its own
}

void BackToIdle(Builder& b, const std::string& from) {
  for (const auto& [id, name] : IDLE_POSES) b.AtEnd(from, "Idle_" + name, {Builder::Equals("IdleId", id)}, 0.25f);
  b.AtEnd(from, "Idle_Simple", {}, 0.25f);
}

void EnemyStates(Builder& b) {
  b.Trigger("Idle");
  b.Int("IdleId");
  for (const char* t : {"Walk", "Punch_Left", "Punch_Right", "Throw", "HitDouble", "HitTriple", "SwordSlash",
                        "SwordWalk", "RicoshetThrow"})
    b.Trigger(t);
  IdlePoses(b);
  b.State("Walk", "Walk");
  b.State("SwordWalk", "SwordWalk");
  b.On("Any", "Walk", {Builder::If("Walk")}, 0.2f);
  b.On("Any", "SwordWalk", {Builder::If("SwordWalk")}, 0.2f);
  for (const char* shot : {"Punch_Left", "Punch_Right", "Throw", "RicoshetThrow", "HitDouble", "HitTriple", "SwordSlash"}) {
    b.State(shot, shot);
    b.On("Any", shot, {Builder::If(shot)}, 0.1f);
    BackToIdle(b, shot);
  }
}

ControllerFile Enemy() {
  Builder b("Enemy");
  EnemyStates(b);
  // A dwarf's flight out of its cannon; it holds the pose until it lands or is struck.
  b.Trigger("Fly");
  b.State("Fly", "Fly");
  b.On("Any", "Fly", {Builder::If("Fly")}, 0.1f);
  return b.Done("Idle_Simple");
}

ControllerFile Boss() {
  Builder b("Boss");
  EnemyStates(b);
  b.Trigger("Hit");
  b.Float("Blend_X");
  b.Float("Blend_Y");
  for (const char* t : {"Xerox_Begin", "Xerox_Hit3", "Press1", "Press2", "Press3", "Press_IdleHand", "HitWeapon",
                        "Xerox_Hit_Weapon"})
    b.Trigger(t);
  // Blend_X and Blend_Y are minus the swing direction: the head goes where the blow pushes it.
  b.Blend("Hit", "Blend_X", "Blend_Y",
          {{"Hit_Front", {0, 0}}, {"Hit_Right", {1, 0}}, {"Hit_Left", {-1, 0}}, {"Hit_Up", {0, -1}}, {"Hit_Down", {0, 1}}});
  b.On("Any", "Hit", {Builder::If("Hit")}, 0.08f);
  BackToIdle(b, "Hit");
  for (const char* shot : {"HitWeapon", "Xerox_Hit_Weapon"}) {
    b.State(shot, shot);
    b.On("Any", shot, {Builder::If(shot)}, 0.1f);
    BackToIdle(b, shot);
  }
  // At the scanner the face stays on the glass between the slams.
  b.State("Xerox_Idle", "Xerox_Idle");
  for (const auto& [shot, fade] : {std::pair<const char*, float>{"Xerox_Begin", 0.2f}, {"Xerox_Hit3", 0.05f}}) {
    b.State(shot, shot);
    b.On("Any", shot, {Builder::If(shot)}, fade);
    b.AtEnd(shot, "Xerox_Idle", {}, 0.15f);
  }
  b.State("Press_IdleHand", "Press_IdleHand");
  b.On("Any", "Press_IdleHand", {Builder::If("Press_IdleHand")}, 0.25f);
  for (const char* shot : {"Press1", "Press2", "Press3"}) {
    b.State(shot, shot);
    b.On("Any", shot, {Builder::If(shot)}, 0.08f);
    b.AtEnd(shot, "Press_IdleHand", {}, 0.2f);
  }
  return b.Done("Idle_Simple");
}

struct Triggered {
  std::string trigger;
  std::string state;
  std::string clip;
};

// States entered from any state by their trigger; the first is the default.
ControllerFile ByTriggers(const std::string& name, const std::vector<Triggered>& entries, float fade) {
  Builder b(name);
  for (const Triggered& e : entries) b.Trigger(e.trigger);
  for (const Triggered& e : entries) b.State(e.state, e.clip);
  for (const Triggered& e : entries) b.On("Any", e.state, {Builder::If(e.trigger)}, fade);
  return b.Done(entries.front().state);
}

ControllerFile MetaPlayer() {
  return ByTriggers("MetaPlayer",
                    {{"Idle", "Idle", "Idle_Simple"},
                     {"Run", "Run", "Run"},
                     {"Open_Bag_Idle", "Open_Bag_Idle", "Open_Bag_Idle"},
                     {"Run_Idle_Bag_Boss", "Run_Idle_Bag_Boss", "Run_Idle_Bag_Boss"}},
                    0.15f);
}

ControllerFile Typer() {
  return ByTriggers("Typer",
                    {{"Idle", "Typer_Idle", "Typer_Idle"},
                     {"Typer_Idle_Punch", "Typer_Idle_Punch", "Typer_Idle_Punch"},
                     {"Typer_Read", "Typer_Read", "Typer_Read"},
                     {"Roll_360", "Roll_360", "Roll_360"}},
                    0.25f);
}

ControllerFile Manager() {
  return ByTriggers("Manager",
                    {{"Idle", "Manager_Idle", "Manager_Idle"},
                     {"Manager_phone01", "Manager_phone01", "Manager_phone01"},
                     {"Manager_phone02", "Manager_phone02", "Manager_phone02"},
                     {"Manager_phone03", "Manager_phone03", "Manager_phone03"}},
                    0.3f);
}

ControllerFile PrinterMan() {
  return ByTriggers("PrinterMan",
                    {{"Idle", "Idle", "Idle_Simple"}, {"Run", "Run", "Run"}, {"Run_Paper", "Run_Paper", "Run_Paper"}},
                    0.15f);
}

ControllerFile Programmer() {
  Builder b("Programmer");
  b.Trigger("Drink_water");
  b.State("Programmer_Idle", "Programmer_Idle");
  b.State("Drink_water", "Drink_water");
  b.On("Programmer_Idle", "Drink_water", {Builder::If("Drink_water")}, 0.25f);
  b.AtEnd("Drink_water", "Programmer_Idle", {}, 0.25f);
  return b.Done("Programmer_Idle");
}

// The player's ragdoll double: hidden while the level is played, then "Fall" as it is
// thrown back; it stays in the fall's last pose until the ragdoll takes over.
ControllerFile PlayerDouble() {
  Builder b("PlayerDouble");
  b.Trigger("Fall");
  b.State("Idle", "Idle_Simple");
  b.State("Fall", "Fall");
  b.On("Any", "Fall", {Builder::If("Fall")}, 0.1f);
  return b.Done("Idle");
}

// The boss room's props.
ControllerFile GiantHand() {
  Builder b("GiantHand");
  b.Trigger("Slap");
  b.State("Idle", "GiantHand_Idle", PROPS);
  b.State("Slap", "GiantHand_Slap", PROPS);
  b.On("Any", "Slap", {Builder::If("Slap")}, 0.02f);
  b.AtEnd("Slap", "Idle", {}, 0.05f);
  return b.Done("Idle");
}

ControllerFile PointingHand() {
  Builder b("PointingHand");
  b.State("Tap", "PointingHand_Tap", PROPS);
  return b.Done("Tap");
}

ControllerFile ScanArea() {
  Builder b("ScanArea");
  b.Trigger("Play");
  b.State("Idle", "ScanArea_Idle", PROPS);
  b.State("Scan", "ScanArea_Scan", PROPS);
  b.On("Any", "Scan", {Builder::If("Play")}, 0.0f);
  return b.Done("Idle");
}

ControllerFile Slim() {
  Builder b("Slim");
  b.State("Fly", "Slim_Fly", PROPS);
  return b.Done("Fly");
}

// The dwarf's cannon: the barrel kicks back at the shot and settles.
ControllerFile Cannon() {
  Builder b("Cannon");
  b.Trigger("Shoot");
  b.State("Idle", "Cannon_Idle", PROPS);
  b.State("Shoot", "Cannon_Shoot", PROPS);
  b.On("Any", "Shoot", {Builder::If("Shoot")}, 0.0f);
  b.AtEnd("Shoot", "Idle", {}, 0.1f);
  return b.Done("Idle");
}

ControllerFile Printer() {
  Builder b("Printer");
  b.State("Printing", "Printer_Print", PROPS);
  return b.Done("Printing");
}

}  // namespace

std::vector<ControllerFile> GameControllers() {
  return {Enemy(),     Boss(),         MetaPlayer(), Typer(), Programmer(), Manager(), PrinterMan(), Printer(),
          GiantHand(), PointingHand(), ScanArea(),   Slim(),  Cannon(),     PlayerDouble()};
}

}  // namespace animtool
