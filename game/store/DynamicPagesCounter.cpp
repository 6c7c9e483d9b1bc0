/*
 * Builds a row of dots from the controller's page count, then lights the one whose index the
 * scroll snap reports. OnEnable sizes the backdrop, spawns the dots, lights the first and then
 * subscribes. OnDisable unsubscribes and destroys the dots, so enabling again starts from an empty
 * list and picks up a changed page count.
 */
#include "game/store/DynamicPagesCounter.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/store/PagePointer.h"
#include "game/store/StoreController.h"
#include "game/store/StoreScrollSnap.h"

namespace game {

void DynamicPagesCounter::VisitFields(engine::FieldVisitor& v) {
  v("_storeScrollSnap", _storeScrollSnap);
  v("_storeController", _storeController);
  v("_onePageBackgroundPanelSize", _onePageBackgroundPanelSize);
  v("_pointerTemplate", _pointerTemplate);
  v("_background", _background);
  v("_parent", _parent);
}

void DynamicPagesCounter::OnEnable() {
  const StoreController* store = _storeController.get();
  const int pages = store ? store->PageCount() : 0;
  // Only the width follows the page count: at 100 units per page, 3 pages give 300.
  if (engine::ui::RectTransform* background = _background.get())
    background->SetSizeDelta({_onePageBackgroundPanelSize * static_cast<float>(pages), background->sizeDelta().y});
  engine::Transform* parent = _parent.get() ? _parent.get() : transform();
  for (int i = 0; i < pages; ++i) {
    engine::GameObject* dot = engine::PrefabLibrary::Spawn(_pointerTemplate, parent);
    auto* pointer = dot ? dot->GetComponent<PagePointer>() : nullptr;
    // An object without a PagePointer could be neither lit nor tracked for removal, so it is
    // destroyed here, and the loop ends rather than log the same error for each page.
    if (!pointer) {
      engine::Log::Error("{}: the dot template '{}' has no PagePointer", gameObject()->path(), _pointerTemplate);
      if (dot) engine::Destroy(dot);
      break;
    }
    _pagePointers.emplace_back(pointer);
  }
  ChangeIndex(0);
  if (StoreScrollSnap* snap = _storeScrollSnap.get())
    _indexHandle = snap->OnChangeIndex.Subscribe([this](int value) { ChangeIndex(value); });
}

void DynamicPagesCounter::OnDisable() {
  if (StoreScrollSnap* snap = _storeScrollSnap.get(); snap && _indexHandle) snap->OnChangeIndex.Unsubscribe(_indexHandle);
  _indexHandle = {};
  for (auto& pointer : _pagePointers)
    if (PagePointer* p = pointer.get()) engine::Destroy(p->gameObject());
  _pagePointers.clear();
}

void DynamicPagesCounter::ChangeIndex(int value) {
  // Putting out lit dots first also covers freshly spawned ones whose template is saved lit.
  for (auto& pointer : _pagePointers)
    if (PagePointer* p = pointer.get(); p && p->IsActive()) p->Disable();
  if (value >= 0 && value < static_cast<int>(_pagePointers.size()))
    if (PagePointer* p = _pagePointers[static_cast<size_t>(value)].get()) p->Enable();
}

PLIMSETT_REGISTER_COMPONENT(DynamicPagesCounter)

}  // namespace game
