#pragma once
// Places children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), with
// spacing between them. With childControlWidth/Height the group sizes children from their
// layout sizes (min, then preferred, then shares of the leftover space by flexible size);
// without, children keep their size. childForceExpand gives every child a flexible share.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  virtual bool isVertical() const = 0;

 private:
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  PLIMSETT_COMPONENT(HorizontalLayoutGroup)

 protected:
  bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  PLIMSETT_COMPONENT(VerticalLayoutGroup)

 protected:
  bool isVertical() const override { return true; }
};

}  // namespace engine::ui
