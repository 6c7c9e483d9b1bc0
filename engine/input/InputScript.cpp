/*
 * Parses a text script into a list of commands and plays it by injecting events into Input.
 * FromText checks verbs, argument counts, key names and window events up front, so Step can rely
 * on them; numbers and points are parsed only when their command runs. OnBeforeInput is the
 * per-frame driver: it calls Step for the command at _pc and moves on when Step returns true,
 * resetting the timing fields in between. A press that needs a later release leaves it in
 * _pendingUp for the next call.
 */
#include "engine/input/InputScript.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/data/JsonFields.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr double DEFAULT_TIMEOUT = 30.0;  // real seconds

struct Arity {
  const char* verb;
  size_t min, max;
};
constexpr Arity VERBS[] = {{"wait", 1, 1},  {"frames", 1, 1}, {"down", 2, 2}, {"move", 2, 2},
                           {"up", 2, 2},    {"tap", 2, 2},    {"drag", 5, 5}, {"key", 1, 1},
                           {"click", 1, 2}, {"waitfor", 1, 2}, {"quit", 0, 0}, {"window", 1, 1}};

struct WindowEventName {
  const char* name;
  WindowEvent event;
};
constexpr WindowEventName WINDOW_EVENTS[] = {{"focus-lost", WindowEvent::FocusLost},
                                             {"focus-gained", WindowEvent::FocusGained},
                                             {"minimise", WindowEvent::Minimised},
                                             {"restore", WindowEvent::Restored}};

// Returns a pointer into the static table, or null for an unknown name. FromText rejects unknown
// names, which is why Step can dereference the result directly.
const WindowEventName* FindWindowEvent(const std::string& name) {
  for (const auto& w : WINDOW_EVENTS)
    if (name == w.name) return &w;
  return nullptr;
}

// Accepts the text only if std::stod consumes all of it: "12px" stops after 2 of 4 characters and
// fails. Empty or out-of-range text makes stod throw, which also gives false. out may have been
// overwritten even when the result is false.
bool ParseNumber(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

std::unique_ptr<InputScriptPlayer> InputScriptPlayer::FromText(const std::string& text, const std::string& name,
                                                               std::string& error) {
  auto player = std::unique_ptr<InputScriptPlayer>(new InputScriptPlayer());
  player->_name = name;
  std::istringstream in(text);
  std::string lineText;
  int line = 0;
  while (std::getline(in, lineText)) {
    // Counted before comments and blank lines are skipped, so error messages match the line in the
    // script.
    ++line;
    const auto hash = lineText.find('#');
    if (hash != std::string::npos) lineText.resize(hash);
    std::istringstream words(lineText);
    ScriptCommand cmd;
    cmd.line = line;
    if (!(words >> cmd.verb)) continue;
    std::string w;
    while (words >> w) cmd.args.push_back(w);
    const Arity* arity = nullptr;
    for (const auto& a : VERBS)
      if (cmd.verb == a.verb) arity = &a;
    if (!arity) {
      error = name + ":" + std::to_string(line) + ": unknown command '" + cmd.verb + "'";
      return nullptr;
    }
    // Has to come before the window and key checks, which read args[0] without testing that it
    // exists.
    if (cmd.args.size() < arity->min || cmd.args.size() > arity->max) {
      error = name + ":" + std::to_string(line) + ": '" + cmd.verb + "' takes " + std::to_string(arity->min) +
              (arity->max != arity->min ? " to " + std::to_string(arity->max) : "") + " arguments";
      return nullptr;
    }
    if (cmd.verb == "window" && !FindWindowEvent(cmd.args[0])) {
      error = name + ":" + std::to_string(line) + ": unknown window event '" + cmd.args[0] +
              "' (focus-lost, focus-gained, minimise, restore)";
      return nullptr;
    }
    if (cmd.verb == "key" && KeyFromName(cmd.args[0]) == KeyCode::None) {
      error = name + ":" + std::to_string(line) + ": unknown key '" + cmd.args[0] + "'";
      return nullptr;
    }
    player->_commands.push_back(std::move(cmd));
  }
  return player;
}

std::unique_ptr<InputScriptPlayer> InputScriptPlayer::FromFile(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    error = "cannot read input script '" + path + "'";
    return nullptr;
  }
  return FromText(text, path, error);
}

// A value ending in % is a share of the screen width or height: "50%" on a 1280 pixel wide screen
// gives 640. The size is read at each call, so a percentage follows the screen as it is when the
// command runs.
bool InputScriptPlayer::ParsePoint(const std::string& xs, const std::string& ys, Vec2& out) {
  auto one = [](const std::string& s, float extent, float& v) {
    double d;
    if (!s.empty() && s.back() == '%') {
      if (!ParseNumber(s.substr(0, s.size() - 1), d)) return false;
      v = static_cast<float>(d / 100.0 * extent);
      return true;
    }
    if (!ParseNumber(s, d)) return false;
    v = static_cast<float>(d);
    return true;
  };
  return one(xs, static_cast<float>(Screen::width()), out.x) && one(ys, static_cast<float>(Screen::height()), out.y);
}

// Ends the script by moving _pc to the end. Callers in Step then return true, so OnBeforeInput
// advances _pc once more, past the size; finished() compares with >= for that reason.
void InputScriptPlayer::Fail(const std::string& message) {
  _failed = true;
  _failure = message;
  Log::Error("{}", message);
  _pc = _commands.size();
}

void InputScriptPlayer::OnBeforeInput() {
  // Checked before finished(), because a tap, click or drag at the end of the script has already
  // advanced _pc while its release is still due.
  if (_releasePending) {
    Input::InjectPointerUp(_pendingUp);
    _releasePending = false;
    return;  // a tap's release takes a frame of its own
  }
  // Several instant commands may run in one frame; waits stop the loop.
  int guard = 0;
  // At most 64 commands complete in one call; a longer run of instant commands continues from _pc
  // on the next call.
  while (!finished() && guard++ < 64) {
    if (!Step()) break;
    ++_pc;
    _elapsed = 0.0;
    _frames = 0;
    _started = false;
    if (_releasePending) break;
  }
}

// The first call for a command adds no time or frame, so the delta time of the frame it starts in
// is not counted against it. Returning false keeps _pc, and the same command is stepped again on
// the next call with its arguments parsed afresh.
bool InputScriptPlayer::Step() {
  const ScriptCommand& c = _commands[_pc];
  const std::string where = _name + ":" + std::to_string(c.line);
  const bool first = !_started;
  _started = true;
  if (!first) {
    _elapsed += Time::unscaledDeltaTime();
    ++_frames;
  }
  double d = 0;
  Vec2 p{};
  if (c.verb == "wait") {
    if (!ParseNumber(c.args[0], d)) return Fail(where + ": bad number '" + c.args[0] + "'"), true;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    return _elapsed + 1e-9 >= d;
  }
  if (c.verb == "frames") {
    if (!ParseNumber(c.args[0], d)) return Fail(where + ": bad number '" + c.args[0] + "'"), true;
    // "frames 0" completes at once and "frames 1" on the next call; a fraction is cut off, so 2.9
    // counts as 2.
    return _frames >= static_cast<int>(d);
  }
  if (c.verb == "down" || c.verb == "move" || c.verb == "up" || c.verb == "tap") {
    if (!ParsePoint(c.args[0], c.args[1], p)) return Fail(where + ": bad point"), true;
    if (c.verb == "down") Input::InjectPointerDown(p);
    if (c.verb == "move") Input::InjectPointerMove(p);
    if (c.verb == "up") Input::InjectPointerUp(p);
    if (c.verb == "tap") {
      Input::InjectPointerDown(p);
      _pendingUp = p;
      _releasePending = true;
    }
    return true;
  }
  if (c.verb == "drag") {
    Vec2 a{}, b{};
    if (!ParsePoint(c.args[0], c.args[1], a) || !ParsePoint(c.args[2], c.args[3], b) || !ParseNumber(c.args[4], d)) {
      return Fail(where + ": bad drag arguments"), true;
    }
    if (first) {
      Input::InjectPointerDown(a);
      return false;
    }
    // With a duration of 2 s and 0.5 s elapsed, t is 0.25, so a drag from (0, 0) to (100, 40) is
    // at (25, 10). A zero or negative duration jumps to the end on the call after the press and
    // avoids the division.
    const double t = d <= 0 ? 1.0 : std::min(1.0, _elapsed / d);
    const Vec2 at = a + (b - a) * static_cast<float>(t);
    Input::InjectPointerMove(at);
    if (t >= 1.0) {
      _pendingUp = b;
      _releasePending = true;
      return true;
    }
    return false;
  }
  if (c.verb == "key") {
    const KeyCode k = KeyFromName(c.args[0]);
    // Both events are queued at once; Input::Sample holds the release back until the frame after
    // the press.
    Input::InjectKeyDown(k);
    Input::InjectKeyUp(k);
    return true;
  }
  if (c.verb == "click" || c.verb == "waitfor") {
    double timeout = DEFAULT_TIMEOUT;
    if (c.args.size() > 1 && !ParseNumber(c.args[1], timeout)) return Fail(where + ": bad timeout"), true;
    // Looked up before the timeout is tested, so a target that appears on the very call that
    // passes the limit is still accepted.
    if (auto point = Input::ResolveNamedPoint(c.args[0])) {
      if (c.verb == "click") {
        Input::InjectPointerDown(*point);
        _pendingUp = *point;
        _releasePending = true;
      }
      return true;
    }
    if (_elapsed > timeout) {
      Fail(where + ": '" + c.args[0] + "' did not become clickable within " + c.args.back() + " s");
      return true;
    }
    return false;
  }
  if (c.verb == "quit") {
    Application::Quit();
    return true;
  }
  if (c.verb == "window") {
    Application::InjectWindowEvent(FindWindowEvent(c.args[0])->event);
    return true;
  }
  return true;
}

void InputScriptPlayer::OnDumpState(nlohmann::json& state) {
  state["script"] = {{"file", _name}, {"finished", finished()}, {"failed", _failed}, {"failure", _failure}};
}

}  // namespace engine
