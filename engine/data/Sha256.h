#pragma once
// SHA-256 of a byte string: the fingerprint that ties a generated data file to what it was
// made from, and the check that its bytes arrived whole.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

using Sha256Digest = std::array<uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void Update(const void* data, size_t size);
  // The digest of everything given so far; the object must not be updated afterwards.
  Sha256Digest Finish();

  static Sha256Digest Of(const void* data, size_t size);
  // Lower-case hexadecimal, 64 characters.
  static std::string Hex(const Sha256Digest& digest);

 private:
  void Block(const uint8_t* block);

  std::array<uint32_t, 8> _state;
  std::array<uint8_t, 64> _buffer{};
  size_t _buffered = 0;
  uint64_t _length = 0;  // bytes
};

}  // namespace engine
