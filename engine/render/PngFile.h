#pragma once
// PNG files to and from Image (stb, RGBA8, rows from the top).

#include <string>

#include "engine/render/Image.h"

namespace engine {

// Largest picture read: a texture side every phone's GPU takes.
inline constexpr int MAX_PNG_SIDE = 4096;  // pixels

bool WritePng(const Image& image, const std::string& path, std::string& error);
// Reads a PNG file through the bounded file reader; `error` names the file.
bool ReadPng(const std::string& path, Image& out, std::string& error);
// Decodes PNG bytes: only a PNG signature reaches the decoder, and the size in the header is
// checked before any pixel is decoded.
bool DecodePng(const std::string& bytes, Image& out, std::string& error);

}  // namespace engine
