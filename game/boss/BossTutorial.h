#pragma once
// The fight's on-screen hint: "tap" for the scanner and the press, "swipe" for the giant hand
// and the weapon. Both are hidden whenever the hint's panel opens.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/BossMode.h"

namespace game {

class BossTutorial : public engine::Component {
  PLIMSETT_COMPONENT(BossTutorial)

 public:
  engine::Ref<engine::GameObject> tapTutorial;
  engine::Ref<engine::GameObject> moveTutorial;

  void Switch(BossMode bossMode, bool isOn);

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
