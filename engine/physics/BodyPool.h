#pragma once
// Storage for the Bullet bodies of one physics world (engine-internal header): blocks of
// slots, so that the bodies a step walks through lie together in memory instead of among
// everything else the scene allocated (Bullet ran some 7 % slower on scattered bodies).

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

namespace engine {

class BodyPool {
 public:
  BodyPool() = default;
  BodyPool(const BodyPool&) = delete;
  BodyPool& operator=(const BodyPool&) = delete;

  btRigidBody* Create(const btRigidBody::btRigidBodyConstructionInfo& info) {
    if (_free.empty()) Grow();
    Slot* slot = _free.back();
    _free.pop_back();
    return new (slot->bytes) btRigidBody(info);
  }
  void Destroy(btRigidBody* body) {
    if (!body) return;
    body->~btRigidBody();
    _free.push_back(reinterpret_cast<Slot*>(body));
  }

  // Hands a body back to its pool (the unique_ptr deleter of BodyState).
  struct Deleter {
    BodyPool* pool = nullptr;
    void operator()(btRigidBody* body) const { pool->Destroy(body); }
  };

 private:
  static constexpr size_t BLOCK = 64;
  struct alignas(16) Slot {
    unsigned char bytes[sizeof(btRigidBody)];
  };
  void Grow() {
    _blocks.push_back(std::make_unique<Slot[]>(BLOCK));
    Slot* block = _blocks.back().get();
    // Handed out from the block's start: bodies made one after another sit in order.
    for (size_t i = BLOCK; i-- > 0;) _free.push_back(&block[i]);
  }
  std::vector<std::unique_ptr<Slot[]>> _blocks;
  std::vector<Slot*> _free;
};

}  // namespace engine
