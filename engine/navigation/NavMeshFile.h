#pragma once
// A navigation mesh baked ahead of time, so that loading a scene needs no bake. The file of
// content/scenes/NAME.json is content/navmeshes/NAME.navmesh (`plimsett-navbake` writes them
// all). Layout, integers little-endian:
//
//   8 bytes   "PLNAVMSH"
//   u32       format version (FORMAT_VERSION)
//   u32       payload size, bytes
//   32 bytes  key of the bake input the mesh was made from (NavMeshBakeInput::Key)
//   32 bytes  SHA-256 of the payload
//   payload   Detour's packed tile, in this Detour build's own layout (a build that lays it
//             out differently refuses the file by its sizes and bakes instead)
//
// A file is used only when its key matches the scene's input as gathered at load, so a scene
// edited without a new bake still gets the right mesh (baked, a little later).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Sha256.h"

namespace engine {

class NavMeshData;
struct NavMeshBakeInput;
struct NavMeshBuildSettings;

class NavMeshFile {
 public:
  static constexpr uint32_t FORMAT_VERSION = 1;
  static constexpr size_t HEADER_SIZE = 8 + 4 + 4 + 32 + 32;
  // Largest payload read (bytes): a single tile of the largest grid a bake accepts is far
  // smaller.
  static constexpr size_t MAX_PAYLOAD = size_t{32} << 20;

  // Content-relative file of a content-relative scene path ("scenes/a/b.json" ->
  // "navmeshes/a/b.navmesh"); empty for a scene that is not a content file.
  static std::string PathForScene(const std::string& scenePath);

  enum class Status {
    Loaded,   // key matches, mesh made
    Missing,  // no file
    Stale,    // a sound file made from other input
    Refused,  // unreadable, truncated, damaged or of another format
  };
  struct ReadResult {
    Status status = Status::Missing;
    std::shared_ptr<NavMeshData> mesh;
    std::string message;  // why it was not loaded, in a few words
  };

  // The file's bytes for a baked tile.
  static std::vector<unsigned char> Encode(const Sha256Digest& key, const std::vector<unsigned char>& tile);
  // The mesh of `bytes` when they are a sound file made from `input`.
  static ReadResult Decode(const std::string& bytes, const NavMeshBakeInput& input);
  // Reads and decodes the file at `fullPath`.
  static ReadResult Read(const std::string& fullPath, const NavMeshBakeInput& input);
  // The baked file of a content-relative scene path, from the content folder in use
  // (Missing for a scene that is not a content file).
  static ReadResult ReadForScene(const std::string& scenePath, const NavMeshBakeInput& input);
};

}  // namespace engine
