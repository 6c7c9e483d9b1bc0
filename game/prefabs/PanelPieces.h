#pragma once
// Pieces shared by the game's panels: the panel root with its fade, the coin and bucks
// counters, the level label, the progress strip.

#include <string>

#include "game/prefabs/UiBuilder.h"
#include "game/ui/PanelId.h"

namespace game::ui_look {

// A full-screen panel under `canvas`: inactive, with a canvas group and its identifier.
engine::ui::RectTransform* PanelRoot(const std::string& name, engine::Transform* canvas, PanelId id);
// Keeps a top element clear of a notch.
void ClearOfNotch(engine::ui::RectTransform* rect);
// A dark full-screen backdrop that also stops taps reaching the game.
engine::ui::RectTransform* Backdrop(engine::Transform* panel);
// The coin counter pill at the top left, the bucks counter at the top right.
engine::GameObject* CoinsPill(engine::Transform* parent);
engine::GameObject* BucksPill(engine::Transform* parent);
// "LEVEL n" at the top centre, `y` units below the top.
engine::GameObject* LevelLabel(engine::Transform* parent, float y, int size);
// The five-level strip, `y` units below the top.
engine::GameObject* ProgressStrip(engine::Transform* parent, float y);

}  // namespace game::ui_look
