#pragma once
// File helpers of the content generators: whole-file reads and replacing a file in one step.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tools {

inline bool ReadFile(const std::filesystem::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Written beside the target and renamed over it: a reader sees the old or the new file.
inline bool WriteFileAtomically(const std::filesystem::path& p, const std::string& text) {
  const std::filesystem::path tmp = p.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, p, ec);
  return !ec;
}

}  // namespace tools
