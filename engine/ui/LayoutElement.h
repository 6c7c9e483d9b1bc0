#pragma once
// Overrides the sizes a layout group reads for this element (canvas units; negative = not
// set, the element's graphic or own layout group decides), or takes it out of layout.

#include "engine/data/FieldVisitor.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class LayoutElement : public UiBehaviour {
  PLIMSETT_COMPONENT(LayoutElement)

 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  void VisitFields(FieldVisitor& v) override {
    v("ignoreLayout", ignoreLayout);
    v("minWidth", minWidth);
    v("minHeight", minHeight);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
    v("flexibleWidth", flexibleWidth);
    v("flexibleHeight", flexibleHeight);
  }
};

}  // namespace engine::ui
