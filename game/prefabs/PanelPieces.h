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

// A button that pays through a rewarded video: a rounded button with a video badge on its
// left, a loading spinner in the badge's place while no video is ready (the rewarded-ad
// gating), a shine, and a canvas group for fades. Its caption is the child "Label".
engine::ui::Button* RewardedButton(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                                   engine::Vec2 position, engine::Vec2 size, engine::Color color,
                                   const std::string& label, int labelSize);
// A rounded button with a shine and a canvas group (free claims, next level).
engine::ui::Button* ClaimButton(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                                engine::Vec2 position, engine::Vec2 size, engine::Color color,
                                const std::string& label, int labelSize);
// A quiet text button (skip, no thanks) with a canvas group.
engine::ui::Button* TextButton(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                               engine::Vec2 position, engine::Vec2 size, const std::string& label, int labelSize);

}  // namespace game::ui_look
