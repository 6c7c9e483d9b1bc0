#pragma once
// Settings shared by everything under an element: an opacity multiplier, whether selectables
// below may be used, and whether the pointer can hit anything below. Groups nest: values
// multiply (alpha) or combine (the others must all allow) up to the first group with
// ignoreParentGroups.

#include "engine/data/FieldVisitor.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class CanvasGroup : public UiBehaviour {
  PLIMSETT_COMPONENT(CanvasGroup)

 public:
  float alpha = 1.0f;  // [0, 1]
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void VisitFields(FieldVisitor& v) override;

  // Combined values of the groups on `object` and its ancestors.
  static float AlphaFor(const GameObject& object);
  static bool InteractableFor(const GameObject& object);
  static bool BlocksRaycastsFor(const GameObject& object);
};

}  // namespace engine::ui
