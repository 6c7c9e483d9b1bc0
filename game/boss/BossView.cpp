/*
 * Turns damage into looks by two separate means: SetView activates one damage stage, and the
 * UpdateView overloads change the face texture. The boss-hit event brings OnHit the value from
 * which it picks both, while OnWeaponThrow and OnPress only flash a face. A flash puts Texture2 on
 * at once, and Update puts Texture1 back when _faceTimer ends, with _flashFace telling which face
 * to restore. Start has to find the controller first, since its mode decides which faces are used.
 */
#include "game/boss/BossView.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/time/Time.h"
#include "game/boss/BossModeController.h"
#include "game/core/GameEvents.h"

namespace game {

void BossView::Start() {
  _bossModeController = gameObject()->GetComponentInParent<BossModeController>(true);
  const BossModeController* controller = _bossModeController.get();
  const bool press = controller && controller->Mode() == BossMode::Press;
  // A fight at the press starts at stage 2 and OnHit leaves it there, as it changes stages in the
  // other modes only.
  SetView(press ? 2 : 0);
  // The faces share one material, which outlives the level: whatever the last fight left on
  // it must not greet the next one.
  if (const BossSpecialView* own = Face(FACE_THROW)) UpdateView(true, *own);
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnBossHit.Subscribe(this, &BossView::OnHit);
    _subscribed = true;
  }
}

void BossView::OnDestroy() {
  if (!_subscribed) return;
  _subscribed = false;
  if (GameEvents* events = GameEvents::Instance()) events->OnBossHit.Unsubscribe(this, &BossView::OnHit);
}

const BossSpecialView* BossView::Face(int index) const {
  // A list that is too short gives null, and the callers then leave the face as it is.
  if (index < 0 || index >= static_cast<int>(specialView.size())) return nullptr;
  return &specialView[static_cast<size_t>(index)];
}

void BossView::SetFace(const BossSpecialView& view, const std::shared_ptr<engine::Texture>& texture) {
  if (engine::Material* m = view.FaceMaterial()) m->SetTexture("_Texture", texture);
}

void BossView::SetView(int index) {
  if (index == 3) _faceTimer.Stop();
  // An index outside the list switches all stages off.
  for (size_t i = 0; i < views.size(); ++i)
    if (engine::GameObject* stage = views[i].get()) stage->SetActive(static_cast<int>(i) == index);
}

void BossView::UpdateView(int index) {
  _faceTimer.Stop();
  // Cleared first, so that an unknown index leaves no flash behind for Update to finish.
  _flashFace = -1;
  if (const BossSpecialView* view = Face(index)) {
    _flashFace = index;
    ChangeFaceCor(*view);
  }
}

// `_flashFace` must already name this face: Update restores the face it names, not `view`.
void BossView::ChangeFaceCor(const BossSpecialView& view) {
  SetFace(view, view.Texture2());
  _faceTimer.Start(FLASH_SECONDS);
}

void BossView::UpdateView(bool isMiddle, const BossSpecialView& view) {
  // A flash still running would put its own resting face back over this one.
  _faceTimer.Stop();
  SetFace(view, isMiddle ? view.Texture1() : view.Texture2());
}

void BossView::Update() {
  if (!_faceTimer.Tick(engine::Time::deltaTime())) return;
  if (const BossSpecialView* view = Face(_flashFace)) SetFace(*view, view->Texture1());
}

// At 0.45 the boss takes stage 2 and flashes face 0. From 0.8 on it takes stage 4 and face 2 goes
// on without a flash: its resting texture at 0.85, its other one, with no timer to take it off, at
// 0.95.
void BossView::OnHit(float value) {
  const BossModeController* controller = _bossModeController.get();
  if (controller && controller->Mode() == BossMode::Press) {
    UpdateView(FACE_PRESS_HIT);
  } else if (value < 0.2f) {
    SetView(0);
    UpdateView(3);
  } else if (value < 0.4f) {
    SetView(1);
    UpdateView(3);
  } else if (value < 0.6f) {
    SetView(2);
    UpdateView(0);
  } else if (value < 0.8f) {
    SetView(3);
    UpdateView(1);
  } else {
    SetView(4);
    if (const BossSpecialView* view = Face(2)) UpdateView(value < 0.9f, *view);
  }
}

void BossView::OnWeaponThrow() {
  const BossModeController* controller = _bossModeController.get();
  UpdateView(controller && controller->Mode() == BossMode::Press ? FACE_THROW_PRESS : FACE_THROW);
}

void BossView::OnPress() { UpdateView(FACE_PRESSED); }

int BossView::activeView() const {
  for (size_t i = 0; i < views.size(); ++i)
    if (const engine::GameObject* stage = views[i].get(); stage && stage->activeSelf()) return static_cast<int>(i);
  return -1;
}

// Asking face 0 is enough, because the faces share one material.
const engine::Texture* BossView::shownFace() const {
  const BossSpecialView* any = Face(0);
  const engine::Material* m = any ? any->FaceMaterial() : nullptr;
  return m ? m->GetTexture("_Texture") : nullptr;
}

void BossView::VisitFields(engine::FieldVisitor& v) {
  v("specialView", specialView);
  v("views", views);
}

PLIMSETT_REGISTER_COMPONENT(BossView)

}  // namespace game
