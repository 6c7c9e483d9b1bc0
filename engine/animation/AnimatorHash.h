#pragma once
// Ids of animator parameters and states: a 32-bit FNV-1a hash of the name, computed once by
// the code that uses a name often (Animator::StringToHash) and compared thereafter.

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine
