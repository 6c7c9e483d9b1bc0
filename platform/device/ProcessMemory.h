#pragma once
// The game's heap as the C library sees it (the debug read-outs and the clean-memory button).

#include <cstddef>

namespace platform {

// Bytes handed out by malloc and not yet freed; 0 where the C library cannot tell.
size_t AllocatedBytes();
// Gives freed heap memory back to the system where the C library can (the closest thing to
// a garbage collection a C++ program has).
void ReleaseFreeMemory();

}  // namespace platform
