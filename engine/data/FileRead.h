#pragma once
// The one way a file from outside the program is read whole: content, settings, fonts,
// images and the data directory's service files. Only a regular file within a size limit is
// read; a directory, FIFO, device, socket, a name the system refuses or a file over the
// limit is refused without blocking and without reading it, so a bad file can never hang
// the game or exhaust its memory.

#include <cstddef>
#include <string>

namespace engine {

// Largest content file read (scenes, settings assets, fonts, images): far above what the
// game ships (the largest is under 1 MiB), far below what would hurt a phone.
inline constexpr size_t CONTENT_FILE_LIMIT = size_t{16} << 20;  // bytes
// Largest service file of the data directory read back (preferences, settings of the
// desktop stand-ins, saved objects, schedules).
inline constexpr size_t SERVICE_FILE_LIMIT = size_t{8} << 20;  // bytes

enum class ReadStatus {
  Ok,
  Missing,  // no file of that name (or a path part is not a directory)
  Refused,  // something is there but it is not a readable regular file within the limit
};

// Reads the whole file at `path` into `out`. On Missing or Refused, `error` says why in a
// few words without the path ("is a directory", "is 3000000 bytes, over the limit of ...").
ReadStatus ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

// A name shortened for messages: overlong names are cut, with their length said.
std::string ShortName(const std::string& name);

}  // namespace engine
