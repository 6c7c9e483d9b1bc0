// Turns the level descriptions (content/levels/level_NN.lvl) into the scene files the game
// loads (content/scenes/level_NN.json, NN being the build index).
//   plimsett-levelgen [--check] [--levels DIR] [--scenes DIR]
// --check writes nothing and fails when a scene is missing or differs from its description.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tools/ToolFiles.h"
#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelScene.h"

namespace fs = std::filesystem;
using tools::ReadFile;
using tools::WriteFileAtomically;

// Exit code 2 means bad arguments or no level directory, 1 a fault or a stale scene, 0 neither. A
// fault in one description is counted and the loop moves on, so one run covers every file.
int main(int argc, char** argv) {
  bool check = false;
  fs::path levels = "content/levels";
  fs::path scenes = "content/scenes";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--levels") == 0 && i + 1 < argc) {
      levels = argv[++i];
    } else if (std::strcmp(argv[i], "--scenes") == 0 && i + 1 < argc) {
      scenes = argv[++i];
    } else {
      // An option given last without its directory also ends here, since both path options need a
      // following argument.
      std::fprintf(stderr, "usage: plimsett-levelgen [--check] [--levels DIR] [--scenes DIR]\n");
      return 2;
    }
  }
  std::error_code ec;
  if (!fs::is_directory(levels, ec)) {
    std::fprintf(stderr, "plimsett-levelgen: no level directory '%s'\n", levels.string().c_str());
    return 2;
  }
  const std::regex nameRe(R"(level_(\d\d)\.lvl)");
  std::vector<fs::path> files;
  // Other files, such as the guide, are passed over silently; a .lvl file with a wrong name is
  // kept so that the loop can report it.
  for (const auto& e : fs::directory_iterator(levels, ec))
    if (e.is_regular_file() && e.path().extension() == ".lvl") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the messages in the same order from run to run.
  std::sort(files.begin(), files.end());

  int faults = 0, written = 0, stale = 0;
  for (const auto& f : files) {
    std::smatch m;
    const std::string fname = f.filename().string();
    if (!std::regex_match(fname, m, nameRe)) {
      std::fprintf(stderr, "%s: name must be level_NN.lvl with NN the build index\n", f.string().c_str());
      ++faults;
      continue;
    }
    const int index = std::stoi(m[1]);
    std::string text;
    if (!ReadFile(f, text)) {
      std::fprintf(stderr, "%s: cannot read\n", f.string().c_str());
      ++faults;
      continue;
    }
    const auto parsed = levelgen::ParseLevelDescription(text, f.string());
    if (!parsed.ok()) {
      for (const auto& e : parsed.errors) std::fprintf(stderr, "%s\n", e.c_str());
      faults += static_cast<int>(parsed.errors.size());
      continue;
    }
    const std::string out = levelgen::SceneText(levelgen::BuildLevelScene(parsed.level, index));
    // The digits are reused as text to keep the leading zero: level_06.lvl has index 6, is called
    // Level 5 inside the scene and goes to level_06.json.
    const fs::path target = scenes / ("level_" + std::string(m[1]) + ".json");
    std::string current;
    // A scene that cannot be read counts as different, so a missing one is written, or is stale
    // under --check. An equal one is not touched, which keeps its modification time.
    const bool same = ReadFile(target, current) && current == out;
    if (check) {
      if (!same) {
        std::fprintf(stderr, "%s is not up to date with %s: run plimsett-levelgen\n", target.string().c_str(),
                     f.string().c_str());
        ++stale;
      }
    } else if (!same) {
      if (!WriteFileAtomically(target, out)) {
        std::fprintf(stderr, "%s: cannot write\n", target.string().c_str());
        ++faults;
        continue;
      }
      ++written;
    }
  }
  std::printf("levelgen: %zu descriptions, %d scenes written, %d stale, %d faults\n", files.size(), written, stale,
              faults);
  return faults || stale ? 1 : 0;
}
