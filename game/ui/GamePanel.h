#pragma once
// The in-game screen: flashes a damage image when a thrown object hits the player and shows
// the boss bar once a boss fight starts.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "game/core/BossMode.h"

namespace engine::ui {
class Image;
}

namespace game {

class GamePanel : public engine::Component {
  PLIMSETT_COMPONENT(GamePanel)

 public:
  static constexpr float FLASH_STEP = 0.05f;  // seconds per alpha step of the damage flash

  void RestartGame();
  void OnBossStart(BossMode mode);
  void DamageFlash();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task Flash();
  void SetDamageAlpha(float alpha);

  engine::Ref<engine::ui::Image> _damageImage;  // "damageImage"
  engine::Ref<engine::GameObject> _bossPanel;   // the boss progress panel, if the scene has one
  std::string _bossPanelType = "BossPanel";
  engine::Color _col;
  bool _subscribedBoss = false;
  bool _subscribedFlash = false;
};

}  // namespace game
