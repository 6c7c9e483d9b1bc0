#pragma once
// The look of the desktop ad screens, in the casual style of the game's own screens: deep navy
// backdrop, white rounded cards, bold labels in dark ink, bright accents. Builders make the
// UI elements the full-screen ad and the banner are made of. Units are canvas units.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}  // namespace engine

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace platform::ad_look {

inline const engine::Color INK = engine::Color::FromHex(0x1E2A44);
inline const engine::Color MUTED = engine::Color::FromHex(0x5B6781);
inline const engine::Color BACKDROP = engine::Color::FromHex(0x0B1020);
inline const engine::Color GLOW = engine::Color::FromHex(0x3BA7FF, 0.4f);
inline const engine::Color BADGE = engine::Color::FromHex(0xFFD23F);
inline const engine::Color CHIP = engine::Color::FromHex(0xE8ECF3);
inline const engine::Color TRACK = engine::Color::FromHex(0xD5DBE5);
inline const engine::Color FILL = engine::Color::FromHex(0x3DDC6B);
inline const engine::Color ACCENT = engine::Color::FromHex(0x3BA7FF);
inline const engine::Color DONE = engine::Color::FromHex(0xDDF6E4);
inline const engine::Color DONE_TEXT = engine::Color::FromHex(0x23A64A);
inline const engine::Color BANNER = engine::Color::FromHex(0xF7F8FB);
inline const engine::Color BANNER_EDGE = engine::Color::FromHex(0xC9D0DB);

// True while a running engine's world can take new objects and destroy requests (not before
// an engine starts, nor while one shuts down).
bool WorldAvailable();

// Where an element sits in its parent: anchor point and pivot, as fractions of the size.
struct Anchor {
  engine::Vec2 point, pivot;
};
inline constexpr Anchor CENTER{{0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor TOP{{0.5f, 1.0f}, {0.5f, 1.0f}};
inline constexpr Anchor BOTTOM{{0.5f, 0.0f}, {0.5f, 0.0f}};
inline constexpr Anchor LEFT{{0.0f, 0.5f}, {0.0f, 0.5f}};
inline constexpr Anchor RIGHT{{1.0f, 0.5f}, {1.0f, 0.5f}};
inline constexpr Anchor TOP_LEFT{{0.0f, 1.0f}, {0.0f, 1.0f}};
inline constexpr Anchor TOP_RIGHT{{1.0f, 1.0f}, {1.0f, 1.0f}};

// An element `size` units big, `position` units from its anchor point.
engine::ui::RectTransform* Element(const std::string& name, engine::Transform* parent, const Anchor& anchor,
                                   engine::Vec2 position, engine::Vec2 size);
// An element covering its whole parent.
engine::ui::RectTransform* Stretched(const std::string& name, engine::Transform* parent);
// A picture ("sprite:panel"; empty for a plain colour). Decoration takes no pointer hits.
engine::ui::Image* Picture(engine::ui::RectTransform* rect, const std::string& sprite, const engine::Color& color,
                           bool sliced = false);
// A single-line bold (or regular) label centred in its element, shrunk to fit when too long.
engine::ui::Text* Label(engine::ui::RectTransform* rect, const std::string& text, int size, const engine::Color& color,
                        bool bold = true);

}  // namespace platform::ad_look
