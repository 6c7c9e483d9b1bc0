/*
 * Serves pictures by name, either from one shared atlas of built-in drawings or from PNG files.
 * The first use packs the atlas, which fixes where each picture goes. A sprite can therefore be
 * handed out with its final rectangle while its pixels are still blank, and Paint fills them in
 * later. Pixels exist twice, in the lasting atlas image and in the texture of the current run, and
 * painting updates both under one mutex.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/data/FileRead.h"
#include "engine/render/PngFile.h"
#include "engine/log/Log.h"
#include "engine/ui/SpriteArt.h"

namespace engine::ui {

namespace {

constexpr int ATLAS_WIDTH = 1024;
constexpr int PADDING = 2;  // transparent pixels between pictures, against filtering bleed

// The mutex guards the painted flags, the image and the live pointer; slot positions do not change
// once TheAtlas has built them.
struct Atlas {
  engine::Image image;
  struct Slot {
    Rect rect;       // what the sprite shows
    Vec4 border;
    int x = 0, y = 0;  // where the picture goes
    bool painted = false;
  };
  std::map<std::string, Slot> slots;
  std::weak_ptr<Texture> live;  // this run's texture of the atlas
  std::mutex mutex;
};

// Replaces pixels without blending or clipping, so the whole source must fit inside dst at x, y.
// At 4 bytes a pixel, position (2, 2) in a 1024-wide image starts at byte (2 * 1024 + 2) * 4 =
// 8200.
void Blit(engine::Image& dst, const engine::Image& src, int x, int y) {
  for (int row = 0; row < src.height; ++row) {
    std::copy_n(&src.rgba[static_cast<size_t>(row * src.width * 4)], src.width * 4,
                &dst.rgba[static_cast<size_t>(((y + row) * dst.width + x) * 4)]);
  }
}

// Places every built-in picture (a fixed, deterministic packing); pictures are painted the
// first time they are asked for.
Atlas& TheAtlas() {
  // The language runs a static initialiser once even if several threads arrive together, so the
  // packing needs no lock.
  static Atlas* const atlas = [] {
    auto* made = new Atlas();  // lives for the whole run
    Atlas& a = *made;
    const auto& designs = BuiltInSpriteDesigns();
    // Indices are sorted because the design list is const; the stable sort keeps equal heights in
    // list order.
    std::vector<size_t> order(designs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Tallest first onto shelves.
    std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) { return designs[l].height > designs[r].height; });
    int x = PADDING, y = PADDING, shelf = 0;
    for (size_t i : order) {
      const auto& d = designs[i];
      // A picture that would cross the right edge opens a new shelf below the tallest one so far.
      // At x = 924 a width of 100 needs 1026, so it wraps; after a 64-high shelf at y = 2 the next
      // starts at 68.
      if (x + d.width + PADDING > ATLAS_WIDTH) {
        x = PADDING;
        y += shelf + PADDING;
        shelf = 0;
      }
      Rect r{static_cast<float>(x), static_cast<float>(y), static_cast<float>(d.width), static_cast<float>(d.height)};
      if (d.name == "white") r = Rect{r.x + 1, r.y + 1, r.width - 2, r.height - 2};  // sample inside, never at the edge
      a.slots[d.name] = Atlas::Slot{r, d.border, x, y, false};
      x += d.width + PADDING;
      shelf = std::max(shelf, d.height);
    }
    // The height doubles until the last shelf and its padding fit: y = 130 with a shelf of 40
    // needs 172 and gets 256.
    int height = 64;
    while (height < y + shelf + PADDING) height *= 2;
    a.image.width = ATLAS_WIDTH;
    a.image.height = height;
    a.image.rgba.assign(static_cast<size_t>(ATLAS_WIDTH * height * 4), 0);
    return made;
  }();
  return *atlas;
}

// Paints a picture into the atlas (and into this run's texture) if not done yet. Caller
// holds the atlas mutex.
void EnsurePainted(Atlas& a, const std::string& name, Atlas::Slot& slot) {
  if (slot.painted) return;
  const engine::Image img = DrawBuiltInSprite(name);
  Blit(a.image, img, slot.x, slot.y);
  slot.painted = true;
  // The texture holds its own copy of the pixels, so a picture painted after its creation must be
  // written there too. The version bump marks that copy as changed.
  if (auto t = a.live.lock()) {
    Blit(t->image, img, slot.x, slot.y);
    ++t->version;
  }
}

// One texture per run of the engine: a renderer's handle must not outlive its context.
std::shared_ptr<Texture> AtlasTexture(Atlas& a) {
  // The weak pointer shares the texture while some sprite still holds it, without keeping it
  // alive. A replacement starts from the atlas image, so pictures already marked painted are in
  // it.
  if (auto t = a.live.lock()) return t;
  auto t = std::make_shared<Texture>();
  t->image = a.image;
  t->linearFilter = true;
  a.live = t;
  return t;
}

// Keeps names to relative paths below images/. "icons/gold" passes, while "gold.png" fails because
// a dot is not in the allowed set.
bool IsSafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '/';
  });
}

std::shared_ptr<Sprite> LoadPng(const std::string& name, std::string& error) {
  const std::string path = Application::contentPath() + "/images/" + name + ".png";
  std::string bytes;
  engine::Image image;
  switch (ReadWholeFile(path, CONTENT_FILE_LIMIT, bytes, error)) {
    case ReadStatus::Missing:
      error = "no built-in picture '" + ShortName(name) + "' and no file images/" + ShortName(name) + ".png";
      return nullptr;
    case ReadStatus::Refused: error = "images/" + ShortName(name) + ".png: " + error; return nullptr;
    case ReadStatus::Ok: break;
  }
  // The decoder's own message is kept and prefixed with the file it concerns.
  if (!DecodePng(bytes, image, error)) {
    error = "images/" + name + ".png: " + error;
    return nullptr;
  }
  const int w = image.width, h = image.height;
  auto texture = std::make_shared<Texture>();
  texture->image = std::move(image);
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->rect = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
  return sprite;
}

// Registration happens during static initialisation and stores just the loader; the atlas is not
// built until a sprite is asked for.
[[maybe_unused]] const bool g_registered = [] {
  AssetDatabase::RegisterScheme(SpriteLibrary::SCHEME, SpriteLibrary::Load);
  return true;
}();

}  // namespace

// Expects the path to start with the scheme, which is cut off by length unchecked: "sprite:coin"
// loses 7 characters and becomes "coin".
std::shared_ptr<AssetBase> SpriteLibrary::Load(const std::string& path, std::string& error) {
  const std::string name = path.substr(std::string(SCHEME).size());
  if (!IsSafeName(name)) {
    error = "'" + name + "' is not a valid picture name (letters, digits, '_', '-' and '/' only)";
    return nullptr;
  }
  Atlas& atlas = TheAtlas();
  std::lock_guard lock(atlas.mutex);
  // Built-in names are looked up first, so a PNG of the same name is not reached.
  if (auto it = atlas.slots.find(name); it != atlas.slots.end()) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = AtlasTexture(atlas);
    sprite->rect = it->second.rect;
    sprite->border = it->second.border;
    // Painted when first drawn: its place in the atlas is fixed already.
    sprite->painter = &Paint;
    sprite->paintName = name;
    return sprite;
  }
  return LoadPng(name, error);
}

// Takes the mutex itself, so it must not be called with it held. Repeat calls return early on the
// painted flag, and names outside the atlas are ignored.
void SpriteLibrary::Paint(const std::string& name) {
  Atlas& atlas = TheAtlas();
  std::lock_guard lock(atlas.mutex);
  if (auto it = atlas.slots.find(name); it != atlas.slots.end()) EnsurePainted(atlas, name, it->second);
}

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& name) {
  return AssetDatabase::Load<Sprite>(std::string(SCHEME) + name);
}

// A weak pointer, because a static strong one would keep the atlas texture alive beyond the run
// that made it. Once it expires, or if loading failed, the next call loads again.
std::shared_ptr<Sprite> SpriteLibrary::White() {
  static std::weak_ptr<Sprite> cached;
  if (auto s = cached.lock()) return s;
  auto s = Get("white");
  cached = s;
  return s;
}

std::vector<std::string> SpriteLibrary::builtInNames() {
  std::vector<std::string> names;
  for (const auto& d : BuiltInSpriteDesigns()) names.push_back(d.name);
  return names;
}

const engine::Image& SpriteLibrary::AtlasImage() {
  Atlas& atlas = TheAtlas();
  std::lock_guard lock(atlas.mutex);
  // Pictures nobody has drawn yet are still blank, so all are painted before the image is
  // returned.
  for (auto& [name, slot] : atlas.slots) EnsurePainted(atlas, name, slot);
  return atlas.image;
}

}  // namespace engine::ui
