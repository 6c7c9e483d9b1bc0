#pragma once
// Sizes its own element to what its content asks for (a text's preferred size, a layout
// group's total), per axis.

#include "engine/ui/LayoutController.h"
#include "engine/data/FieldVisitor.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public LayoutController {
  PLIMSETT_COMPONENT(ContentSizeFitter)

 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout(int axis) override;
  bool sizesSelf() const override { return true; }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine::ui

PLIMSETT_ENUM_NAMES(engine::ui::FitMode, {engine::ui::FitMode::Unconstrained, "Unconstrained"},
                    {engine::ui::FitMode::MinSize, "MinSize"}, {engine::ui::FitMode::PreferredSize, "PreferredSize"})
