#pragma once
// File helpers of the content generators: bounded whole-file reads and replacing a file in
// one step.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tools {

// Descriptions and scenes are small: anything larger, or not a regular file (a directory,
// a FIFO that would block, a device), is not read.
inline constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{16} << 20;

inline bool ReadFile(const std::filesystem::path& p, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec) || std::filesystem::file_size(p, ec) > MAX_FILE_BYTES || ec) return false;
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
