// Content check of the sound files (content/sounds/*.json): every one loads and renders,
// and none is longer than a sound effect should be.

#include <fmt/format.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/data/ContentValidator.h"

namespace engine {
namespace {

constexpr float LONGEST_EFFECT = 3.0f;  // seconds

// Load errors go straight into the report, and a file that yields no asset skips the later checks.
void CheckSounds(ValidationReport& report) {
  namespace fs = std::filesystem;
  const fs::path root = Application::contentPath();
  std::error_code ec;
  std::vector<fs::path> files;
  // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
  for (const auto& e : fs::directory_iterator(root / "sounds", ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the report in the same order on each run.
  std::sort(files.begin(), files.end());
  for (const auto& p : files) {
    ++report.filesChecked;
    const std::string rel = fs::relative(p, root).generic_string();
    auto asset = AssetDatabase::LoadJsonFile(p.string(), rel, report.errors);
    auto* clip = dynamic_cast<AudioClip*>(asset.get());
    if (asset && !clip) report.errors.push_back(DataError{rel, "", asset->TypeName(), "type", "a sound file is an AudioClip"});
    // length() asks for the samples, which is what makes the recipe render here. Exactly 3 s, or
    // 132300 samples, still passes; a clip that isn't playable has length 0.
    if (clip && clip->length() > LONGEST_EFFECT)
      report.errors.push_back(DataError{rel, "", "AudioClip", "layers",
                                        fmt::format("{:.2f} s is long for a sound effect (at most {} s)", clip->length(),
                                                    LONGEST_EFFECT)});
  }
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("sounds", CheckSounds)

}  // namespace engine
