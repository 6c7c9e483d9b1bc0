#include "game/store/WeaponStoreItem.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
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
void Show(engine::GameObject* object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& ref, bool on) {
  if (T* t = ref.get()) Show(t->gameObject(), on);
}
void Show(const engine::Ref<engine::GameObject>& ref, bool on) { Show(ref.get(), on); }
}  // namespace

void WeaponStoreItem::VisitFields(engine::FieldVisitor& v) {
  v("_config", _config);
  v("_itemImage", _itemImage);
  v("_itemSelect", _itemSelect);
  v("_itemLocked", _itemLocked);
  v("_itemLockedVideo", _itemLockedVideo);
  v("_highLighted", _highLighted);
  v("_unlockEffect", _unlockEffect);
}

void WeaponStoreItem::Start() {
  // The layout binds the cell's button to the click.
  if (auto* button = GetComponent<engine::ui::Button>())
    _buttonHandle = button->onClick.Subscribe([this] { OnClickedInvoke(); });
}

void WeaponStoreItem::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>(); button && _buttonHandle) button->onClick.Unsubscribe(_buttonHandle);
  _buttonHandle = {};
}

void WeaponStoreItem::Init() {
  if (!_settings) {
    engine::Log::Warning("{}: store cell initialised without an item", gameObject()->path());
    return;
  }
  const Weapon* weapon = _config ? _config->GetById(_settings->Id()) : nullptr;
  if (engine::ui::Image* image = _itemImage.get()) {
    if (weapon) image->SetSprite(weapon->FrontSpriteName());
    else engine::Log::Warning("{}: no weapon with id '{}' for its picture", gameObject()->path(), _settings->Id());
  }
  Show(_itemLocked, false);
  Show(_itemLockedVideo, false);
  Show(_highLighted, false);
  Show(_itemSelect, IsSelected());
  if (IsLocked()) {
    if (_settings->VideoAdsCount() <= 0) Show(_itemLocked, true);
    else Show(_itemLockedVideo, true);
  }
}

bool WeaponStoreItem::IsLocked() const { return _settings && Saves::StoreItem(*_settings).IsLocked(); }

bool WeaponStoreItem::IsSelected() const {
  return _settings && _settings->Id() == Saves::SelectedStoreItem().Value();
}

void WeaponStoreItem::Select() {
  if (!_settings) return;
  Saves::SelectedStoreItem().SetValue(_settings->Id());
  Show(_itemSelect, true);
}

void WeaponStoreItem::Deselect() { Show(_itemSelect, false); }

void WeaponStoreItem::HighLight(float value) {
  if (!gameObject()->activeInHierarchy()) return;
  engine::StartSequence(*this, HighLightFor(value));
}

engine::Task WeaponStoreItem::HighLightFor(float seconds) {
  Show(_highLighted, true);
  co_await engine::Delay(seconds);
  Show(_highLighted, false);
}

void WeaponStoreItem::Unlock() {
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

void WeaponStoreItem::OnClickedInvoke() {
  if (_settings) _onItemClicked.Raise(_settings->Id());
}

PLIMSETT_REGISTER_COMPONENT(WeaponStoreItem)

}  // namespace game
