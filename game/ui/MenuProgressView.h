#pragma once
// The five-level strip of the start screen (levels 5k+1 .. 5k+5, the fifth a boss level).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ProgressItem;

class MenuProgressView : public engine::Component {
  PLIMSETT_COMPONENT(MenuProgressView)

 public:
  static constexpr int BOSS_DELTA = 5;

  void Awake() override;
  void OnEnable() override;

 private:
  std::vector<engine::Ref<ProgressItem>> _items;
};

}  // namespace game
