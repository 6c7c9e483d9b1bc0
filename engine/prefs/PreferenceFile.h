#pragma once
// Internal: the preference file's format and its crash-safe write.
//
// File: one header line, then a JSON body.
//   PLIMSETT-PREFERENCES 1 <body length in bytes> <CRC-32 of the body, 8 hex digits>\n
//   {"entries": [{"key": "Coins", "type": "int", "value": 120},
//                {"key": "Volume", "type": "float", "bits": "3f400000", "value": 0.75},
//                {"key": "Name", "type": "string", "value": "Sam"}]}
// Floats are read back from their bit pattern ("value" is for people reading the file).
// Text that is not valid UTF-8 (keys or values) is written as {"hex": "..."} of its bytes.

#include <map>
#include <string>

#include "engine/data/FileRead.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine::detail {

using PreferenceMap = std::map<std::string, PreferenceStore::Value>;

std::string EncodePreferences(const PreferenceMap& values);
// False with `error` set when `bytes` is not a complete, intact preference file.
bool DecodePreferences(const std::string& bytes, PreferenceMap& values, std::string& error);

// Largest preference file read: thousands of entries fit in a fraction of this.
inline constexpr size_t PREFERENCE_FILE_LIMIT = SERVICE_FILE_LIMIT;  // bytes

// Reads the file's bytes only if it is a regular file within the limit: a FIFO, a device or
// anything else is Refused at once (and then set aside like a damaged file), never read.
ReadStatus ReadPreferenceFile(const std::string& path, std::string& bytes, std::string& error);

// Writes `bytes` to `path` through `path`.tmp: write, fsync, rename, fsync of the directory.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

uint32_t Crc32(const std::string& bytes);

}  // namespace engine::detail
