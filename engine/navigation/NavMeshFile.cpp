/*
 * Turns a baked tile into the bytes of a mesh file, and such bytes back into a mesh. A scene load
 * runs from ReadForScene through PathForScene and Read to Decode, and each failure comes back as a
 * status with a message. Encode appends its fields in the order the offsets below assume, so the
 * two must change together. Decode checks the sizes before it touches the key or payload.
 */
#include "engine/navigation/NavMeshFile.h"

#include <fmt/format.h>

#include <cstring>

#include "engine/core/Application.h"
#include "engine/data/FileRead.h"
#include "engine/navigation/NavMeshBakeInput.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

namespace {

constexpr char MAGIC[8] = {'P', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
// The two words follow the 8 magic bytes and the two 32-byte digests follow them, so the payload
// starts at 48 + 32 = 80, which is HEADER_SIZE.
constexpr size_t VERSION_AT = 8, SIZE_AT = 12, KEY_AT = 16, CHECKSUM_AT = 48;

// Shifting out the lowest byte first makes the result independent of the host's byte order: 1
// becomes 01 00 00 00.
void PutWord(std::vector<unsigned char>& out, uint32_t word) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(word >> (8 * i)));
}

// Does no bounds check, so the caller must have shown that `at + 4` bytes exist. The unsigned cast
// keeps a byte of 0x80 or more from sign-extending into the higher bits.
uint32_t GetWord(const std::string& bytes, size_t at) {
  uint32_t word = 0;
  for (size_t i = 0; i < 4; ++i) word |= uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return word;
}

bool SameDigest(const std::string& bytes, size_t at, const Sha256Digest& digest) {
  return std::memcmp(bytes.data() + at, digest.data(), digest.size()) == 0;
}

NavMeshFile::ReadResult Refuse(std::string why) {
  return {NavMeshFile::Status::Refused, nullptr, std::move(why)};
}

}  // namespace

std::string NavMeshFile::PathForScene(const std::string& scenePath) {
  const std::string prefix = "scenes/", suffix = ".json";
  // The length test also refuses an empty name: "scenes/.json" has exactly 7 + 5 = 12 characters.
  // "scenes/a.json" has 13 and leaves "a".
  if (scenePath.size() <= prefix.size() + suffix.size() || scenePath.compare(0, prefix.size(), prefix) != 0 ||
      scenePath.compare(scenePath.size() - suffix.size(), suffix.size(), suffix) != 0)
    return {};
  return "navmeshes/" + scenePath.substr(prefix.size(), scenePath.size() - prefix.size() - suffix.size()) + ".navmesh";
}

std::vector<unsigned char> NavMeshFile::Encode(const Sha256Digest& key, const std::vector<unsigned char>& tile) {
  std::vector<unsigned char> out(MAGIC, MAGIC + sizeof MAGIC);
  out.reserve(HEADER_SIZE + tile.size());
  PutWord(out, FORMAT_VERSION);
  PutWord(out, static_cast<uint32_t>(tile.size()));
  out.insert(out.end(), key.begin(), key.end());
  const Sha256Digest checksum = Sha256::Of(tile.data(), tile.size());
  out.insert(out.end(), checksum.begin(), checksum.end());
  out.insert(out.end(), tile.begin(), tile.end());
  return out;
}

NavMeshFile::ReadResult NavMeshFile::Decode(const std::string& bytes, const NavMeshBakeInput& input) {
  if (bytes.size() < HEADER_SIZE) return Refuse(fmt::format("truncated: {} bytes, the header alone is {}", bytes.size(), HEADER_SIZE));
  if (std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) return Refuse("not a baked navigation mesh file");
  const uint32_t version = GetWord(bytes, VERSION_AT);
  if (version != FORMAT_VERSION)
    return Refuse(fmt::format("format version {}, this build reads version {}", version, FORMAT_VERSION));
  const uint32_t payload = GetWord(bytes, SIZE_AT);
  if (payload > MAX_PAYLOAD) return Refuse(fmt::format("a mesh of {} bytes is over the limit of {}", payload, MAX_PAYLOAD));
  // The match must be exact: a payload of 1000 needs 1080 bytes, so 1079 is truncated and 1081 has
  // trailing bytes.
  if (bytes.size() != HEADER_SIZE + payload)
    return Refuse(fmt::format("{}: the file is {} bytes, its header says {}",
                              bytes.size() < HEADER_SIZE + payload ? "truncated" : "trailing bytes", bytes.size(),
                              HEADER_SIZE + payload));
  // Compared before the checksum, so a file baked from other input is turned away without hashing
  // its payload.
  if (!SameDigest(bytes, KEY_AT, input.Key())) return {Status::Stale, nullptr, "baked from other navigation input"};
  const auto* tile = reinterpret_cast<const unsigned char*>(bytes.data()) + HEADER_SIZE;
  if (!SameDigest(bytes, CHECKSUM_AT, Sha256::Of(tile, payload))) return Refuse("damaged: the mesh fails its checksum");
  std::string error;
  // The checksum only shows that the bytes are as written; FromTileData still checks their
  // structure. Settings come from `input` because the file stores none.
  auto mesh = NavMeshData::FromTileData(std::vector<unsigned char>(tile, tile + payload), input.settings, error);
  if (!mesh) return Refuse("the mesh is refused: " + error);
  return {Status::Loaded, std::move(mesh), {}};
}

NavMeshFile::ReadResult NavMeshFile::Read(const std::string& fullPath, const NavMeshBakeInput& input) {
  std::string bytes, error;
  switch (ReadWholeFile(fullPath, HEADER_SIZE + MAX_PAYLOAD, bytes, error)) {
    case ReadStatus::Ok: return Decode(bytes, input);
    case ReadStatus::Missing: return {Status::Missing, nullptr, "no baked mesh file"};
    case ReadStatus::Refused: return Refuse(error);
  }
  return Refuse("unreadable");
}

NavMeshFile::ReadResult NavMeshFile::ReadForScene(const std::string& scenePath, const NavMeshBakeInput& input) {
  const std::string path = PathForScene(scenePath);
  // Without this return the content folder itself would be passed to Read as the file.
  if (path.empty()) return {Status::Missing, nullptr, "not a content scene"};
  return Read(Application::contentPath() + "/" + path, input);
}

}  // namespace engine
