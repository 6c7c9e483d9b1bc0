/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position
 * under the parent. Sizes are computed on demand by rect() and cached under a global stamp that
 * shape changes advance; positions are written to the Transform by ApplyOwn, which also picks up
 * moves made directly through the Transform. World queries run ApplyLayout first, from the
 * outermost ancestor inwards, unless the caller opts out.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(RectTransform)

namespace {
// Shared by all elements: one shape change outdates every cached rectangle, since a child's size
// can depend on its ancestors.
uint64_t g_shapeStamp = 1;
}

uint64_t RectTransform::shapeStamp() { return g_shapeStamp; }

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

void RectTransform::ShapeChanged() { ++g_shapeStamp; }


// Relative to the pivot. With a parent 400 wide, anchors 0.25 to 0.75 and a size delta of 20, the
// width is 220, and a pivot of 0.5 puts x at -110. A parent without a RectTransform counts as size
// zero, leaving the size delta alone.
Rect RectTransform::rect() const {
  const Transform* p = parent();
  if (_cachedStamp == g_shapeStamp && _cachedParent == p) return _cachedRect;
  Vec2 parentSize{0, 0};
  if (auto* pr = Of(p)) {
    const Rect r = pr->rect();
    parentSize = {r.width, r.height};
  }
  const Vec2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
  _cachedRect = Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
  _cachedStamp = g_shapeStamp;
  _cachedParent = p;
  return _cachedRect;
}

// The zero point of anchoredPosition in the parent's space: the spot in the anchor box that
// matches this element's pivot.
Vec2 RectTransform::ParentReferencePoint() const {
  auto* pr = Of(parent());
  if (!pr) return {0, 0};
  const Rect r = pr->rect();
  const Vec2 anchorAtPivot = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
  return Vec2(r.x, r.y) + anchorAtPivot * Vec2(r.width, r.height);
}

Vec2 RectTransform::anchoredPosition() const {
  const Vec2 local(localPosition());
  if (local != _appliedLocal) {
    // Moved through the Transform API: relative to the layout it was moved in, or to the new
    // parent's when it was re-parented keeping its world position.
    return local - (parent() == _appliedParent ? _appliedReference : ParentReferencePoint());
  }
  return _anchoredPosition;
}

void RectTransform::ApplyOwn() {
  const Vec3 lp = localPosition();
  const Vec2 local(lp);
  const Vec2 reference = ParentReferencePoint();
  // A local position other than the one last written means an outside move, which is turned into
  // an anchored position before the target is computed; otherwise the next line would undo it.
  if (local != _appliedLocal) _anchoredPosition = local - (parent() == _appliedParent ? _appliedReference : reference);
  const Vec2 target = reference + _anchoredPosition;
  if (target != local) SetLocalPosition(Vec3(target, lp.z));
  _appliedLocal = target;
  _appliedReference = reference;
  _appliedParent = parent();
}

void RectTransform::ApplyLayout() {
  // Ancestors first: their local positions feed this element's world pose.
  RectTransform* chain[64];
  // The walk holds at most 64 elements, starting with this one, so n is at least 1 and chain[n -
  // 1] is the outermost reached.
  int n = 0;
  for (RectTransform* t = this; t && n < 64; t = t->parentRect()) chain[n++] = t;
  // A root canvas takes the screen's size first, so positions read before the UI's first
  // pass of the frame are already right.
  if (Canvas* c = chain[n - 1]->uiNode().canvas; c && c->isActiveAndEnabled() && c->isRootCanvas()) c->FitToScreen();
  for (int i = n - 1; i >= 0; --i) chain[i]->ApplyOwn();
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(_anchorMin, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == _anchorMin && max == _anchorMax) return;
  // Read before the anchors change and set again afterwards, so the anchored position survives and
  // the element moves with its new reference point.
  const Vec2 ap = anchoredPosition();
  _anchorMin = min;
  _anchorMax = max;
  ShapeChanged();
  SetAnchoredPosition(ap);
}

void RectTransform::SetPivot(Vec2 v) {
  if (v == _pivot) return;
  const Vec2 ap = anchoredPosition();
  _pivot = v;
  ShapeChanged();
  SetAnchoredPosition(ap);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  _anchoredPosition = v;
  // Marks the current position as already applied; otherwise ApplyOwn could take it for an outside
  // move and overwrite the new value.
  _appliedLocal = Vec2(localPosition());
  ApplyOwn();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == _sizeDelta) return;
  _sizeDelta = v;
  ShapeChanged();
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, an offset of 10
// shrinks the size by 10 and shifts the pivot by 5.
void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 offset = v - offsetMin();
  const Vec2 ap = anchoredPosition();
  SetSizeDelta(_sizeDelta - offset);
  SetAnchoredPosition(ap + offset * (Vec2(1.0f) - _pivot));
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 offset = v - offsetMax();
  const Vec2 ap = anchoredPosition();
  SetSizeDelta(_sizeDelta + offset);
  SetAnchoredPosition(ap + offset * _pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  Vec2 parentSize{0, 0};
  if (auto* pr = parentRect()) parentSize = pr->size();
  Vec2 sd = _sizeDelta;
  // The size delta is what the anchor span lacks: 300 wanted under a 400 parent with anchors 0 to
  // 1 gives -100.
  sd[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
  SetSizeDelta(sd);
}

// Both anchors go to the chosen edge, which makes the size delta equal to the size. For the top
// edge, inset 10, size 40 and pivot 0.5 give -10 - 20 = -30, as y points up.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  Vec2 amin = _anchorMin, amax = _anchorMax;
  amin[axis] = anchor;
  amax[axis] = anchor;
  SetAnchors(amin, amax);
  Vec2 sd = _sizeDelta;
  sd[axis] = size;
  SetSizeDelta(sd);
  Vec2 ap = anchoredPosition();
  ap[axis] = end ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
  SetAnchoredPosition(ap);
}

void RectTransform::StretchToParent() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

// Lower left, upper left, upper right, lower right; worldCenter relies on 0 and 2 being opposite.
void RectTransform::GetLocalCorners(Vec3 corners[4]) const {
  const Rect r = rect();
  corners[0] = {r.x, r.y, 0};
  corners[1] = {r.x, r.y + r.height, 0};
  corners[2] = {r.x + r.width, r.y + r.height, 0};
  corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  const_cast<RectTransform*>(this)->ApplyLayout();
  GetLocalCorners(corners);
  const Mat4& m = localToWorldMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = Vec3(m * Vec4(corners[i], 1.0f));
}

// The axis-aligned bounds, larger than the element itself when it is rotated by an odd angle.
Rect RectTransform::worldRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::worldCenter() const {
  Vec3 c[4];
  GetWorldCorners(c);
  return Vec2((c[0] + c[2]) * 0.5f);
}

Vec2 RectTransform::WorldToLocal(Vec2 worldPoint, bool applyLayout) const {
  if (applyLayout) const_cast<RectTransform*>(this)->ApplyLayout();
  const Mat4& m = localToWorldMatrix();
  // The UI lives in the z = 0 plane: invert the 2D part (rotations about Z, scales).
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  // A collapsed scale cannot be inverted; the far-off point makes ContainsWorldPoint miss.
  if (std::abs(det) < 1e-12f) return {1e30f, 1e30f};
  const Vec2 p = worldPoint - Vec2(m[3][0], m[3][1]);
  return {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det};
}

bool RectTransform::ContainsWorldPoint(Vec2 worldPoint, bool applyLayout) const {
  const Vec2 l = WorldToLocal(worldPoint, applyLayout);
  const Rect r = rect();
  return l.x >= r.x && l.y >= r.y && l.x <= r.x + r.width && l.y <= r.y + r.height;
}

// The node is created on first use, refreshed on each call and owned by this element.
const UiNode& RectTransform::RefreshNode() const {
  if (!_node) _node = std::make_unique<UiNode>();
  _node->Refresh(*gameObject());
  return *_node;
}

void RectTransform::VisitFields(FieldVisitor& v) {
  // The visitor works on copies, which then go through the setters so that the stamp and position
  // follow. The anchored position is set last because it depends on the anchors and pivot.
  Vec2 amin = _anchorMin, amax = _anchorMax, piv = _pivot, ap = anchoredPosition(), sd = _sizeDelta;
  Quat r = localRotation();
  Vec3 s = localScale();
  v("anchorMin", amin);
  v("anchorMax", amax);
  v("pivot", piv);
  v("anchoredPosition", ap);
  v("sizeDelta", sd);
  v("rotation", r);
  v("scale", s);
  SetAnchors(amin, amax);
  SetPivot(piv);
  SetSizeDelta(sd);
  SetAnchoredPosition(ap);
  if (r != localRotation()) SetLocalRotation(r);
  if (s != localScale()) SetLocalScale(s);
}

}  // namespace engine::ui
