// Writes the game's animation content (the humanoid clips, the prop clips and the animator
// controllers under content/animation/) from the poses in this folder, and draws contact
// sheets of controllers for checking poses by eye.
//
//   plimsett-animation-content generate [--content-dir DIR]
//   plimsett-animation-content preview CONTROLLER OUT.png [--columns N] [--states FIRST,COUNT]
//                                      [--content-dir DIR]
//       CONTROLLER is content-relative, e.g. animation/controllers/Enemy.json

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "tools/animation/ClipRecipe.h"
#include "tools/animation/Controllers.h"
#include "tools/animation/Preview.h"
#include "tools/animation/PropClips.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
  std::fprintf(stderr,
               "usage: plimsett-animation-content generate [--content-dir DIR]\n"
               "       plimsett-animation-content preview CONTROLLER OUT.png [--columns N] [--states FIRST,COUNT]\n"
               "                                          [--content-dir DIR]\n");
  // Exit status 2 means the command line was not understood, as opposed to 1 for output that could
  // not be written.
  return 2;
}

// Replaces any earlier file of that name. The text goes out in binary mode, so line ends stay as
// they are in the string on every platform. A folder that cannot be created is not reported on its
// own: opening the file then fails, and that prints the message.
bool WriteFile(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

// This clip gets no bone tracks here, only an event: MovePaper at 1.5 of a length of 4, so once
// per loop. It is a ClipRecipe written by WriteClip because WritePropClip leaves the events list
// empty.
animtool::ClipRecipe PrinterClip() {
  animtool::ClipRecipe c;
  c.name = "Printer_Print";
  c.length = 4.0f;
  c.loop = true;
  c.description = "The printer's working cycle: one print of five sheets per loop.";
  engine::AnimationEvent print;
  print.t = 1.5f;
  print.function = "MovePaper";
  c.events.push_back(print);
  return c;
}

// The cannon's barrel (a child "Barrel" of the animated object, its pivot at rest at
// (0, 0.55, 0)): at rest, and kicking back along -z at the shot.
const char* CANNON_IDLE = R"({
  "type": "AnimationClip",
  "description": "The cannon at rest.",
  "length": 1,
  "loop": true,
  "interpolation": "Linear",
  "tracks": [
    {"bone": "Barrel", "position": [{"t": 0, "v": [0, 0.55, 0]}, {"t": 1, "v": [0, 0.55, 0]}]}
  ],
  "events": [
  ]
}
)";
// The first and last keys equal the rest position of CANNON_IDLE, so going from one clip to the
// other does not make the barrel jump. The kick takes 0.06 s (0.28 back, 0.05 up, 8 degrees of
// tilt) and the return the remaining 0.54 s. If the rest height of 0.55 changes, change it in both
// clips.
const char* CANNON_SHOOT = R"({
  "type": "AnimationClip",
  "description": "The shot: the barrel kicks back and up, then rolls forward to rest.",
  "length": 0.6,
  "loop": false,
  "interpolation": "Smooth",
  "tracks": [
    {"bone": "Barrel",
     "position": [{"t": 0, "v": [0, 0.55, 0]}, {"t": 0.06, "v": [0, 0.6, -0.28]}, {"t": 0.6, "v": [0, 0.55, 0]}],
     "rotation": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.06, "v": [-8, 0, 0]}, {"t": 0.6, "v": [0, 0, 0]}]}
  ],
  "events": [
  ]
}
)";

// A file that fails does not stop the run: each WriteFile call is made before its result is folded
// into ok, so one run names every path it could not open, and a single failure makes the result 1.
int Generate(const fs::path& content) {
  int written = 0;
  bool ok = true;
  for (const animtool::ClipRecipe& clip : animtool::HumanoidClips()) {
    ok &= WriteFile(content / "animation/clips/humanoid" / (clip.name + ".json"), animtool::WriteClip(clip));
    ++written;
  }
  ok &= WriteFile(content / "animation/clips/props/Printer_Print.json", animtool::WriteClip(PrinterClip()));
  ok &= WriteFile(content / "animation/clips/props/Cannon_Idle.json", CANNON_IDLE);
  ok &= WriteFile(content / "animation/clips/props/Cannon_Shoot.json", CANNON_SHOOT);
  // Counted by hand for the three single files above; adding another one there means raising this
  // number.
  written += 3;
  for (const animtool::PropClip& clip : animtool::BossPropClips()) {
    ok &= WriteFile(content / "animation/clips/props" / (clip.name + ".json"), animtool::WritePropClip(clip));
    ++written;
  }
  for (const animtool::ControllerFile& c : animtool::GameControllers()) {
    ok &= WriteFile(content / "animation/controllers" / (c.name + ".json"), c.text);
    ++written;
  }
  std::printf("%d animation files written under %s\n", written, (content / "animation").string().c_str());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  engine::EngineConfig config;
  int columns = 6;
  int first = 0, count = 1000;
  for (int i = 1; i < argc; ++i) {
    // A flag given last, without its value, matches none of these branches and lands in args. For
    // example "generate --content-dir" leaves two words there, which the size check below turns
    // into the usage text.
    if (std::strcmp(argv[i], "--content-dir") == 0 && i + 1 < argc) {
      config.contentDir = argv[++i];
    } else if (std::strcmp(argv[i], "--states") == 0 && i + 1 < argc) {
      // Both numbers are needed: "4,3" sets first to 4 and count to 3, while "4" alone converts
      // one value and ends in the usage text.
      if (std::sscanf(argv[++i], "%d,%d", &first, &count) != 2) return Usage();
    } else if (std::strcmp(argv[i], "--columns") == 0 && i + 1 < argc) {
      // atoi gives 0 for text that is not a number, so such a value, like zero or a negative one,
      // becomes one column.
      columns = std::max(1, std::atoi(argv[++i]));
    } else {
      args.emplace_back(argv[i]);
    }
  }
  if (args.empty()) return Usage();
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  // The engine gets a scratch data folder under the system's temporary one, removed again at the
  // end of the run.
  const fs::path dataDir = fs::temp_directory_path() / "plimsett-animation-content";
  config.dataDir = dataDir.string();
  int result = 0;
  {
    // The inner block destroys the engine before its data folder is deleted below.
    engine::Engine engine(config);
    if (args[0] == "generate" && args.size() == 1) {
      result = Generate(engine.config().contentDir);
    } else if (args[0] == "preview" && args.size() == 3) {
      result = animtool::WriteContactSheet(args[1], args[2], columns, first, count) ? 0 : 1;
    } else {
      result = Usage();
    }
  }
  std::error_code ec;
  // With an error code, a folder that cannot be removed does not throw, and the exit status stays
  // that of the command.
  fs::remove_all(dataDir, ec);
  return result;
}
