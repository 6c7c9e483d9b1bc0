#pragma once

#include <string>
#include <vector>

namespace animtool {

struct ControllerFile {
  std::string name;  // file name without .json
  std::string text;
};

// The animator controllers of the game's characters.
std::vector<ControllerFile> GameControllers();

}  // namespace animtool
