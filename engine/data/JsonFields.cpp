/*
 * Moves field values between JSON and C++ objects: VisitFields of an object names its fields one
 * after another, and the reader or writer handles each call. The reader keeps a stack of frames,
 * one for each struct or list entry it is inside, so names are looked up in the innermost node and
 * error paths grow with the nesting. A missing key leaves the field as it was, and a fault is
 * reported while reading goes on with the next field. References to scene objects are only queued,
 * to be bound later. The writer follows the same calls with a stack of pointers to the nodes being
 * filled.
 */
#include "engine/data/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr size_t MAX_LIST_ENTRIES = 100000;

// Worded to follow "got " in the error messages; a string also shows its content, by way of
// ShortName.
std::string TypeOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string \"" + ShortName(j.get<std::string>()) + "\"";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// A JSON number that a 32-bit float holds (beyond FLT_MAX the conversion is undefined).
bool FitsFloat(const json& j) { return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max(); }

// Writes `out` only on success, so a colour field keeps its value when the text is bad. The
// accepted sizes are '#' plus six or eight digits.
bool ParseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    unsigned d;
    if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
    else return false;
    // Eight digits fill 32 bits exactly, so the size check above also keeps this from overflowing.
    v = v * 16 + d;
  }
  if (s.size() == 7) {
    out = Color::FromHex(v, 1.0f);
  } else {
    // The last two digits are alpha: "#FF000080" gives v = 0xFF000080, so the colour is 0xFF0000
    // and alpha is 128 / 255, about 0.5.
    out = Color::FromHex(v >> 8, static_cast<float>(v & 0xff) / 255.0f);
  }
  return true;
}

}  // namespace

// ---- reader ------------------------------------------------------------------------------

JsonFieldReader::JsonFieldReader(const json& node, const DataContext& context, std::vector<PendingRef>* refs)
    : _context(context), _refs(refs) {
  // The empty root path keeps a leading dot out of top-level field names. Frames point into the
  // document, which therefore has to outlive the reader.
  _frames.push_back(Frame{&node, "", {}});
}

void JsonFieldReader::Error(const std::string& field, const std::string& message) { _context.Report(field, message); }

// Finds the value for a field and builds its full path for messages. A null name means the frame's
// own node, which is how a list entry that is a bare value can be read. A null result means there
// is nothing to read, and callers then return without touching the field or reporting anything.
const json* JsonFieldReader::Enter(const char* name, std::string& fieldPath) {
  Frame& f = _frames.back();
  if (!name) {
    fieldPath = f.path;
    return f.node;
  }
  fieldPath = f.path.empty() ? std::string(name) : f.path + "." + name;
  // Recorded before the value is examined, so a value of the wrong type gets its own error and is
  // not reported as an unknown field too.
  f.seen.emplace_back(name);
  if (!f.node->is_object()) return nullptr;
  auto it = f.node->find(name);
  if (it == f.node->end()) return nullptr;
  return &*it;
}

// Compares the node's keys with the names asked for so far, so it gives the right answer only
// after all fields of the frame have been visited.
void JsonFieldReader::CheckFrameKeys(const Frame& f, const std::vector<std::string>& ignored) {
  if (!f.node->is_object()) return;
  for (auto it = f.node->begin(); it != f.node->end(); ++it) {
    const std::string& key = it.key();
    if (std::find(f.seen.begin(), f.seen.end(), key) != f.seen.end()) continue;
    if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
    Error(f.path.empty() ? key : f.path + "." + key, "unknown field");
  }
}

// Covers the root frame only, and has to be called after the root's fields were visited; nested
// structs are checked by VisitStruct as they end.
void JsonFieldReader::CheckUnknownKeys(const std::vector<std::string>& ignored) { CheckFrameKeys(_frames.front(), ignored); }

void JsonFieldReader::Visit(const char* name, bool& v) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  if (!j->is_boolean()) return Error(p, "expected true or false, got " + TypeOf(*j));
  v = j->get<bool>();
}

void JsonFieldReader::Visit(const char* name, int& v) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  // A float without a fraction counts as an integer: 3.0 is accepted, 3.5 is not.
  const bool integral = j->is_number_integer() || (j->is_number_float() && std::floor(j->get<double>()) == j->get<double>());
  if (!integral) return Error(p, "expected an integer, got " + TypeOf(*j));
  // A double holds each 32-bit integer exactly, so the range test and the cast lose nothing;
  // 3000000000 is refused here and not wrapped.
  const double d = j->get<double>();
  if (d < INT32_MIN || d > INT32_MAX) return Error(p, "integer out of range");
  v = static_cast<int>(d);
}

void JsonFieldReader::Visit(const char* name, int64_t& v) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  // 2^63 as a double: the first value past the largest 64-bit integer.
  constexpr double INT64_END = 9223372036854775808.0;
  // Unsigned has to be tested first, because is_number_integer() is true for unsigned values too
  // and 2^63 would then turn negative. Integers also stay out of double here: 9007199254740993
  // (2^53 + 1) would lose its last digit.
  if (j->is_number_unsigned()) {
    if (j->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return Error(p, "integer out of range");
    v = static_cast<int64_t>(j->get<uint64_t>());
  } else if (j->is_number_integer()) {
    v = j->get<int64_t>();
  } else if (j->is_number_float() && std::floor(j->get<double>()) == j->get<double>()) {
    const double d = j->get<double>();
    // The bounds differ on purpose: -2^63 is a valid 64-bit integer, while 2^63 is already one too
    // many.
    if (d < -INT64_END || d >= INT64_END) return Error(p, "integer out of range");
    v = static_cast<int64_t>(d);
  } else {
    Error(p, "expected an integer, got " + TypeOf(*j));
  }
}

void JsonFieldReader::Visit(const char* name, float& v) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  if (!j->is_number()) return Error(p, "expected a number, got " + TypeOf(*j));
  // A value such as 1e39 is a fine double but lies past the float range, so it is refused before
  // the conversion.
  if (!FitsFloat(*j)) return Error(p, "number out of range for a 32-bit float");
  v = j->get<float>();
}

void JsonFieldReader::Visit(const char* name, double& v) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  if (!j->is_number()) return Error(p, "expected a number, got " + TypeOf(*j));
  v = j->get<double>();
}

void JsonFieldReader::Visit(const char* name, std::string& v) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  if (!j->is_string()) return Error(p, "expected a string, got " + TypeOf(*j));
  v = j->get<std::string>();
}

// Reads an array of at most N numbers and sets `count` to how many there were. False means either
// a missing key or a fault already reported, so callers just return. `out` can be partly filled by
// then, which is why callers pass a local array and assign their field at the end.
template <size_t N>
bool JsonFieldReader::ReadFloats(const char* name, float (&out)[N], size_t& count, std::string& p) {
  const json* j = Enter(name, p);
  count = 0;
  if (!j) return false;
  if (!j->is_array() || j->size() > N) {
    Error(p, fmt::format("expected an array of up to {} numbers, got {}", N, TypeOf(*j)));
    return false;
  }
  for (size_t i = 0; i < j->size(); ++i) {
    if (!(*j)[i].is_number()) {
      Error(p, fmt::format("expected a number at index {}, got {}", i, TypeOf((*j)[i])));
      return false;
    }
    if (!FitsFloat((*j)[i])) {
      Error(p, fmt::format("number at index {} out of range for a 32-bit float", i));
      return false;
    }
    out[i] = (*j)[i].get<float>();
  }
  count = j->size();
  return true;
}

void JsonFieldReader::Visit(const char* name, Vec2& v) {
  float f[2];
  size_t n;
  std::string p;
  if (!ReadFloats(name, f, n, p)) return;
  // ReadFloats lets shorter arrays through, even an empty one, so the exact length is checked
  // here.
  if (n != 2) return Error(p, "expected 2 numbers");
  v = {f[0], f[1]};
}

void JsonFieldReader::Visit(const char* name, Vec3& v) {
  float f[3];
  size_t n;
  std::string p;
  if (!ReadFloats(name, f, n, p)) return;
  if (n != 3) return Error(p, "expected 3 numbers");
  v = {f[0], f[1], f[2]};
}

void JsonFieldReader::Visit(const char* name, Vec4& v) {
  float f[4];
  size_t n;
  std::string p;
  if (!ReadFloats(name, f, n, p)) return;
  if (n != 4) return Error(p, "expected 4 numbers");
  v = {f[0], f[1], f[2], f[3]};
}

void JsonFieldReader::Visit(const char* name, Quat& v) {
  float f[4];
  size_t n;
  std::string p;
  if (!ReadFloats(name, f, n, p)) return;
  if (n == 3) {
    v = QuatFromEuler({f[0], f[1], f[2]});  // Euler angles in degrees
  } else if (n == 4) {
    // The constructor takes w first while the JSON has it last, hence the f[3] in front.
    // Normalizing makes hand-written values unit length: [0, 0, 0, 2] becomes the identity.
    v = glm::normalize(Quat(f[3], f[0], f[1], f[2]));  // x, y, z, w
  } else {
    Error(p, "expected 3 Euler angles in degrees or 4 quaternion components (x, y, z, w)");
  }
}

void JsonFieldReader::Visit(const char* name, Color& v) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  if (j->is_string()) {
    if (!ParseHexColor(j->get<std::string>(), v)) Error(p, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + TypeOf(*j));
    return;
  }
  // FitsFloat is false for anything but a number, so this one test covers both type and range.
  // Components are passed on unclamped, and alpha is 1 when only three are given.
  if (j->is_array() && (j->size() == 3 || j->size() == 4) &&
      std::all_of(j->begin(), j->end(), [](const json& e) { return FitsFloat(e); })) {
    v = Color((*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(), j->size() == 4 ? (*j)[3].get<float>() : 1.0f);
    return;
  }
  Error(p, "expected a colour \"#RRGGBB\" or [r, g, b(, a)], got " + TypeOf(*j));
}

void JsonFieldReader::VisitEnum(const char* name, int& v, const EnumInfo& info) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  if (j->is_string()) {
    // ValueOf leaves `v` alone when no name matches, so a misspelt name keeps the old value and
    // the message lists the valid ones.
    if (!info.ValueOf(j->get<std::string>(), v)) {
      std::string names;
      for (const auto& [val, n] : info.values) names += (names.empty() ? "" : ", ") + std::string(n);
      Error(p, fmt::format("expected one of {} ({}), got {}", info.typeName, names, TypeOf(*j)));
    }
    return;
  }
  if (j->is_number_integer() && j->get<int64_t>() >= INT32_MIN && j->get<int64_t>() <= INT32_MAX) {
    const int candidate = static_cast<int>(j->get<int64_t>());
    // A number is taken only when the enum has a name for it.
    if (info.NameOf(candidate)) {
      v = candidate;
      return;
    }
  }
  Error(p, fmt::format("expected a {} name, got {}", info.typeName, TypeOf(*j)));
}

void JsonFieldReader::VisitRef(const char* name, RefAccess& ref) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  // Null and a missing key differ: null clears the reference, a missing key keeps what it held.
  if (j->is_null()) {
    ref.Clear();
    return;
  }
  // The size test refuses extra keys beside "ref", which would otherwise be ignored without a
  // word.
  if (!j->is_object() || !j->contains("ref") || !(*j)["ref"].is_string() || j->size() != 1) {
    return Error(p, std::string("expected a reference {\"ref\": \"id/Child\"} to a ") + ref.expectedType() + " or null, got " +
                        TypeOf(*j));
  }
  if (!_refs) return Error(p, "references to scene objects are not allowed here");
  // The location is copied into the pending entry because binding comes after this visit, and a
  // failure then still has to name its file and field.
  DataError where{_context.file, _context.objectPath, _context.component, p, ""};
  _refs->push_back(PendingRef{(*j)["ref"].get<std::string>(), ref.Binder(), ref.expectedType(), where});
}

void JsonFieldReader::VisitAsset(const char* name, AssetAccess& asset) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  if (j->is_null()) {
    asset.Clear();
    return;
  }
  if (!j->is_string()) return Error(p, "expected an asset path, got " + TypeOf(*j));
  std::string error;
  // Unlike a reference, an asset is loaded at once, and the loader's message is reported under
  // this field's path.
  if (!asset.Load(j->get<std::string>(), error)) Error(p, error);
}

void JsonFieldReader::VisitList(const char* name, ListAccess& list) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  if (!j->is_array()) return Error(p, "expected an array, got " + TypeOf(*j));
  // Each entry becomes a C++ object many times the size of its text: bound the list before
  // making room for it (shipped lists hold a few hundred entries at most).
  if (j->size() > MAX_LIST_ENTRIES)
    return Error(p, fmt::format("a list of {} entries is over the limit of {}", j->size(), MAX_LIST_ENTRIES));
  // The data decides the length, so an empty array asks for an empty list.
  list.resize(j->size());
  for (size_t i = 0; i < j->size(); ++i) {
    // Entry 2 of "waves" gets the path "waves[2]", and its field "count" is then reported as
    // "waves[2].count". The push can move the stored frames, so no reference to a frame may be
    // held across it; `p` is a copy and stays valid.
    _frames.push_back(Frame{&(*j)[i], fmt::format("{}[{}]", p, i), {}});
    list.VisitElement(i, *this);
    _frames.pop_back();
  }
}

void JsonFieldReader::VisitStruct(const char* name, StructAccess& s) {
  std::string p;
  const json* j = Enter(name, p);
  if (!j) return;
  if (!j->is_object()) return Error(p, "expected an object, got " + TypeOf(*j));
  _frames.push_back(Frame{j, p, {}});
  s.VisitFields(*this);
  // Has to run after VisitFields, which fills the seen names, and before the frame is popped. No
  // key is exempt here, unlike at the root.
  CheckFrameKeys(_frames.back(), {});
  _frames.pop_back();
}

// ---- writer ------------------------------------------------------------------------------

JsonFieldWriter::JsonFieldWriter(json& out) { _stack.push_back(&out); }

// Gives the place a value is written to. A name creates the key when it is absent and turns a null
// node into an object; a null name means the node itself, as for a list entry that is a bare
// value.
json& JsonFieldWriter::Slot(const char* name) {
  json& top = *_stack.back();
  if (!name) return top;
  return top[name];
}

void JsonFieldWriter::Visit(const char* name, bool& v) { Slot(name) = v; }
void JsonFieldWriter::Visit(const char* name, int& v) { Slot(name) = v; }
void JsonFieldWriter::Visit(const char* name, int64_t& v) { Slot(name) = v; }
void JsonFieldWriter::Visit(const char* name, float& v) { Slot(name) = v; }
void JsonFieldWriter::Visit(const char* name, double& v) { Slot(name) = v; }
void JsonFieldWriter::Visit(const char* name, std::string& v) { Slot(name) = v; }
void JsonFieldWriter::Visit(const char* name, Vec2& v) { Slot(name) = {v.x, v.y}; }
void JsonFieldWriter::Visit(const char* name, Vec3& v) { Slot(name) = {v.x, v.y, v.z}; }
void JsonFieldWriter::Visit(const char* name, Vec4& v) { Slot(name) = {v.x, v.y, v.z, v.w}; }
// The same order as the reader's four-number form, so a rotation is read back without passing
// through Euler angles.
void JsonFieldWriter::Visit(const char* name, Quat& v) { Slot(name) = {v.x, v.y, v.z, v.w}; }
// Four floats keep precision that eight-bit hex digits would lose, and the reader accepts this
// form.
void JsonFieldWriter::Visit(const char* name, Color& v) { Slot(name) = {v.r, v.g, v.b, v.a}; }
void JsonFieldWriter::VisitEnum(const char* name, int& v, const EnumInfo& info) {
  const char* n = info.NameOf(v);
  if (n) {
    Slot(name) = n;
  } else {
    // A value without a name is written as its number, so the dump still shows it.
    Slot(name) = v;
  }
}
void JsonFieldWriter::VisitRef(const char* name, RefAccess& ref) {
  GameObject* go = ref.targetObject();
  if (go) {
    // The inner pair becomes a key and its value, giving an object with the single key "ref", the
    // shape the reader demands.
    Slot(name) = json{{"ref", go->path()}};
  } else {
    Slot(name) = nullptr;
  }
}
void JsonFieldWriter::VisitAsset(const char* name, AssetAccess& asset) {
  if (asset.path().empty()) {
    Slot(name) = nullptr;
  } else {
    Slot(name) = asset.path();
  }
}
void JsonFieldWriter::VisitList(const char* name, ListAccess& list) {
  json& arr = Slot(name);
  arr = json::array();
  for (size_t i = 0; i < list.size(); ++i) {
    // Appending can move the array's entries, so the pointer pushed next is good only until the
    // following append; it is popped before that.
    arr.push_back(nullptr);
    _stack.push_back(&arr.back());
    list.VisitElement(i, *this);
    _stack.pop_back();
  }
}
void JsonFieldWriter::VisitStruct(const char* name, StructAccess& s) {
  json& obj = Slot(name);
  // Set up front so that a struct without fields is written as {} and not null.
  obj = json::object();
  _stack.push_back(&obj);
  s.VisitFields(*this);
  _stack.pop_back();
}

// ---- helpers -----------------------------------------------------------------------------

const char* EnumInfo::NameOf(int value) const {
  // The first match wins: if two names share a value, the one listed first is written.
  for (const auto& [v, n] : values)
    if (v == value) return n;
  return nullptr;
}

// Matches the exact spelling, including case, and sets `out` only on a match.
bool EnumInfo::ValueOf(const std::string& name, int& out) const {
  for (const auto& [v, n] : values)
    if (name == n) {
      out = v;
      return true;
    }
  return false;
}

}  // namespace engine
