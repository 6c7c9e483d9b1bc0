/*
 * Writes and reads RGBA8 images through stb, reporting failure as false plus an error text.
 * ReadPng loads the whole file and passes it to DecodePng, which checks signature, length and
 * header size in that order before decoding. The output image is assigned only after decoding
 * succeeds, so a failed read leaves it as it was.
 */
#include "engine/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fmt/format.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "engine/data/FileRead.h"

namespace engine {

bool WritePng(const Image& image, const std::string& path, std::string& error) {
  // stb reads width * height * 4 bytes, so a shorter buffer would be read past its end.
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    error = "no pixels to write";
    return false;
  }
  const std::filesystem::path p(path);
  if (p.has_parent_path()) {
    std::error_code ec;
    // With an error code this does not throw; a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(p.parent_path(), ec);
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  return true;
}

bool DecodePng(const std::string& bytes, Image& out, std::string& error) {
  static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Only the PNG decoder may see the bytes: stb would otherwise pick a decoder by content.
  if (bytes.size() < sizeof SIGNATURE || std::memcmp(bytes.data(), SIGNATURE, sizeof SIGNATURE) != 0) {
    error = "not a PNG file";
    return false;
  }
  // stb takes the length as an int.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "too large";
    return false;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    error = std::string("not a readable PNG: ") + (stbi_failure_reason() ? stbi_failure_reason() : "bad header");
    return false;
  }
  // Bounds the decoded RGBA buffer at 4096 * 4096 * 4 bytes, 64 MiB.
  if (w <= 0 || h <= 0 || w > MAX_PNG_SIDE || h > MAX_PNG_SIDE) {
    error = fmt::format("{} x {} pixels, over the limit of {} on a side", w, h, MAX_PNG_SIDE);
    return false;
  }
  // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count.
  unsigned char* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("not a readable PNG: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // The buffer belongs to stb and is released once copied.
  stbi_image_free(pixels);
  return true;
}

bool ReadPng(const std::string& path, Image& out, std::string& error) {
  std::string bytes;
  if (ReadWholeFile(path, CONTENT_FILE_LIMIT, bytes, error) != ReadStatus::Ok || !DecodePng(bytes, out, error)) {
    error = "cannot read image '" + path + "': " + error;
    return false;
  }
  return true;
}

}  // namespace engine
