#pragma once
// Something a toggle switches a debug widget of one kind on and off with.

#include "game/diagnostics/WidgetType.h"

namespace game {

class IToggleWidget {
 public:
  virtual ~IToggleWidget() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual game::WidgetType WidgetType() const = 0;
};

}  // namespace game
