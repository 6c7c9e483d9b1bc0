// Draws the weapons' store icons from their procedural shapes (settings/WeaponsConfig.json):
// one foreground image per weapon and the two backgrounds, as PNG files under the content
// folder at the paths the table names.
//   plimsett-weapon-icons [--content-dir DIR]

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/data/Asset.h"
#include "engine/log/Log.h"
#include "game/player/WeaponsConfig.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr int SIZE = 256;  // pixels, square icons

// Colours are held as floats multiplied by their alpha, starting fully transparent. Each Fill
// paints over the earlier ones, so the order of calls is the stacking order.
struct Canvas {
  std::vector<float> rgba = std::vector<float>(SIZE * SIZE * 4, 0.0f);
  // Paints `color` where the signed distance (pixels, negative inside) is below zero, with a
  // one-pixel soft edge.
  void Fill(const std::function<float(Vec2)>& sdf, const std::function<Color(Vec2)>& color) {
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        const Vec2 p(x + 0.5f, y + 0.5f);
        const float d = sdf(p);
        // Coverage falls from 1 to 0 across one pixel: a distance of -0.5 gives 1, 0 gives 0.5,
        // and 0.5 gives 0.
        const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (a <= 0.0f) continue;
        const Color c = color(p);
        float* px = &rgba[(y * SIZE + x) * 4];
        // Source-over blending. A half-covered opaque pixel over a shadow of alpha 0.35 ends at
        // 0.5 + 0.35 * 0.5 = 0.675.
        const float ca = a * c.a;
        px[0] = c.r * ca + px[0] * (1 - ca);
        px[1] = c.g * ca + px[1] * (1 - ca);
        px[2] = c.b * ca + px[2] * (1 - ca);
        px[3] = ca + px[3] * (1 - ca);
      }
  }
  bool Save(const std::filesystem::path& path) const {
    std::vector<unsigned char> out(rgba.size());
    for (size_t i = 0; i < rgba.size(); i += 4) {
      // PNG stores colours not multiplied by alpha, so they are divided back; a fully transparent
      // pixel is written as black to avoid dividing by zero.
      const float a = rgba[i + 3];
      for (int k = 0; k < 3; ++k)  // stored colours are premultiplied
        out[i + k] = static_cast<unsigned char>(std::clamp(a > 0 ? rgba[i + k] / a : 0.0f, 0.0f, 1.0f) * 255 + 0.5f);
      out[i + 3] = static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
    }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), SIZE, SIZE, 4, out.data(), SIZE * 4) != 0;
  }
};

// Distance to a line with round ends. The nearest point is found by projecting p on the line and
// clamping to its ends: with a (0,0), b (10,0) and r 2, the point (13,4) is 5 from b, so the
// result is 3. The ends must differ, or the projection divides by zero.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
// Segment whose radius grows from ra at a to rb at b.
float Tapered(Vec2 p, Vec2 a, Vec2 b, float ra, float rb) {
  // The radius is taken at the projected point: halfway from 10 to 2 it is 6. With unequal radii
  // the distance is close rather than exact.
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - (ra + (rb - ra) * h);
}
// Turns the point back by the box's angle, then measures along the box's own axes. For half sizes
// 10 and 5, the offset (13,9) gives 5 outside, and the centre gives -5.
float Box(Vec2 p, Vec2 centre, Vec2 half, float angle) {
  const float c = std::cos(-angle), s = std::sin(-angle);
  Vec2 q = p - centre;
  q = Vec2(c * q.x - s * q.y, s * q.x + c * q.y);
  const Vec2 d = glm::abs(q) - half;
  return glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
// An approximate distance, exact only along the shorter radius. For radii 20 and 10, a point 40
// out on the long axis reads 10 instead of 20, so a 4-pixel outline becomes 8 pixels wide at that
// end.
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii, float angle) {
  const float c = std::cos(-angle), s = std::sin(-angle);
  Vec2 q = p - centre;
  q = Vec2(c * q.x - s * q.y, s * q.x + c * q.y);
  const float k = glm::length(q / radii);
  return (k - 1.0f) * std::min(radii.x, radii.y);
}

Color Shade(const Color& c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }

// Describes the weapon as distance functions for head, detail and handle, then paints them in
// layers. Taking min of two distances joins shapes, max keeps their overlap, and max with a
// negated distance cuts one out. The shape's total length must be above zero, since the scale
// divides by it.
void DrawWeapon(Canvas& canvas, const game::WeaponShape& shape) {
  // The weapon lies on the diagonal, grip at the bottom-left, scaled to fill the icon.
  const float span = SIZE * 1.02f;
  const float scale = span / shape.totalLength();
  const Vec2 dir = glm::normalize(Vec2(1, -1));  // image rows grow downwards
  // Across the weapon, towards the bottom-right of the image. Heads that sit to one side, such as
  // the axe and the golf club, are moved along it.
  const Vec2 normal(-dir.y, dir.x);
  // The span is about 261 pixels, which puts the grip near (36, 220) and the tip near (220, 36).
  const Vec2 grip = Vec2(SIZE * 0.5f, SIZE * 0.5f) - dir * (span * 0.5f);
  const Vec2 joint = grip + dir * (shape.handleLength * scale);
  const Vec2 tip = grip + dir * (span);
  const float angle = std::atan2(dir.y, dir.x);
  // The lower limits keep thin parts visible at icon size. The head sizes are halved because the
  // shape functions take radii and half sizes.
  const float hr = std::max(3.0f, shape.handleRadius * scale);
  const float w = std::max(4.0f, shape.headWidth * scale * 0.5f);
  const float t = std::max(3.0f, shape.headThickness * scale * 0.5f);

  // Stays empty until the switch sets it, and calling an empty std::function throws, so each new
  // head kind needs a case that assigns it. The default detail is so far away that it never
  // changes a min.
  std::function<float(Vec2)> head;
  // Parts in the handle's colour drawn over the head (sticks, keys, beaks); none by default.
  std::function<float(Vec2)> detail = [](Vec2) { return 1e9f; };
  switch (shape.head) {
    case game::WeaponHead::Blade:
      // The blade narrows to a quarter of its width; the box at the joint, thin along the weapon
      // and wide across it, forms the guard.
      head = [=](Vec2 p) {
        return std::min(Tapered(p, joint, tip - dir * w, w, w * 0.25f), Box(p, joint, Vec2(t, w * 2.0f), angle));
      };
      break;
    // Stopping w short of the tip lets the round end, of radius w, land exactly on it.
    case game::WeaponHead::Bat: head = [=](Vec2 p) { return Tapered(p, joint, tip - dir * w, hr, w); }; break;
    case game::WeaponHead::Hammer:
      head = [=](Vec2 p) {
        // Here the head's width runs along the weapon and its length across it.
        return std::min(Segment(p, joint, tip, hr), Box(p, tip - dir * w, Vec2(w, shape.headLength * scale * 0.5f), angle));
      };
      break;
    case game::WeaponHead::Axe:
      head = [=](Vec2 p) {
        const Vec2 c = tip - dir * (w * 1.2f) + normal * w;
        return std::min(Segment(p, joint, tip, hr), Ellipse(p, c, Vec2(w * 1.1f, w * 1.4f), angle));
      };
      break;
    case game::WeaponHead::Pipe: head = [=](Vec2 p) { return Segment(p, joint, tip - dir * w, w); }; break;
    case game::WeaponHead::Fish:
      head = [=](Vec2 p) {
        // Held by the head; the tail fin spreads at the far end.
        const float len = glm::length(tip - joint);
        // Centre and half length are both 0.42 of the head's length, so the body covers its first
        // 84 percent and leaves the rest to the tail.
        const Vec2 body = joint + dir * (len * 0.42f);
        const float tail = Tapered(p, tip - dir * (w * 1.4f), tip - dir * (w * 0.3f), w * 0.25f, w * 0.9f);
        return std::min(Ellipse(p, body, Vec2(len * 0.42f, w), angle), tail);
      };
      break;
    case game::WeaponHead::Noodle:
      head = [=](Vec2 p) {
        // A gentle wave along the rod.
        const float along = glm::dot(p - joint, dir);
        // Moving the point before measuring bends the straight rod. The wave repeats about every
        // 105 pixels, whatever the weapon's scale.
        const Vec2 q = p - normal * (std::sin(along * 0.06f) * w * 0.8f);
        return Segment(q, joint, tip - dir * w, w);
      };
      break;
    case game::WeaponHead::Loaf: head = [=](Vec2 p) { return Segment(p, joint + dir * w, tip - dir * w, w); }; break;
    case game::WeaponHead::Umbrella: {
      const float len = glm::length(tip - joint);
      detail = [=](Vec2 p) { return Segment(p, joint, tip, hr * 0.5f); };
      head = [=](Vec2 p) {
        // The folded canopy with its seams bulging a little, and the ferrule.
        const Vec2 base = joint + dir * (len * 0.12f), top = joint + dir * (len * 0.94f);
        const float along = glm::dot(p - base, dir);
        // Half a sine wave over the canopy, so the bulge is zero at both ends and greatest, 0.18
        // w, in the middle.
        const float bulge = std::sin(std::clamp(along / (len * 0.82f), 0.0f, 1.0f) * 3.14159f) * w * 0.18f;
        return std::min(Tapered(p, base, top, w + bulge, 2.0f), Segment(p, top, tip, hr * 0.7f));
      };
      break;
    }
    case game::WeaponHead::Keyboard: {
      const float len = glm::length(tip - joint);
      const Vec2 centre = (joint + tip) * 0.5f;
      // Subtracting 4 grows the box by 4 pixels and rounds its corners by the same amount.
      head = [=](Vec2 p) { return Box(p, centre, Vec2(len * 0.5f, w), angle) - 4.0f; };
      detail = [=](Vec2 p) {
        // Rows of keys: a grid of small squares inside the slab.
        const float c = std::cos(-angle), sn = std::sin(-angle);
        Vec2 q = p - centre;
        q = Vec2(c * q.x - sn * q.y, sn * q.x + c * q.y);
        const float cell = w * 0.62f;
        // Near the edge the answer is "far away", so keys that would be cut by the slab's border
        // are left out.
        if (std::fabs(q.x) > len * 0.5f - cell * 0.4f || std::fabs(q.y) > w - cell * 0.35f) return 1e3f;
        // Folds all cells onto one, so a single box draws the whole grid. fabs comes first because
        // fmod keeps the sign. The half-cell shift centres a row of keys on the middle line, while
        // across x the middle is a gap.
        const Vec2 local(std::fmod(std::fabs(q.x), cell) - cell * 0.5f, std::fmod(std::fabs(q.y) + cell * 0.5f, cell) - cell * 0.5f);
        return Box(local, Vec2(0), Vec2(cell * 0.3f), 0.0f) - 1.5f;
      };
      break;
    }
    case game::WeaponHead::Plunger:
      detail = [=](Vec2 p) { return Segment(p, joint, tip - dir * (w * 0.8f), hr); };
      head = [=](Vec2 p) {
        const Vec2 c = tip - dir * (w * 0.75f);
        return std::max(Ellipse(p, c, Vec2(w * 0.75f, w * 1.25f), angle), -glm::dot(p - c, dir) - w * 0.15f);
      };
      break;
    case game::WeaponHead::Swatter:
      detail = [=](Vec2 p) { return Segment(p, joint, tip - dir * (w * 1.6f), hr * 0.6f); };
      head = [=](Vec2 p) {
        const Vec2 c = tip - dir * (w * 0.95f);
        const float square = Box(p, c, Vec2(w * 0.95f, w * 0.85f), angle) - 3.0f;
        // Holes in the mesh: a lattice cut out of the square.
        const Vec2 q = p - c;
        // Square holes 6 pixels wide, repeating every 14 pixels along the image's axes rather than
        // the head's.
        const float holes = Box(Vec2(std::fmod(std::fabs(q.x), 14.0f) - 7.0f, std::fmod(std::fabs(q.y), 14.0f) - 7.0f),
                                Vec2(0), Vec2(3.0f), 0.0f);
        // The inner max limits the holes to a smaller box, which leaves a solid rim; the outer one
        // subtracts them.
        return std::max(square, -std::max(holes, Box(p, c, Vec2(w * 0.7f, w * 0.6f), angle)));
      };
      break;
    case game::WeaponHead::Golf:
      head = [=](Vec2 p) {
        const Vec2 club = tip - dir * (w * 0.45f) + normal * (w * 0.6f);
        return std::min(Segment(p, joint, tip - dir * (w * 0.4f), hr * 0.6f),
                        Box(p, club, Vec2(w * 0.45f, w * 0.85f), angle) - w * 0.25f);
      };
      break;
    case game::WeaponHead::Paddle:
      detail = [=](Vec2 p) { return Segment(p, joint, tip - dir * (w * 1.5f), hr); };
      // A circle of radius 1.1 w whose centre is 1.1 w back from the tip, so its edge touches it.
      head = [=](Vec2 p) { return glm::length(p - (tip - dir * (w * 1.1f))) - w * 1.1f; };
      break;
    case game::WeaponHead::Tie: {
      // A narrow knot, a blade widening towards the end, a pointed end; diagonal stripes.
      const Vec2 end = tip - dir * (w * 1.1f);
      head = [=](Vec2 p) {
        // The second term cuts the widening part off flat at the end point, where the pointed
        // piece takes over at the same width.
        const float body = std::max(Tapered(p, joint + dir * (w * 0.6f), end, w * 0.35f, w), glm::dot(p - end, dir));
        const Vec2 q = p - end;
        // The half width shrinks from w at the end point to zero 1.1 w further on, which is the
        // tip. The factor brings the result roughly back to pixels.
        const float point = std::max((std::fabs(glm::dot(q, normal)) / w + glm::dot(q, dir) / (w * 1.1f) - 1.0f) * w * 0.6f,
                                     -glm::dot(q, dir));
        return std::min(body, point);
      };
      // This copies the head function, so the head must be assigned first; a copy taken earlier
      // would be empty.
      detail = [=](Vec2 p) {
        const float knot = Ellipse(p, joint + dir * (w * 0.45f), Vec2(w * 0.5f, w * 0.42f), angle);
        // The product reduces to the pixel's x, so the stripes stand upright in the image and
        // slant across the tie: 8 pixels wide, one every 26.
        const float band = std::fabs(std::fmod(std::fabs(glm::dot(p, dir + normal)) * 0.7071f, 26.0f) - 13.0f) - 4.0f;
        // Adding 2 to the head's distance keeps the stripes 2 pixels inside its edge.
        return std::min(knot, std::max(band, head(p) + 2.0f));
      };
      break;
    }
    case game::WeaponHead::Chicken: {
      const float len = glm::length(tip - joint);
      const Vec2 headAt = tip - dir * (w * 0.6f);
      head = [=](Vec2 p) {
        const float body = Ellipse(p, joint + dir * (len * 0.3f), Vec2(len * 0.32f, w), angle);
        const float neck = Segment(p, joint + dir * (len * 0.55f), headAt, w * 0.24f);
        const float headBall = glm::length(p - headAt) - w * 0.55f;
        // The comb sits on the opposite side from the normal, towards the top-left of the image.
        const float comb = Ellipse(p, headAt - normal * (w * 0.55f), Vec2(w * 0.3f, w * 0.22f), angle);
        return std::min(std::min(body, neck), std::min(headBall, comb));
      };
      detail = [=](Vec2 p) {
        // Beak and the legs' feet near the grip.
        const float beak = Tapered(p, headAt + dir * (w * 0.35f), tip + dir * (w * 0.35f), w * 0.28f, 1.0f);
        return beak;
      };
      break;
    }
  }
  // Runs one radius past the joint so that no gap opens between handle and head.
  auto handle = [=](Vec2 p) { return Segment(p, grip, joint + dir * hr, hr); };
  auto all = [=](Vec2 p) { return std::min(std::min(handle(p), head(p)), detail(p)); };
  const Color outline(0.08f, 0.08f, 0.12f, 1.0f);
  // Drop shadow, outline, then the two parts lit from the top-left.
  canvas.Fill([=](Vec2 p) { return all(p - Vec2(6, 8)) - 4.0f; }, [](Vec2) { return Color(0, 0, 0, 0.35f); });
  // Fills the whole silhouette; the parts painted next cover its inside and leave a 4-pixel rim.
  // They get no lines between them, because the outline follows their union.
  canvas.Fill([=](Vec2 p) { return all(p) - 4.0f; }, [=](Vec2) { return outline; });
  auto lit = [=](const Color& base) {
    // Brightness runs from 0.5 to 1.2 across the weapon, with 0.85 on its centre line.
    return [=](Vec2 p) { return Shade(base, 0.85f + 0.35f * std::clamp(glm::dot(p - joint, normal) / (w + hr), -1.0f, 1.0f)); };
  };
  canvas.Fill(head, lit(shape.headColor));
  canvas.Fill(detail, lit(shape.handleColor));
  canvas.Fill(handle, lit(shape.handleColor));
}

// A rounded tile: half size 110 grown by 16 reaches 126 of 128 pixels, leaving a 2-pixel margin.
// The second fill takes the absolute distance to the same edge, which turns the tile into a ring 3
// pixels to either side of it.
void DrawBackground(Canvas& canvas, const Color& top, const Color& bottom) {
  const Vec2 c(SIZE * 0.5f, SIZE * 0.5f);
  canvas.Fill([=](Vec2 p) { return Box(p, c, Vec2(SIZE * 0.5f - 18, SIZE * 0.5f - 18), 0.0f) - 16.0f; },
              [=](Vec2 p) { return Color::Lerp(top, bottom, p.y / SIZE); });
  canvas.Fill([=](Vec2 p) { return std::fabs(Box(p, c, Vec2(SIZE * 0.5f - 18, SIZE * 0.5f - 18), 0.0f) - 16.0f) - 3.0f; },
              [](Vec2) { return Color(1, 1, 1, 0.55f); });
}

}  // namespace

int main(int argc, char** argv) {
  engine::EngineConfig config;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--content-dir") == 0 && i + 1 < argc) {
      config.contentDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: plimsett-weapon-icons [--content-dir DIR]\n");
      return 2;
    }
  }
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::Engine engine(config);
  auto weapons = engine::AssetDatabase::Load<game::WeaponsConfig>(game::WeaponsConfig::ASSET_PATH);
  if (!weapons) return 1;
  const std::filesystem::path root = engine::Application::contentPath();
  int written = 0;
  bool ok = true;
  std::vector<std::string> backgrounds;
  for (const auto& w : weapons->weapons) {
    Canvas icon;
    DrawWeapon(icon, w.mesh);
    // Save stands before && so that an earlier failure doesn't skip later images; the exit code
    // still reports it.
    ok = icon.Save(root / w.frontSprite) && ok;
    ++written;
    // Weapons share backgrounds, so each path is drawn once. The first weapon that names it
    // decides its colours, so weapons sharing one should agree on isHard.
    if (std::find(backgrounds.begin(), backgrounds.end(), w.bgSprite) == backgrounds.end()) {
      backgrounds.push_back(w.bgSprite);
      Canvas bg;
      if (w.isHard) DrawBackground(bg, Color::FromHex(0x5d7fb8), Color::FromHex(0x2c3f66));
      else DrawBackground(bg, Color::FromHex(0xf0a35e), Color::FromHex(0xb8503a));
      ok = bg.Save(root / w.bgSprite) && ok;
      ++written;
    }
  }
  std::printf("weapon icons: %d images written under %s\n", written, (root / "images/weapons").string().c_str());
  return ok ? 0 : 1;
}
