#pragma once
// The transform of every user-interface element: a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent's size), a pivot (fraction of its own size) and
// an offset from the anchors. Units are canvas units; under an overlay canvas the world space
// is screen pixels with the origin at the bottom-left.
//
// anchoredPosition is the authoritative position: when the parent's rectangle changes (a new
// screen size, a layout group), the element keeps its anchoredPosition and moves with its
// anchors. Code that moves the element through the plain Transform API (SetPosition,
// SetLocalPosition, a move tween, SetParent keeping the world position) is honoured too: the
// move is folded back into anchoredPosition the next time the layout is applied or read.

#include <cstring>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {

class RectTransform : public Transform {
  PLIMSETT_COMPONENT(RectTransform)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform();
  ~RectTransform() override;

  Vec2 anchorMin() const { return _anchorMin; }
  Vec2 anchorMax() const { return _anchorMax; }
  Vec2 pivot() const { return _pivot; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return _sizeDelta; }
  // Lower-left and upper-right corners relative to the anchors.
  Vec2 offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
  Vec2 offsetMax() const { return anchoredPosition() + _sizeDelta * (Vec2(1.0f) - _pivot); }

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Size along one axis, keeping the anchors (sizeDelta adjusts for stretched anchors).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` units in from it, `size` units long.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Stretches over the whole parent (anchors 0..1, no offsets).
  void StretchToParent();

  // The rectangle in local space: its origin is the pivot.
  Rect rect() const;
  Vec2 size() const { const Rect r = rect(); return {r.width, r.height}; }
  // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vec3 corners[4]) const;
  void GetWorldCorners(Vec3 corners[4]) const;
  // Axis-aligned bounds of the world corners (screen pixels under an overlay canvas).
  Rect worldRect() const;
  Vec2 worldCenter() const;
  // A world (screen) point in this element's local space (pivot at the origin), and whether
  // it falls inside rect().
  // `applyLayout` false skips bringing the layout up to date (passes that just did).
  Vec2 WorldToLocal(Vec2 worldPoint, bool applyLayout = true) const;
  bool ContainsWorldPoint(Vec2 worldPoint, bool applyLayout = true) const;

  // Brings this element's local position (and its ancestors') in line with the anchors.
  // Reads call it themselves; the UI calls it over whole trees once per pass.
  void ApplyLayout();
  // The same for this element alone, when its ancestors are known to be up to date (passes
  // that walk a tree from its root).
  void ApplyLocalLayout() { ApplyOwn(); }
  // The parent as a RectTransform, or null.
  RectTransform* parentRect() const { return Of(parent()); }
  // `t` as a RectTransform, or null. Compares the registered type name instead of a
  // dynamic_cast: the per-frame passes ask this of every element. (The pointers are nearly
  // always equal; the string comparison covers a toolchain that keeps two copies.)
  static RectTransform* Of(Transform* t) {
    if (!t) return nullptr;
    const char* name = t->TypeName();
    return name == TYPE_NAME || std::strcmp(name, TYPE_NAME) == 0 ? static_cast<RectTransform*>(t) : nullptr;
  }
  static const RectTransform* Of(const Transform* t) { return Of(const_cast<Transform*>(t)); }

  void VisitFields(FieldVisitor& v) override;

  // Grows whenever a rectangle-shaping field of any element changes (cache key).
  static uint64_t shapeStamp();

  // The UI components on this object, cached until a UI component is enabled, disabled or
  // destroyed anywhere (UiNode.h).
  const UiNode& uiNode() const {
    if (_node && _node->stamp == UiNode::componentStamp()) [[likely]] return *_node;
    return RefreshNode();
  }

 private:
  void ApplyOwn();
  Vec2 ParentReferencePoint() const;
  void ShapeChanged();
  const UiNode& RefreshNode() const;

  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _anchoredPosition{0, 0};
  Vec2 _sizeDelta{100, 100};
  // What ApplyOwn last wrote into the local position and the reference it used, to notice
  // moves made through the Transform API.
  Vec2 _appliedLocal{0, 0};
  Vec2 _appliedReference{0, 0};
  const Transform* _appliedParent = nullptr;
  // rect() cache.
  mutable Rect _cachedRect{};
  mutable uint64_t _cachedStamp = 0;
  mutable const Transform* _cachedParent = nullptr;
  mutable std::unique_ptr<UiNode> _node;
};

}  // namespace engine::ui
