#pragma once
// Something the bot does besides playing the level (shopping): it names the UI object to tap
// next, and the bot taps it like any button, reaction time included, then says so.

#include <string>

namespace game {

class BotErrand {
 public:
  virtual ~BotErrand() = default;
  // The UI object to tap now; empty when the errand has nothing to do (the bot plays on).
  virtual std::string NextTap() = 0;
  // The bot has just tapped `name`.
  virtual void Tapped(const std::string& name) = 0;
};

}  // namespace game
