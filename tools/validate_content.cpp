// Checks every data file under content/ with the game's own loaders. Exit code 0 when all
// files are sound, 1 otherwise; each fault is printed with file, object, component, field.
//   plimsett-validate [--content-dir DIR]

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/ContentValidator.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
  engine::EngineConfig config;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--content-dir") == 0 && i + 1 < argc) {
      config.contentDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: plimsett-validate [--content-dir DIR]\n");
      return 2;
    }
  }
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::Engine engine(config);
  const auto report = engine::ContentValidator::ValidateAll();
  for (const auto& e : report.errors) std::printf("%s\n", e.ToString().c_str());
  std::printf("content: %d files checked, %zu errors\n", report.filesChecked, report.errors.size());
  return report.errors.empty() ? 0 : 1;
}
