// Writes the built-in UI pictures as PNG files for review: the whole atlas, or one file per
// picture into a directory.
//   plimsett-sprites --atlas atlas.png
//   plimsett-sprites --dir out/
//   plimsett-sprites --atlas atlas.png --background 4a6ea8   (over a colour, to see white pictures)
//   plimsett-sprites --app-icon icon.png                     (the game's icon, 512 pixels)

#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ui/SpriteArt.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/ui/AppIcon.h"

namespace {

// Expects four bytes per pixel with rows packed without gaps, hence the stride of width * 4.
bool WritePng(const std::string& path, const engine::Image& img) {
  return stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4) != 0;
}

int Usage() {
  std::fprintf(stderr, "usage: plimsett-sprites (--atlas FILE.png | --dir DIRECTORY | --app-icon FILE.png) [--background RRGGBB]\n");
  return 2;
}

// Blends a copy of the picture over a solid colour and makes it opaque. Alpha 0 gives the
// background, 255 the picture's own colour. White at alpha 128 over a channel of 74 gives (255 *
// 128 + 74 * 127) / 255 = 164, the fraction being dropped.
engine::Image OverBackground(const engine::Image& src, unsigned rgb) {
  engine::Image out = src;
  const int bg[3] = {static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff), static_cast<int>(rgb & 0xff)};
  for (size_t i = 0; i < out.rgba.size(); i += 4) {
    // Read before the alpha byte is overwritten with 255 below, since all three channels need the
    // original value.
    const int a = out.rgba[i + 3];
    for (int k = 0; k < 3; ++k) out.rgba[i + k] = static_cast<uint8_t>((out.rgba[i + k] * a + bg[k] * (255 - a)) / 255);
    out.rgba[i + 3] = 255;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Either a mode and its target, or those two followed by --background and a colour; the order is
  // fixed.
  if (argc != 3 && argc != 5) return Usage();
  const std::string mode = argv[1], target = argv[2];
  bool hasBackground = false;
  unsigned background = 0;
  if (argc == 5) {
    if (std::string(argv[3]) != "--background") return Usage();
    char* end = nullptr;
    background = static_cast<unsigned>(std::strtoul(argv[4], &end, 16));
    // The end pointer catches text that stops being hexadecimal part way, such as "4a6eg8", and
    // the length check catches short forms such as "fff".
    if (!end || *end || std::string(argv[4]).size() != 6) return Usage();
    hasBackground = true;
  }
  auto prepare = [&](const engine::Image& img) { return hasBackground ? OverBackground(img, background) : img; };
  if (mode == "--atlas") {
    if (!WritePng(target, prepare(engine::ui::SpriteLibrary::AtlasImage()))) {
      std::fprintf(stderr, "plimsett-sprites: cannot write %s\n", target.c_str());
      return 1;
    }
    return 0;
  }
  if (mode == "--app-icon") {
    if (!WritePng(target, prepare(game::MakeAppIcon(512)))) {
      std::fprintf(stderr, "plimsett-sprites: cannot write %s\n", target.c_str());
      return 1;
    }
    return 0;
  }
  if (mode == "--dir") {
    std::error_code ec;
    // An error here is left to the first WritePng, which fails when the directory is not there.
    std::filesystem::create_directories(target, ec);
    for (const auto& d : engine::ui::BuiltInSpriteDesigns()) {
      const std::string path = target + "/" + d.name + ".png";
      // The first picture that cannot be written ends the run; those already written stay in the
      // directory.
      if (!WritePng(path, prepare(engine::ui::DrawBuiltInSprite(d.name)))) {
        std::fprintf(stderr, "plimsett-sprites: cannot write %s\n", path.c_str());
        return 1;
      }
    }
    return 0;
  }
  // Reached when the first argument is none of the three modes.
  return Usage();
}
