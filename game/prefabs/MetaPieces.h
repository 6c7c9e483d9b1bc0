#pragma once
// Building blocks of the office building's prefabs: looks, solids, floor zones, the staff,
// price signs and money points. Places are laid out around their footprint's centre with
// the staff facing -z, towards the camera.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::meta_pieces {

inline constexpr float MONEY_POINT_SCALE = 0.22f;  // bills are modelled 1.2 units wide
inline constexpr float ZONE_HEIGHT = 2.0f;        // metres of a floor zone's volume

enum class Staff { Typer, Programmer, Manager, PrinterMan };

// A child of `parent` at a local pose (degrees about y).
engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vec3 position, float yaw = 0.0f);
// A piece of furniture: its look and a box the avatar cannot walk through.
engine::GameObject* Furniture(const std::string& name, engine::Transform* parent, const char* mesh, engine::Vec3 position,
                              float yaw, engine::Vec3 blockSize);
// A look only (small things on a desk).
engine::GameObject* Prop(const std::string& name, engine::Transform* parent, const char* mesh, engine::Vec3 position,
                         float yaw = 0.0f);
// A box the printer man walks around (cut out of the navigation mesh), with no collider.
void NavFootprint(engine::GameObject& go, engine::Vec3 size, engine::Vec3 center);
// A floor zone only the avatar meets.
void Zone(engine::GameObject& go, engine::Vec3 size, engine::Vec3 center);
// A flat translucent rectangle and a frame on the floor, `size` x by z.
void FloorMarking(engine::Transform* parent, engine::Vec2 size, engine::Color frame, engine::Color fill);
// A member of staff in the look named `look`, with its animator and worker component.
engine::GameObject* Person(const std::string& name, engine::Transform* parent, Staff kind, const std::string& look,
                           engine::Vec3 position, float yaw);
// The price board of a buy or no-money view; its price label is written by MetaPlacePrice.
engine::GameObject* PriceSign(engine::Transform* parent, engine::Vec3 position, engine::Color priceColor);
// A money point with its stack centre and zone.
engine::GameObject* MoneyPoint(engine::Transform* parent, engine::Vec3 position);
// A desk's pile of paper (optionally losing a sheet a second) and the printer man's drop
// point beside the desk, wired to it.
engine::GameObject* PaperStack(engine::Transform* parent, engine::Vec3 position, bool autoRemove);
engine::GameObject* DropPoint(engine::Transform* parent, engine::Vec3 position, engine::GameObject* paperStack);

}  // namespace game::meta_pieces
