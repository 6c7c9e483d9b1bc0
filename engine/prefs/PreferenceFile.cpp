/*
 * Turns a preference map into a one-line header plus JSON body and back, and replaces the file on
 * disk through a temporary one. Encoding builds the body first, since the header carries its
 * length and CRC-32. Decoding checks header, version, length and checksum in that order before it
 * parses any JSON, then requires every entry to be well formed and every key unique. Text and
 * floats pass through paired helpers, so odd bytes and non-finite numbers survive the round trip.
 * Decoding and writing report failure as false with a message in the error argument.
 */
#include "engine/prefs/PreferenceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/data/JsonRead.h"

namespace engine::detail {

namespace {

constexpr const char* MAGIC = "PLIMSETT-PREFERENCES";
constexpr int FORMAT_VERSION = 1;
// A header longer than this is not ours (magic, version, length, checksum and spaces).
constexpr size_t MAX_HEADER = 64;

// Well-formed UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    // 0xC0 and 0xC1 could only start overlong forms, so they fall through to the rejection, as do
    // stray continuation bytes; two-byte forms then need no range check below.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0 (overlong), ED A0 80 to
    // 0xD800 (a surrogate) and F4 90 80 80 to 0x110000 (past the end).
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

std::string ToHex(const std::string& bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, because a negative char would shift to a negative index into DIGITS.
  for (unsigned char c : bytes) {
    out.push_back(DIGITS[c >> 4]);
    out.push_back(DIGITS[c & 15]);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts either letter case; an empty string gives empty bytes. On a bad digit `out` keeps the
// bytes decoded so far, so it is meaningful only when the result is true.
bool FromHex(const std::string& hex, std::string& out) {
  if (hex.size() % 2) return false;
  out.clear();
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return true;
}

// Reverses AppendText: a plain string is taken as it is, and an object counts only if "hex" is its
// sole member.
bool DecodeText(const nlohmann::json& j, std::string& out) {
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  if (j.is_object() && j.size() == 1 && j.contains("hex") && j["hex"].is_string()) {
    return FromHex(j["hex"].get<std::string>(), out);
  }
  return false;
}

// Keeps the exact value, including NaN, infinities and negative zero, which decimal JSON numbers
// cannot all carry. 1.0f becomes "3f800000"; the buffer holds eight digits and the terminator.
std::string Bits(float f) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", std::bit_cast<uint32_t>(f));
  return buf;
}

bool ParseBits(const std::string& s, float& out) {
  // Exactly eight digits fill 32 bits, so the shift-and-add below cannot overflow.
  if (s.size() != 8) return false;
  uint32_t bits = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    bits = bits * 16 + static_cast<uint32_t>(d);
  }
  out = std::bit_cast<float>(bits);
  return true;
}

bool DecodeEntry(const nlohmann::json& e, std::string& key, PreferenceStore::Value& value, std::string& error) {
  if (!e.is_object() || !e.contains("key") || !e.contains("type") || !e["type"].is_string()) {
    error = "an entry without a key or type";
    return false;
  }
  if (!DecodeText(e["key"], key)) {
    error = "an entry whose key is not text";
    return false;
  }
  const std::string type = e["type"].get<std::string>();
  if (type == "int") {
    const auto& v = e.value("value", nlohmann::json());
    // The unsigned test comes first because a huge value would wrap when read as int64_t:
    // 18446744073709551615 would become -1 and pass the range check.
    if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX) ||
        v.get<int64_t>() < std::numeric_limits<int>::min() || v.get<int64_t>() > std::numeric_limits<int>::max()) {
      error = "integer '" + key + "' is not a 32-bit integer";
      return false;
    }
    value = static_cast<int>(v.get<int64_t>());
  } else if (type == "float") {
    float f = 0;
    if (!e.contains("bits") || !e["bits"].is_string() || !ParseBits(e["bits"].get<std::string>(), f)) {
      error = "float '" + key + "' has no valid bit pattern";
      return false;
    }
    value = f;
  } else if (type == "string") {
    std::string s;
    if (!e.contains("value") || !DecodeText(e["value"], s)) {
      error = "string '" + key + "' has no text value";
      return false;
    }
    value = std::move(s);
  } else {
    error = "entry '" + key + "' has unknown type '" + type + "'";
    return false;
  }
  return true;
}

// Reads errno, so call it straight after the failing call, before a close or unlink can overwrite
// it.
std::string ErrnoText(const char* what, const std::string& path) {
  return std::string(what) + " '" + path + "': " + std::strerror(errno);
}

}  // namespace

uint32_t Crc32(const std::string& bytes) {
  // Built once, on the first call: entry i is the remainder of byte i after eight shifts with the
  // reflected CRC-32 polynomial, so the loop below handles a whole byte per lookup.
  static const std::array<uint32_t, 256> TABLE = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // The standard CRC-32 start value and final inversion; empty input gives 0, and "123456789"
  // gives cbf43926.
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = TABLE[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

namespace {

// Appends `text` as a JSON string, or as {"hex": ...} when it is not valid UTF-8.
void AppendText(std::string& out, const std::string& text) {
  if (IsValidUtf8(text)) {
    out.push_back('"');
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
          if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
          } else {
            out.push_back(ch);  // UTF-8 passes through as it is
          }
      }
    }
    out.push_back('"');
  } else {
    out += "{\"hex\": \"";
    out += ToHex(text);
    out += "\"}";
  }
}

}  // namespace

std::string EncodePreferences(const PreferenceMap& values) {
  // Written by hand (one entry a line) rather than through a JSON tree: a flush happens on
  // every saved change, and this is several times faster. The reader is a JSON parser.
  std::string body;
  body.reserve(64 + values.size() * 64);
  body += "{\"entries\": [";
  bool first = true;
  // The map iterates in key order, so equal maps produce identical bytes.
  for (const auto& [key, value] : values) {
    body += first ? "\n " : ",\n ";
    first = false;
    body += "{\"key\": ";
    AppendText(body, key);
    if (const int* i = std::get_if<int>(&value)) {
      body += ", \"type\": \"int\", \"value\": ";
      body += std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      body += ", \"type\": \"float\", \"bits\": \"";
      body += Bits(*f);
      body += "\", \"value\": ";
      // For people reading the file; only "bits" is read back.
      body += std::isfinite(*f) ? fmt::format("{}", *f) : std::string("null");
    } else {
      body += ", \"type\": \"string\", \"value\": ";
      AppendText(body, std::get<std::string>(value));
    }
    body += "}";
  }
  body += "\n]}\n";
  char header[MAX_HEADER];
  // The length and checksum cover the body with its final newline but not the header, so any later
  // change to `body` would make the file unreadable.
  std::snprintf(header, sizeof header, "%s %d %zu %08x\n", MAGIC, FORMAT_VERSION, body.size(), Crc32(body));
  return header + body;
}

bool DecodePreferences(const std::string& bytes, PreferenceMap& values, std::string& error) {
  // Old contents go even if decoding fails. A failure in a later entry leaves the earlier ones in
  // `values`, so callers must not use the map after a false result.
  values.clear();
  const size_t eol = bytes.find('\n');
  if (eol == std::string::npos || eol > MAX_HEADER) {
    error = bytes.empty() ? "the file is empty" : "no header line";
    return false;
  }
  const std::string header = bytes.substr(0, eol);
  char magic[32] = {};
  int version = 0;
  size_t length = 0;
  unsigned crc = 0;
  int consumed = 0;
  // %31s leaves room for the terminator in `magic`, and %n records how far the scan got, so
  // trailing characters after the checksum make the header invalid.
  if (std::sscanf(header.c_str(), "%31s %d %zu %8x%n", magic, &version, &length, &crc, &consumed) != 4 ||
      static_cast<size_t>(consumed) != header.size() || std::strcmp(magic, MAGIC) != 0) {
    error = "not a preference file header";
    return false;
  }
  if (version != FORMAT_VERSION) {
    error = "format version " + std::to_string(version) + " (this build reads " + std::to_string(FORMAT_VERSION) + ")";
    return false;
  }
  const std::string body = bytes.substr(eol + 1);
  // Checked before the checksum so that a cut-off file gets its own message; extra bytes after the
  // body are refused too.
  if (body.size() != length) {
    error = "length " + std::to_string(body.size()) + " instead of " + std::to_string(length) + " (torn write)";
    return false;
  }
  if (Crc32(body) != crc) {
    error = "checksum mismatch (damaged contents)";
    return false;
  }
  nlohmann::json doc;
  std::string parseError;
  // The depth limit bounds nesting even though the checksum matched, since a matching CRC shows
  // only that the bytes are consistent.
  if (!ParseJson(body, SERVICE_JSON.maxDepth, doc, parseError) || !doc.is_object() || !doc.contains("entries") ||
      !doc["entries"].is_array()) {
    error = "the contents are not an entry list";
    return false;
  }
  for (const auto& e : doc["entries"]) {
    std::string key;
    PreferenceStore::Value value;
    if (!DecodeEntry(e, key, value, error)) return false;
    // emplace does not overwrite, so a repeated key shows up here as a failed insertion instead of
    // one value silently winning.
    if (!values.emplace(std::move(key), std::move(value)).second) {
      error = "a key appears twice";
      return false;
    }
  }
  return true;
}

ReadStatus ReadPreferenceFile(const std::string& path, std::string& bytes, std::string& error) {
  return ReadWholeFile(path, PREFERENCE_FILE_LIMIT, bytes, error);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  // A bare file name has an empty parent path, which could not be opened for the directory sync at
  // the end.
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  // The result is not checked here: if the directory is still missing, the open below fails and
  // reports it.
  fs::create_directories(dir, ec);
  // Kept beside the target so that both are on the same file system, which rename needs to replace
  // the file in one step.
  const std::string tmp = path + ".tmp";

  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("cannot create", tmp);
    return false;
  }
  size_t written = 0;
  // write may accept only part of the data, so the loop continues from the count so far; an
  // interrupted call is simply repeated.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText("cannot write", tmp);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // Must come before the rename; otherwise a crash could leave the final name pointing at contents
  // that never reached the disk.
  if (::fsync(fd) != 0) {
    error = ErrnoText("cannot sync", tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = ErrnoText("cannot close", tmp);
    ::unlink(tmp.c_str());
    return false;
  }
  // Readers of `path` see either the old file or the whole new one. Up to this point every failure
  // leaves the old file untouched.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = ErrnoText("cannot rename over", path);
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename is durable only once the directory entry is on disk.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on a false result no longer means the old file is in place: the new one already has
  // the name, but its survival of a power loss is unconfirmed.
  if (dirFd < 0) {
    error = ErrnoText("cannot open the directory", dir.string());
    return false;
  }
  const bool synced = ::fsync(dirFd) == 0 || errno == EINVAL || errno == ENOTSUP;  // some file systems cannot
  // The message is built before the close, which may change errno.
  const std::string syncError = synced ? "" : ErrnoText("cannot sync the directory", dir.string());
  ::close(dirFd);
  if (!synced) {
    error = syncError;
    return false;
  }
  return true;
}

}  // namespace engine::detail
