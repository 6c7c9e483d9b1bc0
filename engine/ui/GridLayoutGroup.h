/*
 * Declares the settings of a grid layout and the overrides through which LayoutGroup's measuring
 * and placing reach it. Both passes take an axis, so width and height are handled in separate
 * calls. The enum name tables at the end give each setting's values a text form.
 */
#pragma once
// Places children in a grid of equal cells, filled row by row (startAxis Horizontal) or
// column by column from startCorner; the number of columns or rows can be fixed.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
  PLIMSETT_COMPONENT(GridLayoutGroup)

 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  // These settings are plain public fields: assigning one runs no code of this class, so the
  // assignment itself triggers no new layout.
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine::ui

// The tables stand outside the namespace, hence the fully qualified names. A new enumerator needs
// its own entry here to have a name.
PLIMSETT_ENUM_NAMES(engine::ui::GridLayoutGroup::Corner, {engine::ui::GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
                    {engine::ui::GridLayoutGroup::Corner::UpperRight, "UpperRight"},
                    {engine::ui::GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
                    {engine::ui::GridLayoutGroup::Corner::LowerRight, "LowerRight"})
PLIMSETT_ENUM_NAMES(engine::ui::GridLayoutGroup::Axis, {engine::ui::GridLayoutGroup::Axis::Horizontal, "Horizontal"},
                    {engine::ui::GridLayoutGroup::Axis::Vertical, "Vertical"})
PLIMSETT_ENUM_NAMES(engine::ui::GridLayoutGroup::Constraint,
                    {engine::ui::GridLayoutGroup::Constraint::Flexible, "Flexible"},
                    {engine::ui::GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
                    {engine::ui::GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"})
