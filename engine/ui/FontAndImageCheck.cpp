// Content check: every font and picture under content/ goes through the loader the game
// uses for it, so a damaged file is found by the validator rather than at start-up.

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Application.h"
#include "engine/data/ContentValidator.h"
#include "engine/data/FileRead.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Font.h"

namespace engine::ui {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesUnder(const fs::path& dir, const char* extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->path().extension() == extension) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The loaders name the full path; the report names the content-relative one.
std::string WithoutPath(const std::string& error, const std::string& path) {
  return error.rfind(path + ": ", 0) == 0 ? error.substr(path.size() + 2) : error;
}

void CheckFontsAndImages(ValidationReport& report) {
  const fs::path root = Application::contentPath();
  for (const fs::path& file : FilesUnder(root / "fonts", ".ttf")) {
    ++report.filesChecked;
    std::string error;
    if (!Font::FromFile(file.string(), error))
      report.errors.push_back(DataError{fs::relative(file, root).generic_string(), "", "", "", WithoutPath(error, file.string())});
  }
  for (const fs::path& file : FilesUnder(root / "images", ".png")) {
    ++report.filesChecked;
    std::string bytes, error;
    Image image;
    if (ReadWholeFile(file.string(), CONTENT_FILE_LIMIT, bytes, error) != ReadStatus::Ok || !DecodePng(bytes, image, error))
      report.errors.push_back(DataError{fs::relative(file, root).generic_string(), "", "", "", error});
  }
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("fonts and images", CheckFontsAndImages)

}  // namespace engine::ui
