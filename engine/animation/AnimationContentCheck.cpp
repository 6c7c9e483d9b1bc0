// Content validation for animation: every controller and clip under content/animation/ loads
// cleanly, and clips made for the humanoid rig only name its bones (a misspelt bone would
// silently stay still).

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidLayout.h"
#include "engine/core/Application.h"
#include "engine/data/Asset.h"
#include "engine/data/ContentValidator.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Collects .json files from the directory and everything below it; a directory that does not exist
// gives an empty list.
std::vector<fs::path> JsonFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::exists(dir, ec)) return files;
  for (const auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no specified order, so sorting keeps the report the same from run to
  // run.
  std::sort(files.begin(), files.end());
  return files;
}

bool IsHumanoidBone(const std::string& name) {
  return std::any_of(HUMANOID_BONES.begin(), HUMANOID_BONES.end(),
                     [&](const HumanoidBone& b) { return name == b.name; });
}

void CheckAnimationContent(ValidationReport& report) {
  const fs::path root = Application::contentPath();
  for (const fs::path& file : JsonFiles(root / "animation")) {
    // generic_string uses forward slashes on every platform, which the prefix test below depends
    // on.
    const std::string display = fs::relative(file, root).generic_string();
    ++report.filesChecked;
    auto asset = AssetDatabase::LoadJsonFile(file.string(), display, report.errors);
    auto* clip = dynamic_cast<AnimationClip*>(asset.get());
    // rfind from position 0 can match only at the start, so this is a prefix test:
    // "animation/clips/humanoid/walk.json" goes on to the bone check, "animation/clips/door.json"
    // does not. Controllers fail the cast and also stop here, after loading has added its own
    // errors.
    if (!clip || display.rfind("animation/clips/humanoid/", 0) != 0) continue;
    // Whole names are compared, case included.
    for (size_t i = 0; i < clip->tracks.size(); ++i)
      if (!IsHumanoidBone(clip->tracks[i].bone))
        report.errors.push_back(DataError{display, "", AnimationClip::TYPE_NAME, "tracks[" + std::to_string(i) + "].bone",
                                          "'" + clip->tracks[i].bone + "' is not a bone of the humanoid rig"});
  }
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("animation", CheckAnimationContent)

}  // namespace engine
