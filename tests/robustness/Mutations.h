#pragma once
// Damaged variants of a sound file, made deterministically from a seed: the same seed and
// index always give the same bytes, whatever the machine and however many ran before.

#include <cstdint>
#include <string>
#include <vector>

namespace robustness {

// SplitMix64: small, fast, and the same everywhere (std:: distributions are not).
class Rng {
 public:
  explicit Rng(uint64_t seed) : _state(seed) {}
  uint64_t Next();
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
  bool Chance(unsigned percent) { return Below(100) < percent; }

 private:
  uint64_t _state;
};

// What is put in the file's place.
enum class Shape {
  Bytes,        // a regular file holding `bytes`
  Missing,      // nothing
  Directory,    // an empty directory
  Fifo,         // a named pipe nobody writes to
  EndlessLink,  // a symbolic link to /dev/zero
  DanglingLink, // a symbolic link to nothing
  LinkLoop,     // a symbolic link to itself
  Sparse,       // a regular file of 2 GiB that holds no data
};
const char* ShapeName(Shape shape);

struct Mutant {
  Shape shape = Shape::Bytes;
  std::string bytes;
  std::string how;  // the operators applied, for the report of a failing case
};

// JSON text: parses `sound`, applies one to three structural or textual operators (deleted
// keys, swapped types, huge and non-finite numbers, deep nesting, long names, duplicated
// entries, values moved elsewhere, byte flips, truncation), and prints it.
Mutant MutateJson(const std::string& sound, Rng& rng);
// Text of one statement a line (level and office descriptions): deleted, repeated and
// swapped lines, dropped and swapped words, numbers the reader may not hold, long words,
// odd options, byte flips, truncation.
Mutant MutateLines(const std::string& sound, Rng& rng);
// Binary files: byte flips, truncation, extreme 16/32-bit fields, inserted, removed and
// repeated runs. `hotSpots` are offsets worth aiming at (table directories, headers).
Mutant MutateBinary(const std::string& sound, Rng& rng, const std::vector<size_t>& hotSpots = {});
// A file of some other shape than a regular file (directory, FIFO, links, sparse, missing).
Mutant MutateShape(Rng& rng, bool missingAllowed);

}  // namespace robustness
