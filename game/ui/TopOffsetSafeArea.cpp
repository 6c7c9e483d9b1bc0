/*
 * Shifts its element down once, at Start, by the screen height lost to the safe area.
 */
#include "game/ui/TopOffsetSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TopOffsetSafeArea::Start() {
  auto* rt = dynamic_cast<engine::ui::RectTransform*>(transform());
  const float screenHeight = static_cast<float>(engine::Screen::height());
  const float safeHeight = engine::Screen::safeArea().height;
  if (!rt || screenHeight <= 0.0f || safeHeight >= screenHeight) return;
  // Pixels become canvas units: a 2400-pixel screen with a safe height of 2280 gives 1920 / 2400 *
  // 120 = 96.
  const float offset = DEFAULT_SREEN_HEIGHT / screenHeight * (screenHeight - safeHeight);
  rt->SetAnchoredPosition(rt->anchoredPosition() - engine::Vec2(0.0f, offset));
}

PLIMSETT_REGISTER_COMPONENT(TopOffsetSafeArea)

}  // namespace game
