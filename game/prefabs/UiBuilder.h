#pragma once
// Building blocks of the game's screens, in canvas units of the 1080x1920 reference: rounded
// buttons with bold outlined labels, pills for counters, dimmed backdrops. One look for every
// panel, set here.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game::ui_look {

// The palette.
inline const engine::Color INK = engine::Color::FromHex(0x1E2A44);
inline const engine::Color OUTLINE = engine::Color::FromHex(0x1E2A44, 0.85f);
inline const engine::Color GREEN = engine::Color::FromHex(0x3DDC6B);
inline const engine::Color BLUE = engine::Color::FromHex(0x3BA7FF);
inline const engine::Color ORANGE = engine::Color::FromHex(0xFF9F1C);
inline const engine::Color RED = engine::Color::FromHex(0xFF4D5A);
inline const engine::Color YELLOW = engine::Color::FromHex(0xFFD23F);
inline const engine::Color PILL = engine::Color::FromHex(0x1E2A44, 0.45f);
inline const engine::Color DIM = engine::Color::FromHex(0x0B1020, 0.62f);

struct Anchor {
  engine::Vec2 min, max, pivot;
};
inline constexpr Anchor CENTER{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor TOP{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}};
inline constexpr Anchor TOP_LEFT{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}};
inline constexpr Anchor TOP_RIGHT{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}};
inline constexpr Anchor BOTTOM{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}};
inline constexpr Anchor BOTTOM_RIGHT{{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}};

// An element under `parent`; `position` is the offset from the anchor, `size` in units.
engine::ui::RectTransform* Element(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                                   engine::Vec2 position, engine::Vec2 size);
// An element covering its whole parent.
engine::ui::RectTransform* Stretched(const std::string& name, engine::Transform* parent);
// Turns `object` into a RectTransform element (the root of a prefab), stretched.
engine::ui::RectTransform* MakeRoot(engine::GameObject& object);

engine::ui::Image* AddImage(engine::ui::RectTransform* rect, const std::string& sprite, engine::Color color,
                            bool sliced = false);
// A bold label in the game's style: white with a dark outline unless `plain`.
engine::ui::Text* AddLabel(engine::ui::RectTransform* rect, const std::string& text, int size,
                           engine::Color color = engine::Color::White(), bool plain = false);
// A child label filling `parent`.
engine::ui::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                        engine::Color color = engine::Color::White(), bool plain = false);
// A big rounded button with a label; the object is called `name` (scripts click it by name).
engine::ui::Button* RoundedButton(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                                  engine::Vec2 position, engine::Vec2 size, engine::Color color,
                                  const std::string& label, int labelSize);
// A round icon button (close, settings).
engine::ui::Button* IconButton(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                               engine::Vec2 position, float size, const std::string& icon, engine::Color color);

}  // namespace game::ui_look
