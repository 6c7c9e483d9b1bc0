#pragma once
// The store's page dots: one per store page on a backdrop sized to them, the current page's
// dot lit. Made each time the store shows, removed when it hides.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class PagePointer;
class StoreController;
class StoreScrollSnap;

class DynamicPagesCounter : public engine::Component {
  PLIMSETT_COMPONENT(DynamicPagesCounter)

 public:
  // Lights the dot of page `value` only (none for a value outside the pages).
  void ChangeIndex(int value);
  const std::vector<engine::Ref<PagePointer>>& Pointers() const { return _pagePointers; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<StoreScrollSnap> _storeScrollSnap;
  engine::Ref<StoreController> _storeController;
  float _onePageBackgroundPanelSize = 100.0f;  // canvas units of backdrop per page
  std::string _pointerTemplate;                // prefab of a dot (a PagePointer)
  engine::Ref<engine::ui::RectTransform> _background;
  engine::Ref<engine::Transform> _parent;
  std::vector<engine::Ref<PagePointer>> _pagePointers;
  engine::EventHandle _indexHandle;
};

}  // namespace game
