#pragma once
// Which reward sequence the build's win panel runs: the canvas carries both win panels, and
// this component, set in the start-up scene, keeps the chosen one and removes the other before
// the panel manager takes in its panels.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldVisitor.h"

namespace game {

enum class WinPanelKind {
  WinPanel,      // the gift bar towards a weapon, the multiplier on boss levels
  WinGiftPanel,  // a quarter of the gift bar and the multiplier after every level
};

class WinPanelChoice : public engine::Component {
  PLIMSETT_COMPONENT(WinPanelChoice)

 public:
  WinPanelKind Kind() const { return _winPanel; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;

 private:
  WinPanelKind _winPanel = WinPanelKind::WinPanel;
  engine::Ref<engine::GameObject> _winPanelObject;      // the panel running WinPanel
  engine::Ref<engine::GameObject> _winGiftPanelObject;  // the panel running WinGiftPanel
};

}  // namespace game

PLIMSETT_ENUM_NAMES(game::WinPanelKind, {game::WinPanelKind::WinPanel, "WinPanel"},
                    {game::WinPanelKind::WinGiftPanel, "WinGiftPanel"})
