#pragma once
// Pieces of the reward panels (the win panel and the gift panel): the multiplier bar, the gift
// bar, coins flying into a counter.

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class RectTransform;
}

namespace game::ui_look {

// The multiplier bar (a FinishBonusView): an arrow swinging over x2 x3 x5 x3 x2, under `parent`.
engine::GameObject* MultiplierBar(engine::Transform* parent);

// A picture of the gift weapon under `root`: its background, its front filled from the bottom
// as the gift comes closer, a glow and the rays shown once it is won, and the percentage.
struct GiftBarParts {
  engine::ui::RectTransform* gift;     // the whole group
  engine::ui::RectTransform* view;     // the picture that moves and grows
  engine::ui::RectTransform* extra;    // rays behind a won gift
  engine::ui::RectTransform* bg;       // the weapon's icon background
  engine::ui::RectTransform* front;    // the weapon's icon, filled
  engine::ui::RectTransform* percent;  // "25%"
};
GiftBarParts GiftBar(engine::ui::RectTransform* root);

// Coins (or bucks) that fly from where the object is shown into the icon of `counter` (a
// currency pill); inactive until shown.
engine::GameObject* CurrencyFlightTo(const std::string& name, engine::Transform* parent, const std::string& sprite,
                                     engine::GameObject* counter);

}  // namespace game::ui_look
