// Bakes the navigation mesh of every content scene that marks walkable ground into
// content/navmeshes/NAME.navmesh, so that no scene bakes while the game runs. Run it after
// changing a scene (plimsett-levelgen and plimsett-officegen write scenes; see
// scripts/generate-content.sh); the content validator reports a scene whose file is missing
// or stale. Files whose bytes would not change are left alone. Exit code 0 on success, 1 when
// a scene did not build or bake.
//   plimsett-navbake [--content-dir DIR]

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshContent.h"

int main(int argc, char** argv) {
  engine::EngineConfig config;
  config.headless = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--content-dir") == 0 && i + 1 < argc) {
      config.contentDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: plimsett-navbake [--content-dir DIR]\n");
      return 2;
    }
  }
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::Engine engine(config);
  const engine::NavMeshContentBake bake = engine::NavMeshContent::BakeAll();
  for (const auto& f : bake.written) std::printf("wrote %s\n", f.c_str());
  for (const auto& f : bake.removed) std::printf("removed %s\n", f.c_str());
  for (const auto& e : bake.errors) std::printf("%s\n", e.ToString().c_str());
  std::printf("navigation meshes: %zu written, %zu unchanged, %zu removed, %zu errors\n", bake.written.size(),
              bake.unchanged.size(), bake.removed.size(), bake.errors.size());
  return bake.errors.empty() ? 0 : 1;
}
