/*
 * Turns a sprite and the fill settings into quads or a triangle fan for Graphic's kept mesh.
 * Setters mark the mesh dirty when a value really changes; OnPopulateMesh then fits the rectangle
 * to the sprite's aspect and branches by image type to the plain, sliced or filled builder.
 * Vertices are white, since the colour is multiplied in at draw time. Without a sprite, the shared
 * white sprite stands in, so the same paths draw a plain coloured shape.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(Image)

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == _sprite.shared()) return;
  // Read before the next line moves the pointer away.
  const std::string path = sprite ? sprite->assetPath() : "";
  _sprite.Set(std::move(sprite), path);
  SetVerticesDirty();
}

void Image::SetSprite(const std::string& path) {
  if (path.empty()) {
    // The typed empty pointer picks the other overload; a bare nullptr would be ambiguous between
    // the two.
    SetSprite(std::shared_ptr<Sprite>());
    return;
  }
  SetSprite(AssetDatabase::Load<Sprite>(path));
}

void Image::SetType(ImageType t) {
  // The comma keeps both actions under the if, so setting the same value again costs no rebuild.
  // The setters below follow this pattern.
  if (t != _type) _type = t, SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
  if (m != _fillMethod) _fillMethod = m, SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
  if (origin != _fillOrigin) _fillOrigin = origin, SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  // Clamped before the comparison, so setting 1.5 on a full bar changes nothing.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount != _fillAmount) _fillAmount = amount, SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
  if (clockwise != _fillClockwise) _fillClockwise = clockwise, SetVerticesDirty();
}
void Image::SetFillCenter(bool fill) {
  if (fill != _fillCenter) _fillCenter = fill, SetVerticesDirty();
}
void Image::SetPreserveAspect(bool preserve) {
  if (preserve != _preserveAspect) _preserveAspect = preserve, SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float m) {
  // PopulateSliced divides by this value, so it must stay above zero.
  m = std::max(m, 0.01f);
  if (m != _pixelsPerUnitMultiplier) _pixelsPerUnitMultiplier = m, SetVerticesDirty();
}

const Sprite& Image::ActiveSprite() const {
  if (_sprite) return *_sprite;
  static const Sprite none;  // no atlas at all: untextured
  auto white = SpriteLibrary::White();
  return white ? *white : none;
}

const Texture* Image::mainTexture() const {
  const Sprite& s = ActiveSprite();
  s.EnsurePixels();  // drawn now: its pixels must be there
  return s.texture.get();
}

float Image::preferredWidth() const { return _sprite ? _sprite->size().x : 0.0f; }
float Image::preferredHeight() const { return _sprite ? _sprite->size().y : 0.0f; }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !_sprite) return;
  // With both anchors on one point, the size delta is the element's whole size.
  rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
  rt->SetSizeDelta(_sprite->size());
}

Rect Image::DrawingRect(const Rect& rect, const Sprite& s) const {
  if (!_preserveAspect || _type == ImageType::Sliced || s.rect.width <= 0 || s.rect.height <= 0) return rect;
  const float aspect = s.rect.width / s.rect.height;
  Rect r = rect;
  // A 200x100 rectangle with a square sprite is too wide: the width becomes 100. With the pivot in
  // the middle (x = -100), x moves by 100 * 0.5 to -50, so the picture stays centred on the pivot.
  if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
    r.width = rect.height * aspect;
    r.x += (rect.width - r.width) * (-rect.x / std::max(rect.width, 1e-6f));  // keep the pivot in place
  } else {
    r.height = rect.width / aspect;
    r.y += (rect.height - r.height) * (-rect.y / std::max(rect.height, 1e-6f));
  }
  return r;
}

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float) {
  const Sprite& s = ActiveSprite();
  const Rect r = DrawingRect(rect, s);
  // An empty rectangle gives an empty mesh; PopulateRadial relies on this when it divides by the
  // width and height.
  if (r.width <= 0 || r.height <= 0) return;
  const Color white = Color::White();
  switch (_type) {
    case ImageType::Sliced:
      // Without a sprite or a border there is nothing to slice, and the plain quad below is used.
      if (_sprite && s.hasBorder()) {
        PopulateSliced(mesh, r, s);
        return;
      }
      break;
    case ImageType::Filled:
      PopulateFilled(mesh, r, s);
      return;
    case ImageType::Simple:
      break;
  }
  mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, s.UvAt({0, 0}), s.UvAt({1, 1}), white);
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& r, const Sprite& s) const {
  // Border in canvas units, shrunk evenly when the element is smaller than the corners.
  const float unitsPerPixel = (100.0f / s.pixelsPerUnit) / _pixelsPerUnitMultiplier;
  // At 100 pixels per unit and a multiplier of 2, a 20 pixel border becomes 10 units.
  Vec4 b = s.border * unitsPerPixel;  // left, bottom, right, top
  // Left and right borders of 30 on an element 40 wide are scaled by 40/60 to 20 each, which
  // leaves no middle column.
  const float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
  const float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
  b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;
  const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
  const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
  // Texture cuts use the unscaled border, so shrunken corners still show their whole part of the
  // sprite: 20 of 100 pixels cuts at 0.2.
  const float fx[4] = {0, s.border.x / s.rect.width, 1 - s.border.z / s.rect.width, 1};
  const float fy[4] = {0, s.border.y / s.rect.height, 1 - s.border.w / s.rect.height, 1};
  const Color white = Color::White();
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !_fillCenter) continue;
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, s.UvAt({fx[i], fy[j]}), s.UvAt({fx[i + 1], fy[j + 1]}), white);
    }
  }
}

void Image::PopulateFilled(UiMesh& mesh, const Rect& r, const Sprite& s) const {
  if (_fillAmount <= 0.0f) return;
  const Color white = Color::White();
  // A full image is one quad for every method, so the code below only sees amounts strictly
  // between 0 and 1.
  if (_fillAmount >= 1.0f) {
    mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, s.UvAt({0, 0}), s.UvAt({1, 1}), white);
    return;
  }
  Vec2 f0(0, 0), f1(1, 1);  // filled part as fractions of the rectangle
  switch (_fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 fills from the far side: an amount of 0.25 covers 0.75 to 1. Other origins count
      // as 0 here.
      if (_fillOrigin == 1) f0.x = 1 - _fillAmount;
      else f1.x = _fillAmount;
      break;
    case FillMethod::Vertical:
      if (_fillOrigin == 1) f0.y = 1 - _fillAmount;
      else f1.y = _fillAmount;
      break;
    default:
      PopulateRadial(mesh, r, s);
      return;
  }
  const Vec2 mn(r.x + f0.x * r.width, r.y + f0.y * r.height);
  const Vec2 mx(r.x + f1.x * r.width, r.y + f1.y * r.height);
  // The same fractions drive position and texture, so the sprite is cut off rather than squeezed.
  mesh.AddQuad(mn, mx, s.UvAt(f0), s.UvAt(f1), white);
}

void Image::PopulateRadial(UiMesh& mesh, const Rect& r, const Sprite& s) const {
  // The filled part is a wedge about a pivot point: the centre (360), the middle of an edge
  // (180) or a corner (90), clipped to the rectangle. The wedge spans the angles [a0, a1];
  // clockwise fills grow from the high end of the method's range towards the low end.
  const Vec2 mn(r.x, r.y), mx(r.x + r.width, r.y + r.height), mid = (mn + mx) * 0.5f;
  // Wraps any origin into 0..3, negatives included: -1 becomes 3.
  const int o = ((_fillOrigin % 4) + 4) % 4;
  Vec2 pivot = mid;
  float lo = 0, span = 360;
  switch (_fillMethod) {
    case FillMethod::Radial90: {
      const Vec2 corners[4] = {{mn.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}};
      // Angles are in degrees, counter-clockwise from +x. Each start is chosen so that the span
      // faces into the rectangle: the bottom-left corner covers 0 to 90, the top-left -90 to 0.
      const float los[4] = {0, -90, 180, 90};
      pivot = corners[o];
      lo = los[o];
      span = 90;
      break;
    }
    case FillMethod::Radial180: {
      const Vec2 edges[4] = {{mid.x, mn.y}, {mn.x, mid.y}, {mid.x, mx.y}, {mx.x, mid.y}};
      const float los[4] = {0, -90, 180, 90};
      pivot = edges[o];
      lo = los[o];
      span = 180;
      break;
    }
    default: {
      const float starts[4] = {-90, 0, 90, 180};
      lo = starts[o] - 360;  // clockwise from the start is [start - sweep, start]
      span = 360;
      break;
    }
  }
  const float sweep = _fillAmount * span;
  float a0, a1;
  // Radial90 about the bottom-left at half fill gives [45, 90] clockwise and [0, 45]
  // counter-clockwise.
  if (_fillClockwise) {
    a1 = lo + span;
    a0 = a1 - sweep;
  } else {
    a0 = (_fillMethod == FillMethod::Radial360) ? lo + 360 : lo;
    a1 = a0 + sweep;
  }

  // Finds where a ray from the pivot leaves the rectangle by taking the nearest side it heads for.
  // Directions almost parallel to a side skip that side, which avoids dividing by nearly zero.
  auto exitPoint = [&](float degrees) {
    const float a = glm::radians(degrees);
    const Vec2 dir(std::cos(a), std::sin(a));
    float t = 1e30f;
    constexpr float EPS = 1e-6f;
    if (dir.x > EPS) t = std::min(t, (mx.x - pivot.x) / dir.x);
    if (dir.x < -EPS) t = std::min(t, (mn.x - pivot.x) / dir.x);
    if (dir.y > EPS) t = std::min(t, (mx.y - pivot.y) / dir.y);
    if (dir.y < -EPS) t = std::min(t, (mn.y - pivot.y) / dir.y);
    if (t > 1e29f || t < 0) t = 0;
    return pivot + dir * t;
  };

  std::vector<Vec2> rim;
  rim.push_back(exitPoint(a0));
  struct Corner {
    float angle;
    Vec2 p;
  };
  std::vector<Corner> inside;
  const Vec2 rc[4] = {{mn.x, mn.y}, {mx.x, mn.y}, {mx.x, mx.y}, {mn.x, mx.y}};
  for (const Vec2& c : rc) {
    const Vec2 d = c - pivot;
    // A corner that is itself the pivot has no direction, as in Radial90.
    if (glm::length(d) < 1e-5f * (r.width + r.height)) continue;
    float ang = glm::degrees(std::atan2(d.y, d.x));
    // Moves the angle into [a0, a0 + 360) so it compares with a1. fmod keeps the sign, hence the
    // added turn: with a0 = 45, a corner at -135 becomes 225.
    ang = a0 + std::fmod(std::fmod(ang - a0, 360.0f) + 360.0f, 360.0f);
    if (ang > a0 && ang < a1) inside.push_back({ang, c});
  }
  // The fan needs its rim in angular order, and the corners are listed from the bottom-left
  // whatever a0 is.
  std::sort(inside.begin(), inside.end(), [](const Corner& x, const Corner& y) { return x.angle < y.angle; });
  for (const Corner& c : inside) rim.push_back(c.p);
  rim.push_back(exitPoint(a1));

  auto uvOf = [&](Vec2 p) { return s.UvAt({(p.x - mn.x) / r.width, (p.y - mn.y) / r.height}); };
  const Color white = Color::White();
  // Each rim point after the first closes one triangle. A square half filled by Radial360 from the
  // bottom has two ray ends and two corners, so three triangles.
  const uint32_t centre = mesh.AddVertex(pivot, uvOf(pivot), white);
  uint32_t prev = mesh.AddVertex(rim[0], uvOf(rim[0]), white);
  for (size_t i = 1; i < rim.size(); ++i) {
    const uint32_t cur = mesh.AddVertex(rim[i], uvOf(rim[i]), white);
    mesh.AddTriangle(centre, prev, cur);
    prev = cur;
  }
}

void Image::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v("sprite", _sprite);
  v("imageType", _type);  // "type" names the component in data files
  v("fillMethod", _fillMethod);
  v("fillOrigin", _fillOrigin);
  v("fillAmount", _fillAmount);
  v("fillClockwise", _fillClockwise);
  v("fillCenter", _fillCenter);
  v("preserveAspect", _preserveAspect);
  v("pixelsPerUnitMultiplier", _pixelsPerUnitMultiplier);
  // The visitor can write fields without passing through the setters, so their limits are applied
  // again.
  _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
  _pixelsPerUnitMultiplier = std::max(_pixelsPerUnitMultiplier, 0.01f);
  SetVerticesDirty();
}

}  // namespace engine::ui
