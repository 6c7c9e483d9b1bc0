#pragma once
// A live debug widget, found by its kind.

#include "game/diagnostics/WidgetType.h"

namespace game {

class IPanelWidget {
 public:
  virtual ~IPanelWidget() = default;
  virtual game::WidgetType WidgetType() const = 0;
};

}  // namespace game
