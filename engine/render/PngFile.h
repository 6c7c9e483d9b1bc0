#pragma once
// PNG files to and from Image (stb, RGBA8, rows from the top).

#include <string>

#include "engine/render/Image.h"

namespace engine {

bool WritePng(const Image& image, const std::string& path, std::string& error);
bool ReadPng(const std::string& path, Image& out, std::string& error);

}  // namespace engine
