/*
 * Draws the built-in interface pictures in code. Each drawing function lays fills over one
 * another, later ones on top, and describes every shape by a distance that is negative inside;
 * coordinates are units with y upwards, scaled to pixels by the table in Entries.
 * BuiltInSpriteDesigns gives out names, sizes and borders without drawing, while DrawBuiltInSprite
 * finds an entry by name, runs its function on a fresh painter and returns the finished image.
 * Most pictures go through Icon, which adds shadow, outline, gradient and gloss in that order.
 */
#include "engine/ui/SpriteArt.h"

#include <functional>
#include <map>

#include "engine/ui/SpritePainter.h"

namespace engine::ui {

namespace {

using sdf::Box;
using sdf::Circle;
using sdf::Segment;

Color Hex(unsigned rgb, float a = 1.0f) { return Color::FromHex(rgb, a); }
Color Darken(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }
Color Lighten(const Color& c, float f) { return Color(c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a); }

const Color SHADOW{0.05f, 0.07f, 0.16f, 0.26f};
const Color INK = Color::FromHex(0x2E3A55);  // outline of white pictures
// At 64 pixels per unit this is 4.8 pixels.
constexpr float OUTLINE = 0.075f;           // units

// The pictures fill this in by position, so a field inserted or moved here silently changes their
// meaning; new fields belong at the end.
struct IconStyle {
  Color outline;
  float outlineWidth = OUTLINE;
  bool shadow = true;
  bool highlight = true;
  float lightTop = 0.9f, lightBottom = -0.9f;  // extent of the fill gradient, units
};

IconStyle StyleFor(const Color& base) { return IconStyle{Darken(base, 0.6f)}; }

// The house style: soft drop shadow, outline, fill with a soft top light, and a gloss.
template <class Painter, class Shape>
void Icon(Painter& p, Shape shape, const Color& base, const IconStyle& style) {
  // The shape is sampled 0.07 higher, which draws it 0.07 lower. It is grown by the outline's
  // width because the shadow belongs to the outlined picture, not to the bare fill.
  if (style.shadow) {
    p.FillColor([&](Vec2 q) { return shape(q + Vec2(0, 0.07f)) - style.outlineWidth; }, SHADOW, 4.0f);
  }
  // Fills the whole grown shape, not just a rim; the gradient fill painted next covers all but the
  // outline.
  if (style.outlineWidth > 0) p.FillColor([&](Vec2 q) { return shape(q) - style.outlineWidth; }, style.outline);
  p.Fill(shape, VerticalGradient{Lighten(base, 0.3f), base, style.lightTop, style.lightBottom});
  if (style.highlight) {
    const float top = style.lightTop;
    p.FillColor(
        [&](Vec2 q) {
          // Adding to a distance shrinks the shape, so the gloss keeps clear of the edge. The
          // ellipse sits near the top of the light: for top = 0.9 it is centred at 0.65 and
          // reaches down to about 0.23. The floor of 0.2 keeps a visible gloss on low parts, such
          // as the lock's body with top = 0.1.
          return sdf::Intersect(shape(q) + style.outlineWidth * 0.8f,
                                sdf::Ellipse(q, {0, top * 0.72f}, {1.6f, std::max(0.2f, top * 0.46f)}));
        },
        Color(1, 1, 1, 0.26f));
  }
}
template <class Painter, class Shape>
void Icon(Painter& p, Shape shape, const Color& base) {
  Icon(p, shape, base, StyleFor(base));
}

// ---- pictures --------------------------------------------------------------------------

void White(SpritePainter& p) { p.FillColor([](Vec2) { return -1.0f; }, Color::White()); }

// Stops short of 1 so that the edge has room to soften inside the picture: 0.04 units are about
// 2.5 pixels here.
void CircleSprite(SpritePainter& p) { p.FillColor([](Vec2 q) { return Circle(q, {0, 0}, 0.96f); }, Color::White()); }

void Dot(SpritePainter& p) {
  // The white disc leaves 0.16 units of this grey one uncovered, a rim of about 5 pixels at 32
  // pixels per unit.
  p.FillColor([](Vec2 q) { return Circle(q, {0, 0}, 0.92f); }, Color(0.72f, 0.75f, 0.8f));
  p.FillColor([](Vec2 q) { return Circle(q, {0, 0}, 0.76f); }, Color::White());
}

void Glow(SpritePainter& p) {
  p.Fill([](Vec2 q) { return Circle(q, {0, 0}, 1.0f); },
         [](Vec2 q) {
           // Squared, the alpha drops quickly and then tails off: 1 at the centre, 0.25 halfway, 0
           // at the circle's edge, where no outline shows.
           const float t = std::clamp(1.0f - glm::length(q), 0.0f, 1.0f);
           return Color(1, 1, 1, t * t);
         });
}

void Rays(SpritePainter& p) {
  constexpr int RAYS = 12;
  p.Fill(
      [](Vec2 q) {
        const float a = std::atan2(q.y, q.x);
        const float sector = glm::two_pi<float>() / RAYS;
        // atan2 can return a negative angle and fmod keeps its sign; adding two full turns makes
        // the argument positive without changing the direction.
        float rel = std::fmod(a + glm::pi<float>() * 4.0f, sector) / sector;  // [0, 1)
        // A ray takes the middle half of its 30 degree sector, so rays and gaps are both 15
        // degrees wide.
        const float wedge = std::abs(rel - 0.5f) - 0.25f;                  // negative inside a ray
        const float r = glm::length(q);
        // The wedge is a fraction of a sector; multiplying by r * sector turns it into a length
        // across the ray, so that its edges are about equally soft near the centre and far out.
        // The second term ends the rays at 0.98.
        return sdf::Intersect(wedge * r * sector * 0.9f, r - 0.98f);
      },
      [](Vec2 q) {
        const float t = std::clamp(1.0f - glm::length(q), 0.0f, 1.0f);
        return Color(1, 1, 1, 0.85f * t);
      });
}

void RoundRect(SpritePainter& p) {
  // The corner's curve ends 0.04 + 0.68 units from the picture's edge, about 34.6 pixels, just
  // inside the border of 36 given in Entries. A larger radius needs a larger border, or slicing
  // would stretch the curve.
  p.FillColor([](Vec2 q) { return Box(q, {0, 0}, {0.96f, 0.96f}, 0.68f); }, Color::White());
}

void Pill(SpritePainter& p) {
  // The corner radius equals half the height, which makes both ends half circles.
  p.FillColor([](Vec2 q) { return Box(q, {0, 0}, {1.94f, 0.94f}, 0.94f); }, Color::White());
}

void Button(SpritePainter& p) {
  // 128 px square at 64 px per unit. Body on top of a darker lip; tinted by the image colour.
  auto lip = [](Vec2 q) { return Box(q, {0, -0.1f}, {0.9f, 0.8f}, 0.56f); };
  // The body sits 0.15 units above the lip, so a strip of the lip almost 10 pixels high shows
  // below it.
  auto body = [](Vec2 q) { return Box(q, {0, 0.05f}, {0.9f, 0.8f}, 0.56f); };
  auto all = [&](Vec2 q) { return sdf::Union(lip(q), body(q)); };
  // Shadow and outline use the union, so no line runs between lip and body. These lambdas hold
  // references to locals, so a painter has to evaluate shapes before the drawing function returns
  // and cannot put that off until Finish.
  p.FillColor([&](Vec2 q) { return all(q + Vec2(0, 0.04f)) - 0.05f; }, SHADOW, 3.0f);
  p.FillColor([&](Vec2 q) { return all(q) - 0.045f; }, Color(0.42f, 0.42f, 0.44f));
  p.FillColor(lip, Color(0.66f, 0.66f, 0.68f));
  p.Fill(body, VerticalGradient{Color(1, 1, 1), Color(0.87f, 0.87f, 0.88f), 0.85f, -0.75f});
  // The second term is negative above y = 0.12; intersected with the shrunken body it leaves a
  // gloss on the upper part only.
  p.FillColor([&](Vec2 q) { return sdf::Intersect(body(q) + 0.09f, -(q.y - 0.12f)); }, Color(1, 1, 1, 0.3f));
}

void Panel(SpritePainter& p) {
  auto body = [](Vec2 q) { return Box(q, {0, 0}, {0.9f, 0.9f}, 0.6f); };
  p.FillColor([&](Vec2 q) { return body(q + Vec2(0, 0.05f)) - 0.04f; }, SHADOW, 4.0f);
  p.FillColor([&](Vec2 q) { return body(q) - 0.05f; }, Color(0.7f, 0.72f, 0.76f));
  p.Fill(body, VerticalGradient{Color(1, 1, 1), Color(0.95f, 0.95f, 0.96f), 0.9f, -0.9f});
}

void Frame(SpritePainter& p) {
  auto outer = [](Vec2 q) { return Box(q, {0, 0}, {0.92f, 0.92f}, 0.34f); };
  auto inner = [](Vec2 q) { return Box(q, {0, 0}, {0.74f, 0.74f}, 0.2f); };
  // Growing the outer box and shrinking the hole gives the ring a darker line on both its rims.
  // The middle stays unpainted.
  p.FillColor([&](Vec2 q) { return sdf::Subtract(outer(q) - 0.03f, inner(q) + 0.03f); }, Color(0.72f, 0.74f, 0.78f));
  p.Fill([&](Vec2 q) { return sdf::Subtract(outer(q), inner(q)); },
         VerticalGradient{Color(1, 1, 1), Color(0.9f, 0.9f, 0.92f), 0.9f, -0.9f});
}

void Slot(SpritePainter& p) {
  auto body = [](Vec2 q) { return Box(q, {0, 0}, {0.9f, 0.9f}, 0.34f); };
  p.FillColor([&](Vec2 q) { return body(q) - 0.04f; }, Color(0.7f, 0.72f, 0.76f));
  // Darker at the top than at the bottom, the reverse of Panel, so the light seems to fall into
  // the cell.
  p.Fill(body, VerticalGradient{Color(0.9f, 0.91f, 0.93f), Color(1, 1, 1), 0.9f, -0.9f});
  // Inner shade along the top edge: the cell looks sunk in.
  p.FillColor([&](Vec2 q) { return sdf::Subtract(body(q), Box(q, {0, -0.08f}, {0.9f, 0.86f}, 0.34f)); },
              Color(0.55f, 0.58f, 0.64f, 0.35f));
}

void Coin(SpritePainter& p) {
  const Color gold = Hex(0xFFC21F);
  auto disc = [](Vec2 q) { return Circle(q, {0, 0}, 0.8f); };
  Icon(p, disc, gold, IconStyle{Hex(0xB86E08)});
  p.FillColor([](Vec2 q) { return sdf::Ring(q, {0, 0}, 0.6f, 0.07f); }, Hex(0xE3940B));
  const auto star = sdf::StarPoints({0, -0.02f}, 0.38f, 0.17f, 5);
  // The same star is painted twice, grown by 0.075 and then by 0.025, which leaves a dark rim 0.05
  // wide. Growing also rounds the points.
  p.FillColor([&](Vec2 q) { return sdf::Polygon(q, star) - 0.075f; }, Hex(0xD88A08));
  p.FillColor([&](Vec2 q) { return sdf::Polygon(q, star) - 0.025f; }, Hex(0xFFE27A));
  // Angles run counter-clockwise from the right, so 105 to 165 degrees puts the glint at the upper
  // left.
  p.FillColor([](Vec2 q) { return sdf::Arc(q, {0, 0}, 0.68f, 105, 165, 0.08f); }, Color(1, 1, 1, 0.7f));
}

float DollarSign(Vec2 q, float r, float thickness) {
  // The upper arc runs from the upper right over the top and left down to the origin; the lower
  // one leaves the origin to the right and ends at the lower left. Meeting there, they form an S
  // that spans 2 * r each way, and the bar sticks out by 0.6 * r at both ends.
  const float upper = sdf::Arc(q, {0, r}, r, 30, 270, thickness);
  const float lower = sdf::Arc(q, {0, -r}, r, -150, 90, thickness);
  const float bar = Segment(q, {0, -2.6f * r}, {0, 2.6f * r}, thickness * 0.38f);
  return sdf::Union(sdf::Union(upper, lower), bar);
}

void Bucks(SpritePainter& p) {
  const Color green = Hex(0x4FC668);
  auto note = [](Vec2 q) { return Box(q, {0, 0}, {1.38f, 0.78f}, 0.14f); };
  // The light runs between 0.78 and -0.78, the note's own top and bottom; with the default range
  // the gradient would not reach its end colours.
  Icon(p, note, green, IconStyle{Hex(0x23733A), OUTLINE, true, true, 0.78f, -0.78f});
  p.FillColor([](Vec2 q) { return std::abs(Box(q, {0, 0}, {1.14f, 0.56f}, 0.08f)) - 0.028f; }, Hex(0xA6F0B0));
  p.FillColor([](Vec2 q) { return Circle(q, {0, 0}, 0.44f); }, Hex(0x2F9C4A));
  p.FillColor([](Vec2 q) { return Circle(q, {0, 0}, 0.38f); }, Hex(0x3DB158));
  p.FillColor([](Vec2 q) { return DollarSign(q, 0.11f, 0.075f); }, Hex(0xE4FFE8));
  for (float sx : {-1.0f, 1.0f})
    p.FillColor([&](Vec2 q) { return Circle(q, {sx * 0.86f, 0}, 0.1f); }, Hex(0x96E6A2));
}

void Star(SpritePainter& p, const Color& base, const Color& outline) {
  const auto pts = sdf::StarPoints({0, -0.04f}, 0.8f, 0.38f, 5);
  // Subtracting 0.06 grows the polygon and rounds its sharp points.
  auto star = [&](Vec2 q) { return sdf::Polygon(q, pts) - 0.06f; };
  Icon(p, star, base, IconStyle{outline});
}

// Arrow pointing right, turned by `degrees`.
void Arrow(SpritePainter& p, float degrees) {
  const std::vector<Vec2> pts = {{-0.66f, 0.2f}, {0.02f, 0.2f},  {0.02f, 0.58f}, {0.72f, 0.0f},
                                 {0.02f, -0.58f}, {0.02f, -0.2f}, {-0.66f, -0.2f}};
  // The sampled point is turned backwards, which turns the picture forwards: at 90 degrees a point
  // straight above the centre reads the arrow's tip, so the arrow points up.
  auto arrow = [&](Vec2 q) { return sdf::Polygon(sdf::Rotate(q, -degrees), pts) - 0.07f; };
  Icon(p, arrow, Color::White(), IconStyle{INK, OUTLINE, true, false});
}

void Lock(SpritePainter& p) {
  auto shackle = [](Vec2 q) {
    const float arc = sdf::Arc(q, {0, 0.24f}, 0.34f, 0, 180, 0.17f);
    // The legs' radius is half the arc's thickness, so they continue the arc at the same width.
    const float legs = sdf::Union(Segment(q, {-0.34f, 0.24f}, {-0.34f, -0.1f}, 0.085f),
                                  Segment(q, {0.34f, 0.24f}, {0.34f, -0.1f}, 0.085f));
    return sdf::Union(arc, legs);
  };
  Icon(p, shackle, Hex(0xCCD5E0), IconStyle{Hex(0x5D6B80), OUTLINE, true, false});
  auto body = [](Vec2 q) { return Box(q, {0, -0.34f}, {0.6f, 0.44f}, 0.14f); };
  // Painted after the shackle to cover the ends of its legs, which reach below the body's top at
  // 0.1. The light runs over the body's own height, -0.34 plus and minus 0.44.
  Icon(p, body, Hex(0xFFB52E), IconStyle{Hex(0xA8620A), OUTLINE, true, true, 0.1f, -0.78f});
  p.FillColor([](Vec2 q) { return sdf::Union(Circle(q, {0, -0.26f}, 0.11f), Box(q, {0, -0.44f}, {0.045f, 0.14f}, 0.04f)); },
              Hex(0x7A4A05));
}

void ProgressDot(SpritePainter& p, const Color& base, const Color& outline) {
  auto disc = [](Vec2 q) { return Circle(q, {0, 0}, 0.8f); };
  Icon(p, disc, base, IconStyle{outline});
  p.FillColor([](Vec2 q) { return sdf::Ring(q, {0, 0}, 0.64f, 0.05f); }, Color(1, 1, 1, 0.45f));
}

void Video(SpritePainter& p) {
  // 128 x 96 at 48 px per unit: extents 1.33 x 1.
  auto badge = [](Vec2 q) { return Box(q, {0, 0}, {1.18f, 0.8f}, 0.3f); };
  Icon(p, badge, Hex(0xFF4F6D), IconStyle{Hex(0xA3233D), OUTLINE, true, true, 0.8f, -0.8f});
  const std::vector<Vec2> tri = {{-0.26f, 0.4f}, {-0.26f, -0.4f}, {0.44f, 0.0f}};
  // Slightly larger than the white triangle and shifted down, so it shows as a shadow around the
  // lower side.
  p.FillColor([&](Vec2 q) { return sdf::Polygon(q + Vec2(0, 0.04f), tri) - 0.08f; }, Color(0.45f, 0.05f, 0.15f, 0.35f), 2.0f);
  p.FillColor([&](Vec2 q) { return sdf::Polygon(q, tri) - 0.06f; }, Color::White());
}

void Spinner(SpritePainter& p) {
  constexpr int SPOKES = 12;
  for (int i = SPOKES - 1; i >= 0; --i) {
    // Spoke 0 points straight up and the others follow counter-clockwise, 30 degrees apart.
    const float a = glm::radians(90.0f + 30.0f * static_cast<float>(i));
    const Vec2 dir(std::cos(a), std::sin(a));
    // Fades from 1 at spoke 0 to about 0.22 at spoke 11. The trail lies counter-clockwise of the
    // brightest spoke, which suits a picture turned clockwise.
    const float alpha = 1.0f - 0.85f * static_cast<float>(i) / SPOKES;
    p.FillColor([&](Vec2 q) { return Segment(q, dir * 0.46f, dir * 0.76f, 0.095f); }, Color(1, 1, 1, alpha));
  }
}

void HandPointer(SpritePainter& p) {
  p.SetOrigin({0, 0.03f});
  const Color skin = Hex(0xFFF3E6);
  const IconStyle style{INK, 0.07f, false, false, 0.9f, -0.9f};
  // One shadow serves the whole hand, and `style` turns off the one in Icon: separate shadows
  // would add up where parts overlap and fall on parts already painted.
  auto shadowOf = [&](auto&& shape) {
    p.FillColor([&](Vec2 q) { return shape(q + Vec2(-0.04f, 0.07f)) - 0.07f; }, SHADOW, 4.0f);
  };
  auto palm = [](Vec2 q) { return Box(q, {0.06f, -0.34f}, {0.42f, 0.38f}, 0.22f); };
  auto index = [](Vec2 q) { return Segment(q, {-0.2f, -0.16f}, {-0.2f, 0.66f}, 0.135f); };
  auto thumb = [](Vec2 q) { return Segment(q, {-0.3f, -0.42f}, {-0.58f, -0.1f}, 0.12f); };
  auto cuff = [](Vec2 q) { return Box(q, {0.08f, -0.78f}, {0.36f, 0.1f}, 0.06f); };
  const float fx[3] = {0.03f, 0.23f, 0.41f};
  const float ftop[3] = {0.1f, 0.06f, -0.02f};
  auto fingers = [&](Vec2 q) {
    // A start value far above any real distance, so the first finger replaces it.
    float d = 1e9f;
    for (int i = 0; i < 3; ++i) d = std::min(d, Segment(q, {fx[i], -0.2f}, {fx[i], ftop[i]}, 0.115f));
    return d;
  };
  auto whole = [&](Vec2 q) {
    return std::min({palm(q), index(q), thumb(q), cuff(q), fingers(q)});
  };
  shadowOf(whole);
  // The painting order makes the overlaps: the finger farthest from the index first, then its
  // neighbours, then the palm over their lower ends. Thumb and index come last and keep their full
  // outline in front of the palm.
  for (int i = 2; i >= 0; --i) {
    auto f = [&, i](Vec2 q) { return Segment(q, {fx[i], -0.2f}, {fx[i], ftop[i]}, 0.115f); };
    Icon(p, f, skin, style);
  }
  Icon(p, palm, skin, style);
  Icon(p, cuff, Hex(0x4DA3FF), IconStyle{INK, 0.07f, false, false, -0.7f, -0.98f});
  Icon(p, thumb, skin, style);
  Icon(p, index, skin, style);
  p.FillColor([](Vec2 q) { return Segment(q, {-0.25f, 0.42f}, {-0.25f, 0.58f}, 0.03f); }, Color(1, 1, 1, 0.8f));
}

void Gift(SpritePainter& p) {
  const Color red = Hex(0xFF4D5E), yellow = Hex(0xFFD447);
  const IconStyle redStyle{Hex(0x9E1F33)}, yellowStyle{Hex(0xB07D10), OUTLINE, false, false};
  auto loop = [](Vec2 q, float side) {
    const Vec2 c(side * 0.26f, 0.46f);
    // `side` mirrors both the centre and the turn, so the outer ends of both loops tilt upwards.
    return sdf::Ellipse(sdf::Rotate(q - c, -side * 28.0f), {0, 0}, {0.27f, 0.15f});
  };
  auto bow = [&](Vec2 q) { return std::min({loop(q, -1), loop(q, 1)}); };
  auto body = [](Vec2 q) { return Box(q, {0, -0.44f}, {0.64f, 0.36f}, 0.07f); };
  auto lid = [](Vec2 q) { return Box(q, {0, 0.08f}, {0.78f, 0.17f}, 0.07f); };
  // Taken from all parts together, which is why the styles of the separate parts have their shadow
  // off.
  p.FillColor([&](Vec2 q) { return std::min({bow(q), body(q), lid(q)}) - 0.02f; }, SHADOW, 4.0f);
  Icon(p, bow, yellow, yellowStyle);
  Icon(p, [](Vec2 q) { return sdf::Ellipse(q, {-0.26f, 0.46f}, {0.12f, 0.06f}); }, Hex(0xD99A12), yellowStyle);
  Icon(p, body, Darken(red, 0.92f), IconStyle{redStyle.outline, OUTLINE, false, false, -0.1f, -0.8f});
  p.FillColor([](Vec2 q) { return Box(q, {0, -0.44f}, {0.13f, 0.36f}); }, yellow);
  // The lid comes after the body and its ribbon because it overlaps their upper edge and is wider,
  // 0.78 against 0.64 to each side.
  Icon(p, lid, red, IconStyle{redStyle.outline, OUTLINE, false, true, 0.25f, -0.09f});
  p.FillColor([](Vec2 q) { return Box(q, {0, 0.08f}, {0.14f, 0.17f}); }, Lighten(yellow, 0.2f));
  // The knot goes on last and hides where the loops come together.
  Icon(p, [](Vec2 q) { return Circle(q, {0, 0.34f}, 0.11f); }, yellow, yellowStyle);
}

void Check(SpritePainter& p) {
  auto tick = [](Vec2 q) {
    // Both strokes share the point (-0.14, -0.38), and their round ends join there without a
    // notch.
    return sdf::Union(Segment(q, {-0.52f, 0.02f}, {-0.14f, -0.38f}, 0.15f), Segment(q, {-0.14f, -0.38f}, {0.58f, 0.5f}, 0.15f));
  };
  Icon(p, tick, Hex(0x4CD964), IconStyle{Hex(0x1F7A35), OUTLINE, true, false});
}

void Cross(SpritePainter& p, float size, float radius, const IconStyle& style) {
  auto cross = [=](Vec2 q) {
    return sdf::Union(Segment(q, {-size, -size}, {size, size}, radius), Segment(q, {-size, size}, {size, -size}, radius));
  };
  Icon(p, cross, Color::White(), style);
}

void Close(SpritePainter& p) {
  auto disc = [](Vec2 q) { return Circle(q, {0, 0}, 0.8f); };
  Icon(p, disc, Hex(0xFF5B5B), IconStyle{Hex(0xA32A2A)});
  // With no outline, shadow or gloss the cross is a plain white mark that leaves the disc around
  // it untouched.
  Cross(p, 0.3f, 0.1f, IconStyle{Color(0, 0, 0, 0), 0, false, false});
}

void Gear(SpritePainter& p) {
  auto gear = [](Vec2 q) {
    float d = Circle(q, {0, 0}, 0.58f);
    // Each bar passes through the centre and sticks out on both sides, so four bars 45 degrees
    // apart make eight teeth.
    for (int i = 0; i < 4; ++i) d = std::min(d, Box(sdf::Rotate(q, 45.0f * static_cast<float>(i)), {0, 0}, {0.13f, 0.8f}, 0.05f));
    // The hole is cut after the bars are joined; cut from the disc alone, it would be filled again
    // by them.
    return sdf::Subtract(d, Circle(q, {0, 0}, 0.24f));
  };
  Icon(p, gear, Hex(0x9FB2CA), IconStyle{Hex(0x4A5A72)});
}

void Skull(SpritePainter& p) {
  auto head = [](Vec2 q) {
    const float cranium = Circle(q, {0, 0.12f}, 0.66f);
    const float jaw = Box(q, {0, -0.46f}, {0.38f, 0.24f}, 0.12f);
    float d = sdf::Union(cranium, jaw);
    d = sdf::Subtract(d, sdf::Ellipse(q, {-0.27f, 0.02f}, {0.17f, 0.2f}));
    d = sdf::Subtract(d, sdf::Ellipse(q, {0.27f, 0.02f}, {0.17f, 0.2f}));
    const std::vector<Vec2> nose = {{0, -0.12f}, {-0.08f, -0.26f}, {0.08f, -0.26f}};
    d = sdf::Subtract(d, sdf::Polygon(q, nose) - 0.02f);
    // The gaps between the teeth are only 0.025 to each side, less than the outline's 0.075, so
    // the outline layer fills them and they show as ink lines. The eyes are wide enough to keep an
    // open middle.
    for (float x : {-0.13f, 0.0f, 0.13f}) d = sdf::Subtract(d, Box(q, {x, -0.62f}, {0.025f, 0.1f}));
    return d;
  };
  Icon(p, head, Hex(0xF4F6FA), IconStyle{INK});
}

void Sword(SpritePainter& p) {
  // Parts are described upright and the sampled point is turned by 45 degrees, which leans the
  // picture clockwise with its tip to the upper right. Along the diagonal a length of about 1
  // still fits the square.
  auto turned = [](Vec2 q) { return sdf::Rotate(q, 45.0f); };
  auto blade = [&](Vec2 q) {
    const Vec2 r = turned(q);
    const std::vector<Vec2> pts = {{-0.13f, -0.3f}, {0.13f, -0.3f}, {0.13f, 0.72f}, {0.0f, 0.92f}, {-0.13f, 0.72f}};
    return sdf::Polygon(r, pts) - 0.02f;
  };
  auto guard = [&](Vec2 q) { return Box(turned(q), {0, -0.36f}, {0.38f, 0.07f}, 0.06f); };
  auto grip = [&](Vec2 q) { return Box(turned(q), {0, -0.62f}, {0.07f, 0.22f}, 0.04f); };
  auto pommel = [&](Vec2 q) { return Circle(turned(q), {0, -0.88f}, 0.1f); };
  // A single shadow for the joined parts, grown by the outline's width as in Icon; the parts below
  // therefore switch theirs off.
  p.FillColor([&](Vec2 q) { return std::min({blade(q), guard(q), grip(q), pommel(q)}) - OUTLINE; }, SHADOW, 4.0f);
  Icon(p, blade, Hex(0xDDE6F0), IconStyle{Hex(0x55657D), OUTLINE, false, false});
  p.FillColor([&](Vec2 q) { return Box(turned(q), {0, 0.25f}, {0.025f, 0.5f}); }, Hex(0xAEBBCB));
  Icon(p, grip, Hex(0x8A5A35), IconStyle{Hex(0x4A2E17), OUTLINE, false, false});
  // Painted after blade and grip because it covers the place where they meet, around y = -0.36.
  Icon(p, guard, Hex(0xFFC21F), IconStyle{Hex(0xA86C08), OUTLINE, false, false});
  Icon(p, pommel, Hex(0xFFC21F), IconStyle{Hex(0xA86C08), OUTLINE, false, false});
}

void Bat(SpritePainter& p) {
  auto bat = [](Vec2 q) {
    const Vec2 r = sdf::Rotate(q, 45.0f);
    const std::vector<Vec2> pts = {{-0.06f, -0.74f}, {0.06f, -0.74f}, {0.17f, 0.3f}, {0.17f, 0.72f},
                                   {-0.17f, 0.72f}, {-0.17f, 0.3f}};
    // The knob is joined to the bat before Icon runs, so one outline goes around both.
    return sdf::Union(sdf::Polygon(r, pts) - 0.06f, Circle(r, {0, -0.8f}, 0.11f));
  };
  Icon(p, bat, Hex(0xD9A066), IconStyle{Hex(0x7A4E22)});
  // The band is narrower than the handle at this height, which leaves the handle's outline visible
  // on both sides.
  p.FillColor([](Vec2 q) { return Box(sdf::Rotate(q, 45.0f), {0, -0.5f}, {0.1f, 0.16f}, 0.04f); }, Hex(0x3D4A63));
}

void Hammer(SpritePainter& p) {
  auto handle = [](Vec2 q) { return Box(sdf::Rotate(q, 45.0f), {0, -0.22f}, {0.08f, 0.62f}, 0.06f); };
  auto head = [](Vec2 q) { return Box(sdf::Rotate(q, 45.0f), {0, 0.48f}, {0.42f, 0.2f}, 0.06f); };
  p.FillColor([&](Vec2 q) { return std::min(handle(q), head(q)) - OUTLINE; }, SHADOW, 4.0f);
  Icon(p, handle, Hex(0xC98B50), IconStyle{Hex(0x6E4420), OUTLINE, false, false});
  // The head follows the handle because it hides the handle's upper end: the handle reaches 0.4
  // and the head begins at 0.28.
  Icon(p, head, Hex(0x9FB2CA), IconStyle{Hex(0x4A5A72), OUTLINE, false, true, 0.7f, 0.2f});
}

void Axe(SpritePainter& p) {
  auto handle = [](Vec2 q) { return Box(sdf::Rotate(q, 45.0f), {0, -0.12f}, {0.075f, 0.74f}, 0.06f); };
  auto blade = [](Vec2 q) {
    const Vec2 r = sdf::Rotate(q, 45.0f);
    // The blade starts inside the handle's width, so no gap opens between them, and flares from
    // 0.26 high at the handle to 0.56 at the cutting edge.
    const std::vector<Vec2> pts = {{0.04f, 0.64f}, {0.42f, 0.8f}, {0.46f, 0.24f}, {0.04f, 0.38f}};
    return sdf::Polygon(r, pts) - 0.05f;
  };
  p.FillColor([&](Vec2 q) { return std::min(handle(q), blade(q)) - OUTLINE; }, SHADOW, 4.0f);
  Icon(p, handle, Hex(0xC98B50), IconStyle{Hex(0x6E4420), OUTLINE, false, false});
  Icon(p, blade, Hex(0xDDE6F0), IconStyle{Hex(0x55657D), OUTLINE, false, true, 0.9f, 0.2f});
}

// One row of the table: the design given out to others, the pixels per unit for the painter, and
// the function that draws it. Width divided by twice unitPixels is the reach from the centre, for
// example 176 / 112 = 1.57 for "bucks".
struct Entry {
  SpriteDesign design;
  float unitPixels;
  std::function<void(SpritePainter&)> draw;
};

const std::vector<Entry>& Entries() {
  // Built once, on first use; callers may keep references because the vector does not change
  // afterwards.
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e;
    auto add = [&](std::string name, int w, int h, float unit, std::function<void(SpritePainter&)> draw,
                   Vec4 border = Vec4(0)) { e.push_back(Entry{SpriteDesign{std::move(name), w, h, border}, unit, std::move(draw)}); };
    add("white", 4, 4, 2, White);
    add("circle", 128, 128, 64, CircleSprite);
    add("dot", 64, 64, 32, Dot);
    add("glow", 128, 128, 64, Glow);
    add("rays", 256, 256, 128, Rays);
    add("roundrect", 96, 96, 48, RoundRect, Vec4(36));
    // The ends need 32 pixels each for their half circles. Above and below, 30 each leave 4 of the
    // 64 rows to stretch.
    add("pill", 128, 64, 32, Pill, Vec4(32, 30, 32, 30));
    // The second value is the bottom border. It is larger because the body's lower corners end
    // 0.81 units above the picture's edge, about 52 pixels, with the lip beneath them.
    add("button", 128, 128, 64, Button, Vec4(44, 52, 44, 44));
    add("panel", 128, 128, 64, Panel, Vec4(46));
    add("frame", 128, 128, 64, Frame, Vec4(44));
    add("slot", 128, 128, 64, Slot, Vec4(44));
    add("coin", 128, 128, 64, Coin);
    add("bucks", 176, 112, 56, Bucks);
    add("star", 128, 128, 64, [](SpritePainter& p) { Star(p, Hex(0xFFD02E), Hex(0xB87708)); });
    add("star_empty", 128, 128, 64, [](SpritePainter& p) { Star(p, Hex(0xC3CBD6), Hex(0x68758A)); });
    // The four arrows share one shape and differ only in the turn, counter-clockwise from the
    // right.
    add("arrow_right", 128, 128, 64, [](SpritePainter& p) { Arrow(p, 0); });
    add("arrow_up", 128, 128, 64, [](SpritePainter& p) { Arrow(p, 90); });
    add("arrow_left", 128, 128, 64, [](SpritePainter& p) { Arrow(p, 180); });
    add("arrow_down", 128, 128, 64, [](SpritePainter& p) { Arrow(p, 270); });
    add("lock", 128, 128, 64, Lock);
    add("progress_grey", 112, 112, 56, [](SpritePainter& p) { ProgressDot(p, Hex(0xC5CCD6), Hex(0x6E7A8E)); });
    add("progress_green", 112, 112, 56, [](SpritePainter& p) { ProgressDot(p, Hex(0x5BD16E), Hex(0x23823A)); });
    add("progress_yellow", 112, 112, 56, [](SpritePainter& p) { ProgressDot(p, Hex(0xFFC933), Hex(0xB07A08)); });
    add("video", 128, 96, 48, Video);
    add("spinner", 128, 128, 64, Spinner);
    add("hand", 160, 160, 80, HandPointer);
    add("gift", 160, 160, 80, Gift);
    add("check", 128, 128, 64, Check);
    add("close", 128, 128, 64, Close);
    add("cross", 128, 128, 64, [](SpritePainter& p) { Cross(p, 0.5f, 0.15f, IconStyle{INK, OUTLINE, true, false}); });
    add("gear", 128, 128, 64, Gear);
    add("skull", 128, 128, 64, Skull);
    add("weapon_sword", 128, 128, 64, Sword);
    add("weapon_bat", 128, 128, 64, Bat);
    add("weapon_hammer", 128, 128, 64, Hammer);
    add("weapon_axe", 128, 128, 64, Axe);
    return e;
  }();
  return entries;
}

}  // namespace

// Copies just the designs, in table order, so sizes and borders are available before any picture
// is painted.
const std::vector<SpriteDesign>& BuiltInSpriteDesigns() {
  static const std::vector<SpriteDesign> designs = [] {
    std::vector<SpriteDesign> d;
    for (const auto& e : Entries()) d.push_back(e.design);
    return d;
  }();
  return designs;
}

// Searches the table in order and paints anew on every call, keeping no result, so a caller that
// needs the picture again should hold on to it. An unknown name gives an empty image.
engine::Image DrawBuiltInSprite(const std::string& name) {
  for (const auto& e : Entries()) {
    if (e.design.name != name) continue;
    SpritePainter painter(e.design.width, e.design.height, e.unitPixels);
    e.draw(painter);
    return painter.Finish();
  }
  return {};
}

}  // namespace engine::ui
