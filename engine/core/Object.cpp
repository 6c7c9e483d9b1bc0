/*
 * Gives each object a slot on construction and takes it back on destruction, raising the slot's
 * generation so that ids handed out earlier stop matching. Freed slots are reused last-in
 * first-out. The published pointer and count must follow the vector whenever it grows.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {

namespace detail {
const ObjectSlot* objectSlots = nullptr;
size_t objectSlotCount = 0;
}  // namespace detail

namespace {
using Slot = detail::ObjectSlot;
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
    detail::objectSlots = t.slots.data();
    detail::objectSlotCount = t.slots.size();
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
  // Live generations are never 0, so a wrap past 4294967295 goes to 1.
  if (s.generation == 0) s.generation = 1;
  t.free.push_back(_id.index);
  --t.live;
}

size_t Object::LiveCount() { return table().live; }

}  // namespace engine
