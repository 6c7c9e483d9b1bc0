/*
 * Sizes and places UI elements by walking the element tree once per axis, width before height.
 * RebuildLayout first applies safe areas, then for each axis runs Calculate from the leaves up,
 * which stores min, preferred and flexible sizes in the controllers, and Set from the root down,
 * which divides the real space by them. Groups read their children's wishes through GetLayoutSizes
 * and position them through SetChildAlongAxis. The row and column SetLayout relies on the totals
 * CalculateLayoutInput stored for the same axis, so the two steps cannot be swapped.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(HorizontalLayoutGroup)
PLIMSETT_REGISTER_COMPONENT(VerticalLayoutGroup)
PLIMSETT_REGISTER_COMPONENT(GridLayoutGroup)
PLIMSETT_REGISTER_COMPONENT(ContentSizeFitter)
PLIMSETT_REGISTER_COMPONENT(LayoutElement)
PLIMSETT_REGISTER_COMPONENT(SafeArea)

// ---- sizes ------------------------------------------------------------------------------

bool IgnoresLayout(const RectTransform& rt) {
  // A disabled LayoutElement has no say, so its element stays in the layout even with ignoreLayout
  // set.
  const LayoutElement* le = rt.uiNode().layoutElement;
  return le && le->isActiveAndEnabled() && le->ignoreLayout;
}

// Merges the sources in rising priority: the largest values among enabled controllers, then the
// graphic, which can only raise the preferred size, then a LayoutElement, whose non-negative
// fields replace what came before even when smaller. Starting from zero drops the -1 that a grid
// reports as its flexible size.
LayoutSizes GetLayoutSizes(const RectTransform& rt, int axis) {
  const UiNode& node = rt.uiNode();
  LayoutSizes s;
  for (const LayoutController* c : node.layoutControllers) {
    if (!c->isActiveAndEnabled() || !c->reportsSize()) continue;
    s.min = std::max(s.min, c->minSize(axis));
    s.preferred = std::max(s.preferred, c->preferredSize(axis));
    s.flexible = std::max(s.flexible, c->flexibleSize(axis));
  }
  if (node.graphic && node.graphic->isActiveAndEnabled()) {
    const float p = axis == 0 ? node.graphic->preferredWidth() : node.graphic->preferredHeight();
    if (p >= 0) s.preferred = std::max(s.preferred, p);
  }
  if (const LayoutElement* le = node.layoutElement; le && le->isActiveAndEnabled()) {
    const float mn = axis == 0 ? le->minWidth : le->minHeight;
    const float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
    const float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
    if (fl >= 0) s.flexible = fl;
  }
  // A minimum of 80 over a preferred size of 50 gives a preferred size of 80. The clamp and the
  // interpolation in the row and column layout need min <= preferred.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

// ---- pass -------------------------------------------------------------------------------

namespace {

// Inactive children and those without a RectTransform are skipped, and their whole subtrees with
// them, in each walk built on this.
template <class F>
void ForEachChild(RectTransform& rt, F&& fn) {
  for (Transform* child : rt.children()) {
    if (!child->gameObject()->activeInHierarchy()) continue;
    if (auto* crt = RectTransform::Of(child)) fn(*crt);
  }
}

void ApplySafeAreas(RectTransform& rt) {
  if (SafeArea* sa = rt.uiNode().safeArea; sa && sa->isActiveAndEnabled()) sa->Apply();
  ForEachChild(rt, [](RectTransform& c) { ApplySafeAreas(c); });
}

// Whether anything below `rt` (or rt itself) has a layout controller.
bool HasControllers(RectTransform& rt) {
  // Disabled controllers count as well; Calculate and Set check the enabled state themselves.
  if (!rt.uiNode().layoutControllers.empty()) return true;
  bool any = false;
  ForEachChild(rt, [&](RectTransform& c) { any = any || HasControllers(c); });
  return any;
}

// Children go first because a group's own totals are built from the sizes its nested groups have
// just stored.
void Calculate(RectTransform& rt, int axis) {
  ForEachChild(rt, [&](RectTransform& c) { Calculate(c, axis); });
  for (LayoutController* c : rt.uiNode().layoutControllers)
    if (c->isActiveAndEnabled()) c->CalculateLayoutInput(axis);
}

// Fitters run before groups on the same element, so a group divides the final size. A fitter on a
// child runs after the parent's group has placed that child, and so has the last word on its size
// along this axis.
void Set(RectTransform& rt, int axis) {
  const auto& controllers = rt.uiNode().layoutControllers;
  for (LayoutController* c : controllers)
    if (c->isActiveAndEnabled() && c->sizesSelf()) c->SetLayout(axis);
  for (LayoutController* c : controllers)
    if (c->isActiveAndEnabled() && !c->sizesSelf()) c->SetLayout(axis);
  ForEachChild(rt, [&](RectTransform& c) { Set(c, axis); });
}

}  // namespace

void RebuildLayout(RectTransform& root) {
  // Safe areas come first because they change the sizes that fitters and groups below them divide,
  // and they apply even when the tree has no controllers.
  ApplySafeAreas(root);
  if (!HasControllers(root)) return;
  // Width is fully settled before height is calculated, since heights may depend on it: a grid
  // counts its rows from the width it was given.
  for (int axis = 0; axis < 2; ++axis) {
    Calculate(root, axis);
    Set(root, axis);
  }
}

// ---- layout group base ---------------------------------------------------------------------

void LayoutGroup::VisitFields(FieldVisitor& v) {
  v("padding", padding);
  v("childAlignment", childAlignment);
}

// The returned reference points at one buffer per group, so a second call on the same group
// overwrites the list a caller may still be iterating.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
  _children.clear();
  RectTransform* rt = rectTransform();
  if (!rt) return _children;
  ForEachChild(*rt, [&](RectTransform& c) {
    if (!IgnoresLayout(c)) _children.push_back(&c);
  });
  return _children;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// The caller must have checked that rectTransform() is not null. With a width of 200, padding of
// 10 on both sides and 100 of content, the surplus is 80, so centred content starts at 10 + 40 =
// 50. A negative surplus moves centred or end-aligned content back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpace) const {
  const float required = requiredSpace + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const float available = rectTransform()->size()[axis];
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // The size is read before the call below re-anchors the child, because a stretched child's size
  // depends on its anchors.
  const float s = size >= 0 ? size : child.size()[axis];
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, s);
}

// ---- horizontal / vertical -----------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::VisitFields(FieldVisitor& v) {
  LayoutGroup::VisitFields(v);
  v("spacing", spacing);
  v("childControlWidth", childControlWidth);
  v("childControlHeight", childControlHeight);
  v("childForceExpandWidth", childForceExpandWidth);
  v("childForceExpandHeight", childForceExpandHeight);
  v("reverseArrangement", reverseArrangement);
}

// A child the group does not control keeps its current size as both min and preferred, so it is
// never squeezed. Force-expand still gives it a flexible share of at least 1, which widens its
// slot but not the child.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  LayoutSizes s;
  if (control) {
    s = GetLayoutSizes(child, axis);
  } else {
    s.min = s.preferred = child.size()[axis];
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
  const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  // True on the cross axis: the width of a vertical group or the height of a horizontal one. There
  // the largest child decides; on the main axis the children add up.
  const bool alongOther = isVertical() != (axis == 1);
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  const auto& children = LayoutChildren();
  for (RectTransform* c : children) {
    const LayoutSizes s = ChildSizes(*c, axis);
    if (alongOther) {
      totalMin = std::max(s.min + pad, totalMin);
      totalPreferred = std::max(s.preferred + pad, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + spacing;
      totalPreferred += s.preferred + spacing;
      totalFlexible += s.flexible;
    }
  }
  // Each child added one spacing, but there is none after the last. Three children of 50 with
  // spacing 10 and padding 20 give 20 + 180 - 10 = 190.
  if (!alongOther && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  SetLayoutInput(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const auto& children = LayoutChildren();
  const size_t count = children.size();
  auto childAt = [&](size_t i) { return children[reverseArrangement ? count - 1 - i : i]; };
  const float size = rt->size()[axis];
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool alongOther = isVertical() != (axis == 1);
  const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const float alignment = AlignmentOnAxis(axis);

  if (alongOther) {
    const float inner = size - pad;
    for (size_t i = 0; i < count; ++i) {
      RectTransform* c = childAt(i);
      const LayoutSizes s = ChildSizes(*c, axis);
      // With 100 inside the padding, min 20 and preferred 60, a child gets 60 when not flexible
      // and 100 when it is. Below its minimum it keeps the minimum and overflows. The inner max
      // keeps the upper bound from falling under the lower one, which std::clamp requires.
      const float required = std::clamp(inner, s.min, s.flexible > 0 ? std::max(inner, s.min) : s.preferred);
      const float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*c, axis, start, required);
      } else {
        const float offsetInCell = (required - c->size()[axis]) * alignment;
        SetChildAlongAxis(*c, axis, start + offsetInCell);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0;
  // Space beyond the preferred total either shifts the whole block by the alignment, when no child
  // is flexible, or is shared out by flexible weight: size 300, preferred 200 and total weight 2
  // give 50 per unit.
  const float surplus = size - preferredSize(axis);
  if (surplus > 0) {
    // The stored preferred size includes the padding and GetStartOffset adds it again, so it is
    // taken off here.
    if (flexibleSize(axis) == 0) pos = GetStartOffset(axis, preferredSize(axis) - pad);
    else if (flexibleSize(axis) > 0) itemFlexibleMultiplier = surplus / flexibleSize(axis);
  }
  // Between the two totals, children shrink in step: with min 100, preferred 200 and size 150 each
  // one gets halfway from its min to its preferred size. Equal totals are left out to avoid
  // dividing by zero.
  float minMaxLerp = 0;
  if (minSize(axis) != preferredSize(axis))
    minMaxLerp = std::clamp((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)), 0.0f, 1.0f);
  for (size_t i = 0; i < count; ++i) {
    RectTransform* c = childAt(i);
    const LayoutSizes s = ChildSizes(*c, axis);
    const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * itemFlexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*c, axis, pos, childSize);
    } else {
      // An uncontrolled child is aligned within its slot: 40 wide in a slot of 100, centred, it
      // moves 30 in.
      const float offsetInCell = (childSize - c->size()[axis]) * alignment;
      SetChildAlongAxis(*c, axis, pos + offsetInCell);
    }
    pos += childSize + spacing;
  }
}

// ---- grid -------------------------------------------------------------------------------

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
  LayoutGroup::VisitFields(v);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("startCorner", startCorner);
  v("startAxis", startAxis);
  v("constraint", constraint);
  v("constraintCount", constraintCount);
  // Clamped after the visit so that a loaded zero or negative count cannot become a divisor.
  constraintCount = std::max(constraintCount, 1);
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  const int n = static_cast<int>(LayoutChildren().size());
  const int count = std::max(constraintCount, 1);
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
      // Integer division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      minColumns = preferredColumns = (n + count - 1) / count;
    } else {
      // Without a constraint the preferred shape is roughly square, 3 columns for 7 children,
      // while the minimum stays at one column.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    SetLayoutInput(0, pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                   pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1);
    return;
  }
  const float width = rectTransform() ? rectTransform()->size().x : 0;
  // One spacing is added because the last column has no gap after it: width 320 with cells of 100
  // and spacing 10 holds 330 / 110 = 3 columns. The 0.001 keeps rounding from losing a column that
  // fits exactly.
  const int cellCountX = std::max(
      1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / std::max(cellSize.x + spacing.x, 1e-3f))));
  int minRows = 1;
  if (constraint == Constraint::FixedColumnCount) minRows = (n + count - 1) / count;
  else if (constraint == Constraint::FixedRowCount) minRows = count;
  else minRows = (n + cellCountX - 1) / cellCountX;
  const float space = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInput(1, space, space, -1);
}

void GridLayoutGroup::SetLayout(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const auto& children = LayoutChildren();
  // The first pass only anchors and sizes the cells. Positions wait for the second, when both
  // width and height are final, because wrapping can depend on either.
  if (axis == 0) {
    for (RectTransform* c : children) {
      c->SetAnchors({0, 1}, {0, 1});
      c->SetSizeDelta(cellSize);
    }
    return;
  }
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Vec2 size = rt->size();
  const int count = std::max(constraintCount, 1);
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = count;
    if (n > cellCountX) cellCountY = (n + cellCountX - 1) / cellCountX;
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = count;
    if (n > cellCountY) cellCountX = (n + cellCountY - 1) / cellCountY;
  } else {
    cellCountX = cellSize.x + spacing.x <= 0
                     ? INT32_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                               (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0
                     ? INT32_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) /
                                                               (cellSize.y + spacing.y))));
  }
  // The remainder mirrors columns and the quotient mirrors rows, so value 3 fills from the far end
  // on both axes.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Counts the cells in use, not those that would fit, so that a row of 2 children with room for
    // 5 is aligned as a block of 2.
    actualX = std::clamp(cellCountX, 1, n);
    actualY = std::clamp(cellCountY, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, n);
    actualX = std::clamp(cellCountX, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
  }
  const Vec2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
  const Vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      // With 3 cells per row, child 5 lands in column 2, row 1.
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(*children[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(*children[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

// ---- fitter and safe area -----------------------------------------------------------------

void ContentSizeFitter::SetLayout(int axis) {
  RectTransform* rt = rectTransform();
  const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (!rt || fit == FitMode::Unconstrained) return;
  // Own group's sizes were gathered bottom-up already; a text's come from its graphic.
  const LayoutSizes s = GetLayoutSizes(*rt, axis);
  // Only the size changes, so the element grows around its pivot. A graphic feeds the preferred
  // size alone, so MinSize needs a group or a LayoutElement to give more than zero.
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                fit == FitMode::MinSize ? s.min : s.preferred);
}

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
  v("horizontalFit", horizontalFit);
  v("verticalFit", verticalFit);
}

void SafeArea::Apply() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const Rect safe = Screen::safeArea();
  Vec2 mn(0, 0), mx(1, 1);
  // Anchors are fractions of the parent, so the result matches the safe area when the parent
  // covers the screen. On a height of 2000, an area from 100 to 1900 gives 0.05 and 0.95. An axis
  // that does not conform spans the whole parent.
  if (conformX) {
    mn.x = std::clamp(safe.x / w, 0.0f, 1.0f);
    mx.x = std::clamp((safe.x + safe.width) / w, mn.x, 1.0f);
  }
  if (conformY) {
    mn.y = std::clamp(safe.y / h, 0.0f, 1.0f);
    mx.y = std::clamp((safe.y + safe.height) / h, mn.y, 1.0f);
  }
  rt->SetAnchors(mn, mx);
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}

}  // namespace engine::ui
