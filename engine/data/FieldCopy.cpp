/*
 * Copies fields by visiting twice with a tape in between. Recorder walks the source and appends
 * each value to the tape; Player walks the destination and takes the values back in the same
 * order, redirecting references on the way. Field names are ignored: position and type alone pair
 * a source value with its destination, so both visits must declare the same fields in the same
 * order.
 */
#include "engine/data/FieldCopy.h"

#include <variant>

#include "engine/data/Asset.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// The tape carries the loaded asset along with its path, so Player can set both without a Load
// call.
struct AssetValue {
  std::shared_ptr<AssetBase> asset;
  std::string path;
};
// A type of its own, so Take cannot mistake a list length for a number field.
struct ListSize {
  size_t n;
};
using TapeValue = std::variant<bool, int, int64_t, float, double, std::string, Vec2, Vec3, Vec4, Quat, Color, ObjectId,
                               AssetValue, ListSize>;

class Recorder final : public FieldVisitor {
 public:
  explicit Recorder(std::vector<TapeValue>& tape) : _tape(tape) {}
  void Visit(const char*, bool& v) override { _tape.emplace_back(v); }
  void Visit(const char*, int& v) override { _tape.emplace_back(v); }
  void Visit(const char*, int64_t& v) override { _tape.emplace_back(v); }
  void Visit(const char*, float& v) override { _tape.emplace_back(v); }
  void Visit(const char*, double& v) override { _tape.emplace_back(v); }
  void Visit(const char*, std::string& v) override { _tape.emplace_back(v); }
  void Visit(const char*, Vec2& v) override { _tape.emplace_back(v); }
  void Visit(const char*, Vec3& v) override { _tape.emplace_back(v); }
  void Visit(const char*, Vec4& v) override { _tape.emplace_back(v); }
  void Visit(const char*, Quat& v) override { _tape.emplace_back(v); }
  void Visit(const char*, Color& v) override { _tape.emplace_back(v); }
  void VisitEnum(const char*, int& v, const EnumInfo&) override { _tape.emplace_back(v); }
  void VisitRef(const char*, RefAccess& r) override { _tape.emplace_back(r.id()); }
  void VisitAsset(const char*, AssetAccess& a) override { _tape.emplace_back(AssetValue{a.asset(), a.path()}); }
  void VisitList(const char*, ListAccess& l) override {
    // The length goes first, then the elements: floats {1.5, 2} become ListSize{2}, 1.5, 2. Player
    // needs the length before it can resize the destination.
    _tape.emplace_back(ListSize{l.size()});
    for (size_t i = 0; i < l.size(); ++i) l.VisitElement(i, *this);
  }
  // No marker is recorded: the struct's fields lie on the tape as if declared in place.
  void VisitStruct(const char*, StructAccess& s) override { s.VisitFields(*this); }

 private:
  std::vector<TapeValue>& _tape;
};

class Player final : public FieldVisitor {
 public:
  Player(const std::vector<TapeValue>& tape, const ObjectRemap& remap) : _tape(tape), _remap(remap) {}
  bool ok() const { return _ok; }

  void Visit(const char*, bool& v) override { Take(v); }
  void Visit(const char*, int& v) override { Take(v); }
  void Visit(const char*, int64_t& v) override { Take(v); }
  void Visit(const char*, float& v) override { Take(v); }
  void Visit(const char*, double& v) override { Take(v); }
  void Visit(const char*, std::string& v) override { Take(v); }
  void Visit(const char*, Vec2& v) override { Take(v); }
  void Visit(const char*, Vec3& v) override { Take(v); }
  void Visit(const char*, Vec4& v) override { Take(v); }
  void Visit(const char*, Quat& v) override { Take(v); }
  void Visit(const char*, Color& v) override { Take(v); }
  void VisitEnum(const char*, int& v, const EnumInfo&) override { Take(v); }
  void VisitRef(const char*, RefAccess& r) override {
    ObjectId id{};
    if (!Take(id)) return;
    auto it = _remap.find(id.index);
    Object* target = nullptr;
    // The remap is keyed by slot index alone, so the id must also still resolve; otherwise a dead
    // reference could be pointed at the copy of whichever source has that index. A reference to an
    // object outside the copied tree has no entry and keeps its original target.
    if (it != _remap.end() && Object::Resolve(id)) {
      target = it->second;
    } else {
      target = Object::Resolve(id);
    }
    r.AssignObject(target);
  }
  void VisitAsset(const char*, AssetAccess& a) override {
    AssetValue v;
    if (Take(v)) a.Set(v.asset, v.path);
  }
  void VisitList(const char*, ListAccess& l) override {
    ListSize n{0};
    if (!Take(n)) return;
    l.resize(n.n);
    for (size_t i = 0; i < n.n && _ok; ++i) l.VisitElement(i, *this);
  }
  void VisitStruct(const char*, StructAccess& s) override { s.VisitFields(*this); }

 private:
  // Hands out the next tape value if its type is exactly T. The first mismatch, or an exhausted
  // tape, clears _ok for good, so later calls leave their output untouched while fields already
  // copied stay copied. An enum travels as int, so it would pair with an int field too.
  template <class T>
  bool Take(T& out) {
    if (!_ok) return false;
    if (_pos >= _tape.size() || !std::holds_alternative<T>(_tape[_pos])) {
      _ok = false;
      return false;
    }
    out = std::get<T>(_tape[_pos++]);
    return true;
  }
  const std::vector<TapeValue>& _tape;
  const ObjectRemap& _remap;
  size_t _pos = 0;
  bool _ok = true;
};

}  // namespace

void CopyFieldsErased(const std::function<void(FieldVisitor&)>& visitSource,
                      const std::function<void(FieldVisitor&)>& visitDestination, const ObjectRemap& remap) {
  std::vector<TapeValue> tape;
  Recorder rec(tape);
  visitSource(rec);
  Player player(tape, remap);
  visitDestination(player);
  if (!player.ok()) Log::Error("field copy stopped early: the source and copy declare different fields");
}

}  // namespace engine
