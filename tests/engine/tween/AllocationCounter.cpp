/*
 * Replaces the program's global new and delete with versions built on malloc and free, so
 * allocations can be counted without touching the code under test. Both allocators add to a shared
 * atomic total, but only while at least one Scope is open. A Scope remembers the total at its
 * start and reports the difference. The total is shared by all threads, so a scope also sees what
 * other threads allocate through new.
 */
#include "tests/engine/tween/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_allocations{0};
// A count rather than a flag, so closing an inner scope does not stop the counting for an outer
// one.
std::atomic<int> g_scopes{0};

void* Allocate(std::size_t size) {
  if (g_scopes.load(std::memory_order_relaxed) > 0) g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be mistaken for running out of memory.
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (g_scopes.load(std::memory_order_relaxed) > 0) g_allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment: 40 bytes at alignment 32 become (40 +
  // 31) / 32 * 32 = 64.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace alloc_counter {

size_t Count() { return g_allocations.load(); }

Scope::Scope() : _start(Count()) { g_scopes.fetch_add(1); }
Scope::~Scope() { g_scopes.fetch_sub(1); }
size_t Scope::allocations() const { return Count() - _start; }

}  // namespace alloc_counter
