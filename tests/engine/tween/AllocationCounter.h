#pragma once
// Counts heap allocations made by this test program while a counting scope is open.

#include <cstddef>

namespace alloc_counter {

size_t Count();

class Scope {
 public:
  Scope();
  ~Scope();
  size_t allocations() const;

 private:
  size_t _start;
};

}  // namespace alloc_counter
