#pragma once
// Keeps an element inside the screen's safe area (clear of notches and rounded corners) by
// setting its anchors to the safe rectangle; its offsets are zeroed. Meant for a full-screen
// container directly under a canvas. On a screen without a notch it covers the whole canvas.

#include "engine/data/FieldVisitor.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class SafeArea : public UiBehaviour {
  PLIMSETT_COMPONENT(SafeArea)

 public:
  bool conformX = true;  // follow the safe area's left and right edges
  bool conformY = true;  // follow its top and bottom edges

  // Sets the anchors from the current screen (the layout pass calls it).
  void Apply();
  void VisitFields(FieldVisitor& v) override {
    v("conformX", conformX);
    v("conformY", conformY);
  }
};

}  // namespace engine::ui
