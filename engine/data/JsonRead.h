#pragma once
// The one reading path for JSON from outside the program (content, settings, service files)
// and for saved CBOR records. Size and nesting are bounded at the parse, and every fault of
// the library (syntax, numbers out of range, excessive sizes, memory) becomes a message: a
// parsed document is never deeper than its limit, so copies, dumps and comparisons of it
// cannot run out of stack.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/FileRead.h"

namespace engine {

struct JsonLimits {
  size_t maxBytes;
  int maxDepth;  // arrays and objects inside each other; {"a": [1]} is 2 deep
};

// Content files: the deepest shipped file is 10 deep; 128 leaves room for 60-deep object trees.
inline constexpr JsonLimits CONTENT_JSON{CONTENT_FILE_LIMIT, 128};
// The data directory's files are flat records (a few levels at most).
inline constexpr JsonLimits SERVICE_JSON{SERVICE_FILE_LIMIT, 32};

// Parses JSON text. False with `error` naming line and column ("malformed JSON at line 3,
// column 17: ...", "number out of range at ...", "nested deeper than 128 levels at ...").
bool ParseJson(const std::string& text, int maxDepth, nlohmann::json& out, std::string& error);

// Reads a file and parses it: Missing (no file) or Refused (unreadable, over the limit, not
// JSON within the limits) with `error` saying why, without the path.
ReadStatus ReadJsonFile(const std::string& path, const JsonLimits& limits, nlohmann::json& out, std::string& error);

// Content files through the limits above: text parsed with CONTENT_JSON's depth, and
// whole files of at most CONTENT_FILE_LIMIT bytes (false when missing or refused).
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error);
bool ReadTextFile(const std::string& path, std::string& out);

// "line L, column C" of a byte offset in text (parse errors).
std::string LineColumnOf(const std::string& text, size_t byteOffset);

// Reads a service file of the data directory: true with `out` when it is there and sound.
// Missing: false, silently (the defaults serve). Refused: false after one error line
// "PATH: why; `consequence`".
bool ReadServiceJson(const std::string& path, nlohmann::json& out, const std::string& consequence);

// Parses a CBOR record of definite-length items no deeper than `maxDepth`.
bool ParseCbor(const std::vector<uint8_t>& bytes, int maxDepth, nlohmann::json& out, std::string& error);

}  // namespace engine
