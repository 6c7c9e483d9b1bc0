#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is reserved for "no object"
  std::vector<uint32_t> free;
  size_t live = 0;
};
Table& table() {
  static Table* t = new Table();
  return *t;
}
}  // namespace

Object::Object() {
  auto& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  _id = ObjectId{index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  auto& t = table();
  Slot& s = t.slots[_id.index];
  assert(s.object == this);
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  t.free.push_back(_id.index);
  --t.live;
}

Object* Object::Resolve(ObjectId id) {
  const auto& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return table().live; }

}  // namespace engine
