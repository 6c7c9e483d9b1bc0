/*
 * Turns JSON text, files and CBOR bytes into documents with bounded nesting, and turns parser
 * failures into messages. Text and CBOR both run through BoundedSax, which passes the library's
 * events to its document builder and stops at the first container past the limit, while RunParser
 * catches what the library throws. CBOR bytes are walked by CheckCborShape first, so false lengths
 * are found before the library acts on them. Each parse fills a local document that is moved to
 * `out` only on success, so a failed one leaves the caller's value as it was.
 */
#include "engine/data/JsonRead.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <exception>
#include <new>

#include "engine/log/Log.h"


namespace engine {

using nlohmann::json;

namespace {

// Builds the document like the library's own reader, but stops at the first value nested
// deeper than the limit, before anything that deep exists.
class BoundedSax {
 public:
  // With exceptions off the builder does not throw on syntax errors; they arrive in parse_error
  // below. The builder writes straight into `out`, which has to outlive this object.
  BoundedSax(json& out, int maxDepth) : _dom(out, /*allow_exceptions=*/false), _maxDepth(maxDepth) {}

  bool null() { return _dom.null(); }
  bool boolean(bool v) { return _dom.boolean(v); }
  bool number_integer(json::number_integer_t v) { return _dom.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return _dom.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return _dom.number_float(v, s); }
  bool string(json::string_t& v) { return _dom.string(v); }
  bool binary(json::binary_t& v) { return _dom.binary(v); }
  bool key(json::string_t& v) { return _dom.key(v); }
  // Enter comes first, so a container past the limit is never built; returning false makes the
  // library stop.
  bool start_object(std::size_t n) { return Enter() && _dom.start_object(n); }
  bool end_object() {
    --_depth;
    return _dom.end_object();
  }
  bool start_array(std::size_t n) { return Enter() && _dom.start_array(n); }
  bool end_array() {
    --_depth;
    return _dom.end_array();
  }
  // Keeps the details for the message ParseJson or ParseCbor puts together later; returning false
  // ends the parse.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    _failed = true;
    _position = position;
    _token = token;
    _what = ex.what();
    _outOfRange = ex.id == 406;  // a number the parser cannot hold (1e400)
    return false;
  }

  bool tooDeep() const { return _tooDeep; }
  bool failed() const { return _failed; }
  bool outOfRange() const { return _outOfRange; }
  std::size_t position() const { return _position; }
  const std::string& token() const { return _token; }
  // The library's message without its "[json.exception.parse_error.101] parse error at ...:" prefix.
  std::string reason() const {
    const auto colon = _what.rfind(": ");
    return colon == std::string::npos ? _what : _what.substr(colon + 2);
  }

 private:
  bool Enter() {
    // With a limit of 2, [[1]] passes and the third bracket of [[[1]]] fails. The flag is needed
    // because stopping this way does not lead to parse_error.
    if (++_depth <= _maxDepth) return true;
    _tooDeep = true;
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<json> _dom;
  int _depth = 0;
  int _maxDepth;
  bool _tooDeep = false;
  bool _failed = false;
  bool _outOfRange = false;
  std::size_t _position = 0;
  std::string _token;
  std::string _what;
};

// Byte offset of the bracket that opens nesting level `depth` (strings skipped).
size_t OffsetOfDepth(const std::string& text, int depth) {
  // The start events carry no position, so the text is scanned again to find where the limit was
  // passed.
  int level = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string and brackets after it are not
      // counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // For "[[1]]" and depth 2 this returns 1, the offset of the second bracket.
      if (++level == depth) return i;
    } else if (c == ']' || c == '}') {
      --level;
    }
  }
  return text.size();
}

std::string Quoted(const std::string& token) { return "'" + ShortName(token) + "'"; }

// A CBOR item's argument: the count or length that follows its first byte.
bool ReadArgument(const std::vector<uint8_t>& b, size_t& at, uint8_t info, uint64_t& value) {
  // Small arguments sit in the first byte itself; 24 to 27 mean that 1, 2, 4 or 8 further bytes
  // hold it.
  if (info < 24) {
    value = info;
    return true;
  }
  if (info > 27) return false;  // 28-30 reserved, 31 indefinite length
  const size_t n = size_t{1} << (info - 24);
  // `at` never passes the end, so the subtraction cannot wrap.
  if (b.size() - at < n) return false;
  value = 0;
  // The most significant byte comes first: 0x01 0x00 gives 256.
  for (size_t k = 0; k < n; ++k) value = (value << 8) | b[at++];
  return true;
}

// Walks the record's structure without recursion: every length within the bytes, no
// indefinite lengths (the library reads those recursively), no tags, nesting bounded.
bool CheckCborShape(const std::vector<uint8_t>& b, int maxDepth, std::string& error) {
  // Starts with one level expecting one item, the record itself. The bytes 82 01 02 push a level
  // of two items, count it down to 0 and pop it, and then the first level is done too.
  std::vector<uint64_t> pending{1};  // items still to read at each open level
  size_t at = 0;
  while (!pending.empty()) {
    if (pending.back() == 0) {
      pending.pop_back();
      continue;
    }
    --pending.back();
    if (at >= b.size()) {
      error = "the record ends in the middle";
      return false;
    }
    const size_t start = at;
    // The top three bits are the kind of item, the low five its argument or the size of it: 0x82
    // is kind 4 (array) with 2 entries.
    const uint8_t major = b[at] >> 5, info = b[at] & 31;
    ++at;
    uint64_t arg = 0;
    // Simple values and floats contain no further items, so the argument is read only to step over
    // its bytes.
    if (major == 7) {
      if (info >= 24 && !ReadArgument(b, at, info, arg)) {
        error = fmt::format("byte {}: an unknown simple value", start);
        return false;
      }
      continue;
    }
    if (!ReadArgument(b, at, info, arg)) {
      error = fmt::format("byte {}: {}", start,
                          info == 31 ? "indefinite lengths are not used in saved records" : "a bad length");
      return false;
    }
    switch (major) {
      case 0:
      case 1: break;
      case 2:
      case 3:
        // Compared with the bytes left, because at + arg could wrap around for a huge length.
        if (arg > b.size() - at) {
          error = fmt::format("byte {}: a text of {} bytes runs past the end", start, arg);
          return false;
        }
        at += static_cast<size_t>(arg);
        break;
      case 4:
      case 5: {
        const uint64_t items = major == 5 ? arg * 2 : arg;
        // `arg` is tested as well because doubling it can wrap: a map claiming 2^63 pairs would
        // come out as 0 items.
        if (arg > b.size() - at || items > b.size() - at) {  // every item takes a byte at least
          error = fmt::format("byte {}: {} items cannot fit in the record", start, arg);
          return false;
        }
        // The stack holds the starting level plus one for each open container, so with a limit of
        // 32 the 33rd nested container is refused, the same count as in BoundedSax.
        if (static_cast<int>(pending.size()) > maxDepth) {
          error = fmt::format("nested deeper than {} levels at byte {}", maxDepth, start);
          return false;
        }
        pending.push_back(items);
        break;
      }
      default:
        error = fmt::format("byte {}: tags are not used in saved records", start);
        return false;
    }
  }
  if (at != b.size()) {
    error = fmt::format("{} bytes after the record", b.size() - at);
    return false;
  }
  return true;
}

// Runs one of the library's parsers over `sax`: true when it read everything within the
// limits, false with `thrown` set when the library threw (sizes, memory, anything else).
template <class Parse>
bool RunParser(BoundedSax& sax, Parse parse, std::string& thrown) {
  try {
    // bad_alloc is itself a std::exception, so its handler has to stand first to give its own
    // message.
    return parse() && !sax.tooDeep() && !sax.failed();
  } catch (const std::bad_alloc&) {
    thrown = "too large to hold in memory";
  } catch (const std::exception& e) {
    thrown = std::string("cannot be parsed: ") + e.what();
  }
  return false;
}

}  // namespace

std::string LineColumnOf(const std::string& text, size_t byteOffset) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byteOffset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return fmt::format("line {}, column {}", line, col);
}

bool ParseJson(const std::string& text, int maxDepth, json& out, std::string& error) {
  json doc;
  BoundedSax sax(doc, maxDepth);
  std::string thrown;
  if (RunParser(sax, [&] { return json::sax_parse(text, &sax); }, thrown)) {
    out = std::move(doc);
    return true;
  }
  // The order matters: after a throw or a depth stop parse_error was not what ended the parse, so
  // its position and token would mean nothing.
  if (!thrown.empty()) {
    error = thrown;
  } else if (sax.tooDeep()) {
    error = fmt::format("nested deeper than {} levels at {}", maxDepth,
                        LineColumnOf(text, OffsetOfDepth(text, maxDepth + 1)));
  } else if (sax.outOfRange()) {
    // The position is one past the number's last byte.
    const size_t end = sax.position();
    // In [1e400] the position is 6 and the token 5 bytes long, so the number starts at offset 1,
    // shown as column 2.
    const size_t begin = end >= sax.token().size() ? end - sax.token().size() : 0;
    error = fmt::format("number out of range at {}: {}", LineColumnOf(text, begin), Quoted(sax.token()));
  } else {
    // nlohmann reports the offset one past the offending byte.
    const size_t at = sax.position() > 0 ? sax.position() - 1 : 0;
    error = fmt::format("malformed JSON at {}: {}", LineColumnOf(text, at), sax.reason());
  }
  return false;
}

ReadStatus ReadJsonFile(const std::string& path, const JsonLimits& limits, json& out, std::string& error) {
  std::string text;
  const ReadStatus status = ReadWholeFile(path, limits.maxBytes, text, error);
  // Passed on as it is, so callers can still tell a missing file from a refused one.
  if (status != ReadStatus::Ok) return status;
  return ParseJson(text, limits.maxDepth, out, error) ? ReadStatus::Ok : ReadStatus::Refused;
}

bool ParseJsonText(const std::string& text, json& out, std::string& error) {
  return ParseJson(text, CONTENT_JSON.maxDepth, out, error);
}

bool ReadTextFile(const std::string& path, std::string& out) {
  std::string error;
  // The reason is dropped here, so callers learn only that there is no text.
  return ReadWholeFile(path, CONTENT_FILE_LIMIT, out, error) == ReadStatus::Ok;
}

bool ReadServiceJson(const std::string& path, json& out, const std::string& consequence) {
  std::string error;
  switch (ReadJsonFile(path, SERVICE_JSON, out, error)) {
    case ReadStatus::Ok: return true;
    case ReadStatus::Missing: return false;
    case ReadStatus::Refused: Log::Error("{}: {}; {}", path, error, consequence); return false;
  }
  return false;
}

bool ParseCbor(const std::vector<uint8_t>& bytes, int maxDepth, json& out, std::string& error) {
  // Has to come before the parse: a few bytes claiming billions of entries are turned down here,
  // before the library sees that count.
  if (!CheckCborShape(bytes, maxDepth, error)) return false;
  json doc;
  BoundedSax sax(doc, maxDepth);
  std::string thrown;
  if (RunParser(sax, [&] { return json::sax_parse(bytes, &sax, json::input_format_t::cbor); }, thrown)) {
    out = std::move(doc);
    return true;
  }
  error = !thrown.empty()   ? thrown
          : sax.tooDeep() ? fmt::format("nested deeper than {} levels", maxDepth)
                          : "not a record: " + sax.reason();
  return false;
}

}  // namespace engine
