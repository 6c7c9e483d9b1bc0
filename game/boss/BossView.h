#pragma once
// The boss's look during the fight: its face flashes at every blow (a pained face for 0.4 s,
// then the resting one) and its damage stages (a head that gets more battered) follow the
// accumulated damage.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/boss/BossFace.h"
#include "game/core/Countdown.h"

namespace game {

class BossModeController;

class BossView : public engine::Component {
  PLIMSETT_COMPONENT(BossView)

 public:
  static constexpr float FLASH_SECONDS = 0.4f;  // scaled time a flashed face stays
  static constexpr int FACE_COUNT = 8;
  static constexpr int FACE_PRESSED = 4;        // the press closes on the hand
  static constexpr int FACE_PRESS_HIT = 5;
  static constexpr int FACE_THROW_PRESS = 6;    // struck by the thrown weapon, at the press
  static constexpr int FACE_THROW = 7;          // the same elsewhere; also the boss's own resting face
  static inline const engine::PropertyId TextureName = engine::PropertyToID("_Texture");

  std::vector<BossSpecialView> specialView;         // faces 0 to 7
  std::vector<engine::Ref<engine::GameObject>> views;  // damage stages, exactly one active

  void SetView(int index);
  // Flashes face `index`.
  void UpdateView(int index);
  // Puts `view`'s resting (isMiddle) or flashed texture on without a flash.
  void UpdateView(bool isMiddle, const BossSpecialView& view);
  void OnHit(float value);
  void OnWeaponThrow();
  void OnPress();
  void ChangeFaceCor(const BossSpecialView& view);

  int activeView() const;
  const engine::Texture* shownFace() const;
  bool isFlashing() const { return _faceTimer.running(); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  static void SetFace(const BossSpecialView& view, const std::shared_ptr<engine::Texture>& texture);
  const BossSpecialView* Face(int index) const;

  engine::Ref<BossModeController> _bossModeController;
  Countdown _faceTimer;  // scaled; the running flash
  int _flashFace = -1;   // face the running flash returns to its rest
  bool _subscribed = false;
};

}  // namespace game
