// Turns the office building's description (content/office/office.bld) into the scene file the
// game loads at build index 1 (content/scenes/office.json).
//   plimsett-officegen [--check] [--description FILE] [--scene FILE]
// --check writes nothing and fails when the scene is missing or differs from the description.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/ToolFiles.h"
#include "tools/levelgen/LevelScene.h"
#include "tools/officegen/OfficeDescription.h"
#include "tools/officegen/OfficeScene.h"

namespace fs = std::filesystem;

// Exit code 2 means bad arguments or an unreadable description; 1 means a faulty description, a
// stale scene under --check or a failed write.
int main(int argc, char** argv) {
  bool check = false;
  fs::path description = "content/office/office.bld";
  fs::path scene = "content/scenes/office.json";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--description") == 0 && i + 1 < argc) {
      description = argv[++i];
    } else if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) {
      scene = argv[++i];
    } else {
      // An option that is last on the line, without its value, also ends up here.
      std::fprintf(stderr, "usage: plimsett-officegen [--check] [--description FILE] [--scene FILE]\n");
      return 2;
    }
  }
  std::string text;
  if (!tools::ReadFile(description, text)) {
    std::fprintf(stderr, "plimsett-officegen: cannot read '%s'\n", description.string().c_str());
    return 2;
  }
  const auto parsed = officegen::ParseOfficeDescription(text, description.string());
  if (!parsed.ok()) {
    for (const auto& e : parsed.errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  // The full text is built before the scene file is touched, so a faulty description leaves the
  // old scene in place.
  const std::string out = levelgen::SceneText(officegen::BuildOfficeScene(parsed.office));
  std::string current;
  // The comparison covers the exact text, so even a change of formatting counts as a difference. A
  // scene that can't be read counts as different too, which makes --check fail and a normal run
  // write it.
  const bool same = tools::ReadFile(scene, current) && current == out;
  if (check) {
    if (!same) {
      std::fprintf(stderr, "%s is not up to date with %s: run plimsett-officegen\n", scene.string().c_str(),
                   description.string().c_str());
      return 1;
    }
    std::printf("officegen: %s is up to date\n", scene.string().c_str());
    return 0;
  }
  // A scene that already matches is not written again, so its file stays untouched.
  if (!same && !tools::WriteFileAtomically(scene, out)) {
    std::fprintf(stderr, "%s: cannot write\n", scene.string().c_str());
    return 1;
  }
  std::printf("officegen: %s %s\n", scene.string().c_str(), same ? "unchanged" : "written");
  return 0;
}
