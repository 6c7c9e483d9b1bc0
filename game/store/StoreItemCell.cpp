/*
 * Draws a store cell from its item settings and the saved state, and passes on taps on its button.
 * SetSettings has to come before Init, which sets the picture and the overlays. Lock and selection
 * are read from Saves at each query and not kept in the cell, so after a change made elsewhere the
 * overlays stay as they were until Init runs again.
 */
#include "game/store/StoreItemCell.h"

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Saves.h"
#include "game/store/StoreEvents.h"

namespace game {

namespace {
// Null objects are ignored, so a layout may leave out parts, and SetActive is called only when the
// state differs.
void Show(engine::GameObject* object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& ref, bool on) {
  if (T* t = ref.get()) Show(t->gameObject(), on);
}
void Show(const engine::Ref<engine::GameObject>& ref, bool on) { Show(ref.get(), on); }
}  // namespace

void StoreItemCell::VisitFields(engine::FieldVisitor& v) {
  v("_itemImage", _itemImage);
  v("_itemSelect", _itemSelect);
  v("_itemLocked", _itemLocked);
  v("_itemLockedVideo", _itemLockedVideo);
  v("_highLighted", _highLighted);
  v("_unlockEffect", _unlockEffect);
}

void StoreItemCell::Start() {
  // The layout binds the cell's button to the click.
  if (auto* button = GetComponent<engine::ui::Button>())
    _buttonHandle = button->onClick.Subscribe([this] { OnClickedInvoke(); });
}

void StoreItemCell::OnDestroy() {
  // The click handler captures this, so it must not outlive the cell.
  if (auto* button = GetComponent<engine::ui::Button>(); button && _buttonHandle) button->onClick.Unsubscribe(_buttonHandle);
  _buttonHandle = {};
}

void StoreItemCell::Init() {
  if (!_settings) {
    engine::Log::Warning("{}: store cell initialised without an item", gameObject()->path());
    return;
  }
  if (engine::ui::Image* image = _itemImage.get()) {
    const std::string picture = Picture();
    if (!picture.empty()) image->SetSprite(picture);
    else engine::Log::Warning("{}: no picture for the store item '{}'", gameObject()->path(), _settings->Id());
  }
  // Init can run again on a cell already drawn, so old overlays are cleared before the current
  // ones are chosen.
  Show(_itemLocked, false);
  Show(_itemLockedVideo, false);
  Show(_highLighted, false);
  Show(_itemSelect, IsSelected());
  if (IsLocked()) {
    // The video count picks the overlay: 0 shows the coin lock, 3 shows the video lock.
    if (_settings->VideoAdsCount() <= 0) Show(_itemLocked, true);
    else Show(_itemLockedVideo, true);
  }
}

bool StoreItemCell::IsLocked() const { return _settings && Saves::StoreItem(*_settings).IsLocked(); }

bool StoreItemCell::IsSelected() const {
  return _settings && _settings->Id() == Saves::SelectedStoreItem().Value();
}

void StoreItemCell::Select() {
  if (!_settings) return;
  Saves::SelectedStoreItem().SetValue(_settings->Id());
  Show(_itemSelect, true);
}

// Only the frame goes; the saved selection stays until another cell's Select replaces it.
void StoreItemCell::Deselect() { Show(_itemSelect, false); }

void StoreItemCell::HighLight(float value) {
  if (!gameObject()->activeInHierarchy()) return;
  engine::StartSequence(*this, HighLightFor(value));
}

engine::Task StoreItemCell::HighLightFor(float seconds) {
  Show(_highLighted, true);
  co_await engine::Delay(seconds);
  Show(_highLighted, false);
}

void StoreItemCell::Unlock() {
  // The charge hook runs while the saved lock is still set and before the Save below.
  ChargeForUnlock();
  if (_settings) {
    Saves::StoreItem(*_settings).SetIsLocked(false);
    // The lock write alone waits for the next flush; an unlock is a purchase and must not be
    // lost if the game is closed before anything else is saved.
    engine::PreferenceStore::Get().Save();
  }
  Show(_highLighted, false);
  Show(_itemLocked, false);
  Show(_itemLockedVideo, false);
  Show(_unlockEffect, true);
  StoreEvents::OnItemUnlocked().Raise();
}

void StoreItemCell::OnClickedInvoke() {
  if (_settings) _onItemClicked.Raise(_settings->Id());
}

}  // namespace game
