#pragma once
// Names used by more than one entry of a list, found in one pass: a file that repeats a
// name ten thousand times gets one report for it, not one for every pair.

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct DuplicateName {
  std::string name;
  size_t secondIndex;  // where it is declared the second time
  size_t count;        // how many entries use it
};

// In the order of their second declaration.
inline std::vector<DuplicateName> FindDuplicateNames(const std::vector<std::string>& names) {
  std::unordered_map<std::string, size_t> slot;  // name -> index into `found`, or npos while seen once
  std::vector<DuplicateName> found;
  for (size_t i = 0; i < names.size(); ++i) {
    auto [it, first] = slot.emplace(names[i], std::string::npos);
    if (first) continue;
    if (it->second == std::string::npos) {
      it->second = found.size();
      found.push_back({names[i], i, 1});
    }
    ++found[it->second].count;
  }
  return found;
}

// "twice", "3 times": how often a duplicate name is used, for messages.
inline std::string TimesText(size_t count) { return count == 2 ? "twice" : std::to_string(count) + " times"; }

}  // namespace engine
