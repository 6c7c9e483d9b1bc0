/*
 * Turns a sound file's bytes into a damaged variant and a text saying what was done, with every
 * choice drawn from the caller's Rng. The JSON, line and binary mutators draw one to three
 * operators and apply them in turn, so a later one works on what an earlier one left. JSON and
 * line text is edited in parsed or split form, printed, and only then cut or bit-flipped. The
 * shape mutator makes a single draw. Adding or reordering a draw, or changing a table's length,
 * changes what a given seed produces.
 */
#include "tests/robustness/Mutations.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace robustness {

using nlohmann::ordered_json;

// Each call adds a fixed step to the state and mixes a copy of it, so the n-th result depends only
// on the seed and n. The arithmetic is unsigned, where overflow wraps by definition.
uint64_t Rng::Next() {
  uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

const char* ShapeName(Shape shape) {
  // There is no default label, so a compiler can warn when a new Shape has no name; a value
  // outside the enum ends at "?".
  switch (shape) {
    case Shape::Bytes: return "bytes";
    case Shape::Missing: return "missing";
    case Shape::Directory: return "directory";
    case Shape::Fifo: return "fifo";
    case Shape::EndlessLink: return "link to /dev/zero";
    case Shape::DanglingLink: return "dangling link";
    case Shape::LinkLoop: return "link loop";
    case Shape::Sparse: return "sparse 2 GiB file";
  }
  return "?";
}

namespace {

// Damages printed text the way a torn write or a bad sector would: a cut at a random byte,
// or one to three flipped bits.
void CutOrFlipBytes(std::string& text, Rng& rng, Mutant& m) {
  // Empty text has no byte to cut or flip, so it stays as it is and `how` gains nothing.
  if (text.empty()) return;
  if (rng.Chance(50)) {
    // Below gives 0 to size - 1, so a cut loses at least the last byte and may leave nothing.
    const size_t cut = rng.Below(text.size());
    text.resize(cut);
    m.how += "cut at " + std::to_string(cut) + "; ";
  } else {
    // Two flips can hit the same bit and cancel out, so the text may come out unchanged.
    for (size_t flips = 1 + rng.Below(3); flips > 0; --flips) {
      const size_t i = rng.Below(text.size());
      text[i] = static_cast<char>(text[i] ^ (1 << rng.Below(8)));
    }
    m.how += "byte flips; ";
  }
}

// Raw text spliced in where a value was: what a JSON tree cannot hold.
const char* const RAW_NUMBERS[] = {"1e400",  "-1e400", "1e308",   "-1e308",  "3.5e38", "-3.5e38", "1e39",
                                   "1e-400", "-0",     "-0.0",    "4294967296", "2147483648", "-2147483649",
                                   "9223372036854775807", "9223372036854775808", "-9223372036854775809",
                                   "18446744073709551615", "18446744073709551616", "1.7976931348623157e308",
                                   "0.5", "65535", "65536", "-1", "0", "1e9", "123456789012345678901234567890"};
const char* const NON_FINITE[] = {"NaN", "Infinity", "-Infinity", "nan", "inf"};

// Builds the nesting in loops as plain text, so depth costs memory but no stack. Nest(2, true)
// gives {"a":{"a":0}}, 13 bytes: 6 per level and 1 for the inner 0, which is what is reserved.
std::string Nest(size_t depth, bool objects) {
  std::string s;
  s.reserve(depth * (objects ? 6 : 2) + 1);
  for (size_t i = 0; i < depth; ++i) s += objects ? "{\"a\":" : "[";
  s += "0";
  for (size_t i = 0; i < depth; ++i) s += objects ? "}" : "]";
  return s;
}

// The drawn length is a target, not exact: for 256 the path form rounds up to 260 bytes, the slash
// form has 129, and the form with a NUL and "tail" has 261.
std::string LongName(Rng& rng) {
  static const size_t LENGTHS[] = {256, 300, 1000, 5000, 100000};
  const size_t n = LENGTHS[rng.Below(std::size(LENGTHS))];
  switch (rng.Below(5)) {
    case 0: return std::string(n, 'a');
    case 1: {  // path parts
      std::string s;
      while (s.size() < n) s += "../x/";
      return s;
    }
    case 2: return std::string(n / 2, '/') + "a";
    case 3: {  // bytes that are not UTF-8, and NUL
      std::string s;
      for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(0x80 + static_cast<int>(rng.Below(0x80))));
      return s;
    }
    default: return std::string(n, 'x') + std::string(1, '\0') + "tail";
  }
}

// Every value of the tree, in document order (objects and arrays included).
void Collect(ordered_json& node, std::vector<ordered_json*>& out) {
  // The node goes in before its children, so the list holds at least the root and callers can draw
  // from it without an emptiness check. The pointers hold only until the tree changes.
  out.push_back(&node);
  if (node.is_structured())
    for (auto& child : node) Collect(child, out);
}

// Picks a node, preferring leaves of a kind when `want` says so.
ordered_json* Pick(std::vector<ordered_json*>& nodes, Rng& rng, const std::function<bool(const ordered_json&)>& want) {
  std::vector<ordered_json*> fitting;
  for (auto* n : nodes)
    if (want(*n)) fitting.push_back(n);
  // With no fitting node it returns one of another kind, so callers that need an object or array
  // test the result again.
  if (fitting.empty()) return nodes[rng.Below(nodes.size())];
  return fitting[rng.Below(fitting.size())];
}

// Different means another nlohmann type tag, not another JSON type: 5 parses as number_unsigned
// while the choice 0 is number_integer, so a number may turn into a number. After eight draws of
// the same tag the answer is null.
ordered_json OtherType(const ordered_json& v, Rng& rng) {
  const ordered_json choices[] = {nullptr, true, false, 0, -1, 7.25, "text", "", ordered_json::array(),
                                  ordered_json::object(), ordered_json::array({1, 2, 3}), ordered_json{{"a", 1}},
                                  ordered_json{{"ref", "nowhere/Child"}}, "#GG0000"};
  for (int tries = 0; tries < 8; ++tries) {
    const ordered_json& c = choices[rng.Below(std::size(choices))];
    if (c.type() != v.type()) return c;
  }
  return nullptr;
}

// A marker that survives printing, replaced afterwards by raw text.
constexpr const char* MARK = "\x01MUTANT\x01";

}  // namespace

Mutant MutateJson(const std::string& sound, Rng& rng) {
  Mutant m;
  // Throws when `sound` is not valid JSON. The ordered form keeps keys in file order, so node
  // positions follow the document.
  ordered_json doc = ordered_json::parse(sound);
  std::vector<std::string> raws;  // raw splices, in marker order
  const size_t operators = 1 + rng.Below(3);
  bool textual = false;
  for (size_t k = 0; k < operators; ++k) {
    std::vector<ordered_json*> nodes;
    // The list is rebuilt for each operator, as the one before may have freed or moved nodes.
    Collect(doc, nodes);
    const size_t op = rng.Below(11);
    switch (op) {
      case 0: {  // delete a key
        ordered_json* o = Pick(nodes, rng, [](const ordered_json& n) { return n.is_object() && !n.empty(); });
        if (o->is_object() && !o->empty()) {
          auto it = o->begin();
          std::advance(it, static_cast<long>(rng.Below(o->size())));
          // The key is read for the report before erase invalidates the iterator.
          m.how += "delete key '" + it.key() + "'; ";
          o->erase(it);
        }
        break;
      }
      case 1: {  // swap a value's type
        ordered_json* n = nodes[rng.Below(nodes.size())];
        *n = OtherType(*n, rng);
        m.how += "swap a type to " + n->dump() + "; ";
        break;
      }
      case 2: {  // a number the reader may not hold
        // In a document without numbers this overwrites a node of some other type.
        ordered_json* n = Pick(nodes, rng, [](const ordered_json& v) { return v.is_number(); });
        // The node takes a marker because the tree could not keep this text as written: 1e400, for
        // one, is beyond a double. The raw text waits in `raws` until the document is printed.
        const char* raw = RAW_NUMBERS[rng.Below(std::size(RAW_NUMBERS))];
        *n = MARK;
        raws.emplace_back(raw);
        m.how += std::string("number ") + raw + "; ";
        break;
      }
      case 3: {  // not a JSON number at all
        ordered_json* n = Pick(nodes, rng, [](const ordered_json& v) { return v.is_number(); });
        const char* raw = NON_FINITE[rng.Below(std::size(NON_FINITE))];
        *n = MARK;
        raws.emplace_back(raw);
        m.how += std::string("non-finite ") + raw + "; ";
        break;
      }
      case 4: {  // deep nesting
        static const size_t DEPTHS[] = {20, 129, 1000, 100000};
        const size_t depth = DEPTHS[rng.Below(std::size(DEPTHS))];
        const bool objects = rng.Chance(50);
        ordered_json* n = nodes[rng.Below(nodes.size())];
        *n = MARK;
        // Kept out of the tree, so that Collect and dump, which both recurse, do not meet 100,000
        // levels.
        raws.push_back(Nest(depth, objects));
        m.how += "nest " + std::to_string(depth) + (objects ? " objects; " : " arrays; ");
        break;
      }
      case 5: {  // a long name as a value
        ordered_json* n = Pick(nodes, rng, [](const ordered_json& v) { return v.is_string(); });
        const std::string name = LongName(rng);
        *n = name;
        m.how += "long value of " + std::to_string(name.size()) + " bytes; ";
        break;
      }
      case 6: {  // a long name as a key
        ordered_json* o = Pick(nodes, rng, [](const ordered_json& n) { return n.is_object(); });
        if (o->is_object()) {
          (*o)[LongName(rng)] = 1;
          m.how += "long key; ";
        }
        break;
      }
      case 7: {  // many copies of one entry
        ordered_json* a = Pick(nodes, rng, [](const ordered_json& n) { return n.is_array() && !n.empty(); });
        if (a->is_array() && !a->empty()) {
          static const size_t COPIES[] = {1, 2, 50, 2000};
          const size_t copies = COPIES[rng.Below(std::size(COPIES))];
          // Copied by value: push_back can reallocate the array, and a reference into it would
          // dangle.
          const ordered_json entry = (*a)[rng.Below(a->size())];
          for (size_t i = 0; i < copies; ++i) a->push_back(entry);
          m.how += "repeat an entry " + std::to_string(copies) + " times; ";
        }
        break;
      }
      case 8: {  // a value moved to another place
        ordered_json* from = nodes[rng.Below(nodes.size())];
        ordered_json* to = nodes[rng.Below(nodes.size())];
        if (from != to) {
          // The copy is taken before `to` is overwritten, since either node may lie inside the
          // other.
          const ordered_json copy = *from;
          *to = copy;
          m.how += "copy a value elsewhere; ";
        }
        break;
      }
      case 9: {  // a huge list
        ordered_json* n = nodes[rng.Below(nodes.size())];
        *n = MARK;
        std::string list = "[0";
        // The larger list comes to 400,001 bytes: "[0", then 199,999 times ",0", then "]".
        const size_t entries = rng.Chance(50) ? 200000 : 1000;
        for (size_t i = 1; i < entries; ++i) list += ",0";
        raws.push_back(list + "]");
        m.how += "list of " + std::to_string(entries) + "; ";
        break;
      }
      // This only sets a flag, so drawing it twice still damages the bytes once, and later
      // operators still have a tree to edit.
      default: textual = true; break;  // bytes, after printing
    }
  }
  // LongName can put bytes that are not UTF-8 into the tree. The replace handler prints them as
  // U+FFFD, where the default strict one would throw.
  std::string text = doc.dump(rng.Chance(50) ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Markers print as "\u0001MUTANT\u0001" (quoted): each is replaced in order.
  const std::string printed = "\"\\u0001MUTANT\\u0001\"";
  size_t at = 0;
  // The earliest marker in the text takes the first raw, whichever operator left it. If a marker
  // was deleted or overwritten since, raws are left over and the failed search ends the loop; if
  // one was copied, the extra markers stay as ordinary strings.
  for (const std::string& raw : raws) {
    at = text.find(printed, at);
    if (at == std::string::npos) break;
    text.replace(at, printed.size(), raw);
    at += raw.size();
  }
  if (textual) CutOrFlipBytes(text, rng, m);
  m.bytes = std::move(text);
  return m;
}

namespace {

// n separators give n + 1 parts, empty ones included: "a," split on a comma gives "a" and "". The
// result is thus never empty, and JoinWith with the same separator restores the text.
std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

std::string JoinWith(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(1, separator) : "") + parts[i];
  return out;
}

// The whole word must be consumed: "12" counts, "12x" and "rot=90" do not. strtod also takes "nan"
// and "1e400", so a word replaced earlier can be picked again.
bool IsNumber(const std::string& word) {
  if (word.empty()) return false;
  char* end = nullptr;
  std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size();
}

// Options a statement may carry, with values no sound file holds.
const char* const ODD_OPTIONS[] = {"storey=99999", "storey=-2147483649", "rot=1e400", "rot=nan", "y=1e39",
                                   "money=100000x100000x100000", "money=0x0x0", "price=-1", "time=2147483648",
                                   "profit=99999999999", "floor=", "=", "pose=", "carry=polisher", "on=desk",
                                   "serves=nowhere", "fov=1e400", "low", "storey=-1"};

}  // namespace

Mutant MutateLines(const std::string& sound, Rng& rng) {
  Mutant m;
  std::vector<std::string> lines = SplitOn(sound, '\n');
  bool textual = false;
  const size_t operators = 1 + rng.Below(3);
  // Deleting the last remaining line ends the loop, as there is nothing left to draw from.
  for (size_t k = 0; k < operators && !lines.empty(); ++k) {
    const size_t at = rng.Below(lines.size());
    // `words` is a copy, so an edit to it counts only once it is joined back into the line.
    std::vector<std::string> words = SplitOn(lines[at], ' ');
    switch (rng.Below(9)) {
      case 0:
        lines.erase(lines.begin() + static_cast<long>(at));
        // Line numbers count from 1 and refer to the text as the earlier operators left it.
        m.how += "delete line " + std::to_string(at + 1) + "; ";
        break;
      case 1: {
        static const size_t COPIES[] = {1, 2, 50};
        const size_t copies = COPIES[rng.Below(std::size(COPIES))];
        // The copies come on top of the line itself: 2 copies leave three in a row.
        lines.insert(lines.begin() + static_cast<long>(at), copies, lines[at]);
        m.how += "repeat line " + std::to_string(at + 1) + " " + std::to_string(copies) + " times; ";
        break;
      }
      case 2: {  // a number the reader may not hold
        std::vector<size_t> numbers;
        for (size_t i = 0; i < words.size(); ++i)
          if (IsNumber(words[i])) numbers.push_back(i);
        const size_t w = numbers.empty() ? rng.Below(words.size()) : numbers[rng.Below(numbers.size())];
        const bool finite = rng.Chance(70);
        words[w] = finite ? RAW_NUMBERS[rng.Below(std::size(RAW_NUMBERS))] : NON_FINITE[rng.Below(std::size(NON_FINITE))];
        lines[at] = JoinWith(words, ' ');
        m.how += "number " + words[w] + " on line " + std::to_string(at + 1) + "; ";
        break;
      }
      case 3: {
        words[rng.Below(words.size())] = LongName(rng);
        lines[at] = JoinWith(words, ' ');
        m.how += "long word on line " + std::to_string(at + 1) + "; ";
        break;
      }
      case 4: {
        // C++ does not specify which index is drawn first, but a swap gives the same result either
        // way round.
        std::swap(words[rng.Below(words.size())], words[rng.Below(words.size())]);
        lines[at] = JoinWith(words, ' ');
        m.how += "swap words on line " + std::to_string(at + 1) + "; ";
        break;
      }
      case 5: {
        // Dropping the only word leaves an empty line; the line itself stays.
        words.erase(words.begin() + static_cast<long>(rng.Below(words.size())));
        lines[at] = JoinWith(words, ' ');
        m.how += "drop a word on line " + std::to_string(at + 1) + "; ";
        break;
      }
      case 6: {
        const size_t other = rng.Below(lines.size());
        std::swap(lines[at], lines[other]);
        m.how += "swap lines " + std::to_string(at + 1) + " and " + std::to_string(other + 1) + "; ";
        break;
      }
      case 7: {
        const char* option = ODD_OPTIONS[rng.Below(std::size(ODD_OPTIONS))];
        lines[at] += std::string(" ") + option;
        m.how += std::string("option ") + option + " on line " + std::to_string(at + 1) + "; ";
        break;
      }
      default: textual = true; break;
    }
  }
  std::string text = JoinWith(lines, '\n');
  if (textual) CutOrFlipBytes(text, rng, m);
  m.bytes = std::move(text);
  return m;
}

Mutant MutateBinary(const std::string& sound, Rng& rng, const std::vector<size_t>& hotSpots) {
  Mutant m;
  std::string b = sound;
  const size_t operators = 1 + rng.Below(3);
  for (size_t k = 0; k < operators && !b.empty(); ++k) {
    // Half the edits land near a hot spot (headers, directories), the rest anywhere.
    size_t at = rng.Below(b.size());
    // Hot spots are offsets into the sound file, so after a cut they may lie past the end: spot
    // 500 with 300 bytes remaining becomes 299.
    if (!hotSpots.empty() && rng.Chance(50)) at = std::min(b.size() - 1, hotSpots[rng.Below(hotSpots.size())] + rng.Below(64));
    switch (rng.Below(7)) {
      case 0: {
        b[at] = static_cast<char>(b[at] ^ (1 << rng.Below(8)));
        m.how += "flip at " + std::to_string(at) + "; ";
        break;
      }
      case 1: {
        b.resize(at);
        m.how += "cut at " + std::to_string(at) + "; ";
        break;
      }
      case 2: {  // an extreme field, big-endian
        static const uint32_t VALUES[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0x10000};
        const uint32_t v = VALUES[rng.Below(std::size(VALUES))];
        // The low `width` bytes of the value are written, clipped at the end of the data: 0x8000
        // in 4 bytes is 00 00 80 00, and 0x10000 in 2 bytes is 00 00. The report gives the full
        // value.
        const size_t width = rng.Chance(50) ? 2 : 4;
        for (size_t i = 0; i < width && at + i < b.size(); ++i)
          b[at + i] = static_cast<char>((v >> (8 * (width - 1 - i))) & 0xFF);
        m.how += "field " + std::to_string(v) + " at " + std::to_string(at) + "; ";
        break;
      }
      case 3: {
        // `at` is below the size, so n is at least 1 and stays within the data.
        const size_t n = std::min(b.size() - at, 1 + rng.Below(256));
        b.erase(at, n);
        m.how += "remove " + std::to_string(n) + " at " + std::to_string(at) + "; ";
        break;
      }
      case 4: {
        std::string junk(1 + rng.Below(64), '\0');
        for (char& c : junk) c = static_cast<char>(rng.Below(256));
        b.insert(at, junk);
        m.how += "insert " + std::to_string(junk.size()) + " at " + std::to_string(at) + "; ";
        break;
      }
      case 5: {
        const size_t n = std::min(b.size() - at, 1 + rng.Below(512));
        // substr makes a separate copy, so the insert does not read from the string it is
        // shifting.
        b.insert(at, b.substr(at, n));
        m.how += "repeat " + std::to_string(n) + " at " + std::to_string(at) + "; ";
        break;
      }
      default: {
        for (size_t i = 0; i < 8 && at + i < b.size(); ++i) b[at + i] = static_cast<char>(rng.Below(256));
        m.how += "scramble at " + std::to_string(at) + "; ";
        break;
      }
    }
  }
  m.bytes = std::move(b);
  return m;
}

Mutant MutateShape(Rng& rng, bool missingAllowed) {
  static const Shape SHAPES[] = {Shape::Directory, Shape::Fifo,   Shape::EndlessLink, Shape::DanglingLink,
                                 Shape::LinkLoop,  Shape::Sparse, Shape::Bytes,       Shape::Missing};
  Mutant m;
  // Missing stands last in the table, so leaving off one entry excludes it: with 8 shapes,
  // Below(7) gives 0 to 6. A new shape must go before it.
  const size_t count = std::size(SHAPES) - (missingAllowed ? 0 : 1);
  m.shape = SHAPES[rng.Below(count)];
  m.how = ShapeName(m.shape);
  if (m.shape == Shape::Bytes) m.how = "empty file";
  return m;
}

}  // namespace robustness
