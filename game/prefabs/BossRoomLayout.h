#pragma once
// Where things stand in the boss room, metres. The room's origin is the middle of the wall
// with the double door, on the floor; +z runs into the room, x across it. The level
// generator places the room (tools/levelgen) and the prefabs build it from these numbers.
// Plain floats: the generator includes this without the engine.

namespace game {

struct RoomSpot {
  float x, z;
  float rotY;  // degrees about +y; 0 faces into the room (+z), 180 faces the door
};

// The looks a boss room comes in; the room's prefab is "BossRoom" followed by the look.
inline constexpr const char* BOSS_ROOM_LOOKS[] = {"Executive", "CopyRoom", "PrintWorks", "Boardroom", "Penthouse", "Vault"};

namespace door_layout {
inline constexpr float ROOM_HALF_WIDTH = 5.0f;  // the corridor's width carries on into the room
inline constexpr float LEAF_WIDTH = 1.3f;       // each of the two leaves; the doorway is twice that
inline constexpr float DOOR_HEIGHT = 2.5f;
inline constexpr float ROOM_DEPTH = 16.0f;  // from the door to the back wall
// The volume in front of the door that opens it: the player walks into it well before the
// weapon is thrown through the doorway.
inline constexpr float VOLUME_DEPTH = 10.0f;
}  // namespace door_layout

namespace room_layout {
inline constexpr RoomSpot ENTRY{0.0f, 3.0f, 0.0f};    // where the player walks first
inline constexpr RoomSpot BOSS{0.0f, 10.5f, 180.0f};  // the boss of the hand and weapon fights
inline constexpr RoomSpot PLAYER{0.0f, 9.0f, 0.0f};   // the player of the hand and weapon fights
}  // namespace room_layout

namespace scanner_layout {
inline constexpr RoomSpot FIXTURE{0.0f, 11.0f, 0.0f};
// In the fixture's space:
inline constexpr float COPIER_W = 1.1f, COPIER_H = 1.0f, COPIER_D = 0.8f;
inline constexpr RoomSpot BOSS_POINT{0.0f, 0.52f, 180.0f};
inline constexpr RoomSpot PLAYER_POINT{0.0f, -3.6f, 0.0f};
}  // namespace scanner_layout

namespace press_layout {
inline constexpr RoomSpot FIXTURE{1.2f, 11.2f, 0.0f};
// In the fixture's space:
inline constexpr float HOUSING_W = 1.3f, HOUSING_H = 2.4f, HOUSING_D = 1.0f;
inline constexpr float ROLLER_LENGTH = 1.6f;
inline constexpr float ROLLER_RADIUS = 0.16f;
inline constexpr float SLIM_WIDTH = 1.2f;     // the flat copy, head to toe... across
inline constexpr float TABLE_LENGTH = 3.4f;   // the out-feed table on the press's left
inline constexpr RoomSpot BOSS_WAIT{2.6f, 1.8f, 0.0f};   // back to the player until the weapon hits
inline constexpr RoomSpot BOSS_START{1.3f, 0.0f, 180.0f};  // hand in the rollers
inline constexpr RoomSpot BOSS_END{0.3f, 0.0f, 180.0f};    // swallowed
inline constexpr RoomSpot PLAYER_POINT{1.0f, -4.4f, 0.0f};
}  // namespace press_layout

}  // namespace game
