#pragma once
// Read-out of the heap in use, in whole mebibytes, every frame; below one mebibyte (or where
// the C library cannot tell) the label keeps what it showed.

#include <cstddef>
#include <functional>

#include "engine/core/Component.h"

namespace game {

class UsedMemory : public engine::Component {
  PLIMSETT_COMPONENT(UsedMemory)

 public:
  static constexpr size_t MEBIBYTE = 1048576;
  using MemorySource = std::function<size_t()>;  // bytes allocated
  // Tests put their own numbers in; empty restores the C library's.
  static void SetMemorySource(MemorySource source);

  void Update() override;
};

}  // namespace game
