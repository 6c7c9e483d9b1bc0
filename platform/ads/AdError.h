#pragma once
// A failure reported by the ad-mediation service: a code and a text for the log.

#include <string>

namespace platform {

struct AdError {
  static constexpr int NO_FILL = 1;          // no ad could be had for the request
  static constexpr int NOT_READY = 2;        // show requested while nothing was loaded
  static constexpr int SHOW_FAILED = 3;      // the ad could not be played
  static constexpr int ALREADY_SHOWING = 4;  // another ad is on screen

  int code = 0;
  std::string description;
};

}  // namespace platform
