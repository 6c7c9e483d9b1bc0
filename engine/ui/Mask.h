#pragma once
// Clips the element's children to its rectangle; the element's own graphic can be hidden
// (showMaskGraphic) while still taking pointer hits. The clip is the rectangle, not the
// shape of the graphic's sprite.

#include "engine/data/FieldVisitor.h"
#include "engine/ui/Clipper.h"

namespace engine::ui {

class Mask : public Clipper {
  PLIMSETT_COMPONENT(Mask)

 public:
  bool showMaskGraphic = true;
  bool showsOwnGraphic() const override { return showMaskGraphic; }
  void VisitFields(FieldVisitor& v) override { v("showMaskGraphic", showMaskGraphic); }
};

}  // namespace engine::ui
