#pragma once
// Base of the components that clip their children to their own rectangle (Mask, RectMask2D).
// Clipping is by the element's axis-aligned screen rectangle: both draw and pointer hits of
// the children are limited to it.

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Clipper : public UiBehaviour {
 public:
  // Whether the element's own graphic is drawn (it always takes pointer hits).
  virtual bool showsOwnGraphic() const { return true; }
};

}  // namespace engine::ui
