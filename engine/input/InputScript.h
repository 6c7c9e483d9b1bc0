#pragma once
// Plays a text file of timed input, one command a line ('#' starts a comment):
//   wait SECONDS                 real seconds (none pass while the window is in the background)
//   frames N
//   down X Y | move X Y | up X Y pixels from the bottom-left, or "50%" of the screen
//   tap X Y
//   drag X1 Y1 X2 Y2 SECONDS     press, glide, release
//   key NAME                     press and release (Space, Escape, A, F1, ...)
//   click NAME [TIMEOUT]         waits until the UI object NAME can take a click, then taps it
//   waitfor NAME [TIMEOUT]       waits until NAME can take a click
//   window EVENT                 focus-lost | focus-gained | minimise | restore, through the
//                                window's own event queue when there is a window
//   quit
// Commands run one after the other; a wait for a name that never comes fails the script.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

struct ScriptCommand {
  std::string verb;
  std::vector<std::string> args;
  int line = 0;
};

class InputScriptPlayer final : public EngineSystem {
 public:
  // Parses the script; on a syntax error `error` names the line and the player is empty.
  static std::unique_ptr<InputScriptPlayer> FromText(const std::string& text, const std::string& name,
                                                     std::string& error);
  static std::unique_ptr<InputScriptPlayer> FromFile(const std::string& path, std::string& error);

  const char* SystemName() const override { return "InputScriptPlayer"; }
  void OnBeforeInput() override;
  void OnDumpState(nlohmann::json& state) override;

  bool finished() const { return _pc >= _commands.size(); }
  bool failed() const { return _failed; }
  const std::string& failure() const { return _failure; }

 private:
  bool Step();  // runs the current command; true when it completed
  bool ParsePoint(const std::string& x, const std::string& y, Vec2& out);
  void Fail(const std::string& message);

  std::string _name;
  std::vector<ScriptCommand> _commands;
  size_t _pc = 0;
  double _elapsed = 0.0;  // real seconds in the current command
  int _frames = 0;        // frames in the current command
  bool _started = false;
  bool _failed = false;
  std::string _failure;
  Vec2 _pendingUp{0, 0};
  bool _releasePending = false;
};

}  // namespace engine
