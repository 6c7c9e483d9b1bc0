#pragma once
// Components that size or place elements each layout pass: layout groups (place their
// children) and content size fitters (size their own element). The pass runs per axis,
// horizontal first: sizes are gathered from the leaves up, then set from the root down.

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectTransform;

class LayoutController : public UiBehaviour {
 public:
  // Bottom-up: work out this element's own min / preferred / flexible size along `axis`.
  virtual void CalculateLayoutInput(int axis) { (void)axis; }
  // Top-down: set sizes and positions along `axis`.
  virtual void SetLayout(int axis) = 0;
  // True for controllers that report sizes for their element (layout groups).
  virtual bool reportsSize() const { return false; }
  // Fitters size their element before groups lay out its children.
  virtual bool sizesSelf() const { return false; }

  float minSize(int axis) const { return _min[axis]; }
  float preferredSize(int axis) const { return _preferred[axis]; }
  float flexibleSize(int axis) const { return _flexible[axis]; }

 protected:
  void SetLayoutInput(int axis, float min, float preferred, float flexible) {
    _min[axis] = min;
    _preferred[axis] = preferred;
    _flexible[axis] = flexible;
  }

 private:
  float _min[2] = {0, 0}, _preferred[2] = {0, 0}, _flexible[2] = {0, 0};
};

// Layout sizes of an element as its parent's layout group sees them.
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};
LayoutSizes GetLayoutSizes(const RectTransform& rt, int axis);
bool IgnoresLayout(const RectTransform& rt);

// Runs the layout pass over a tree (safe areas, fitters, groups).
void RebuildLayout(RectTransform& root);

}  // namespace engine::ui
