#pragma once
// Clips the element's children to its rectangle (scroll views, masked lists).

#include "engine/data/FieldVisitor.h"
#include "engine/ui/Clipper.h"

namespace engine::ui {

class RectMask2D : public Clipper {
  PLIMSETT_COMPONENT(RectMask2D)
};

}  // namespace engine::ui
