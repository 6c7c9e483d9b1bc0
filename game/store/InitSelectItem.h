#pragma once
// Beside a store cell: restores the cell's selection frame once the cell has its item, for a
// cell that was enabled before the store gave it one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace game {

class InitSelectItem : public engine::Component {
  PLIMSETT_COMPONENT(InitSelectItem)

 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task WaitForSettings(engine::Ref<engine::Component> cell);

  engine::TaskHandle _check;
};

}  // namespace game
