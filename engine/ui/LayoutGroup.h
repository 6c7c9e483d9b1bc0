#pragma once
// Base of the layout groups: places the element's active children (except those with
// LayoutElement.ignoreLayout) inside its rectangle less the padding.

#include <vector>

#include "engine/data/FieldVisitor.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  void VisitFields(FieldVisitor& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
};

class LayoutGroup : public LayoutController {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  bool reportsSize() const override { return true; }
  void VisitFields(FieldVisitor& v) override;

 protected:
  // The children the group places; the list is reused from call to call.
  const std::vector<RectTransform*>& LayoutChildren() const;
  // Where content of `requiredSpace` (padding excluded) starts along `axis`, from the left or
  // top edge, following childAlignment.
  float GetStartOffset(int axis, float requiredSpace) const;
  float AlignmentOnAxis(int axis) const;
  // Places a child `pos` units from the left (axis 0) or top (axis 1) edge; with `size` >= 0
  // also sizes it.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);

 private:
  mutable std::vector<RectTransform*> _children;
};

}  // namespace engine::ui
