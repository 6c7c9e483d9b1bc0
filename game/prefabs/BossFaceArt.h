#pragma once
// The boss's faces: pictures painted when first drawn ("bossface:NAME" textures) shown on one face
// material ("bossface:material", shader "Boss/Face", texture property "_Texture").

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace game::boss_art {

inline constexpr const char* FACE_MATERIAL = "bossface:material";

// Names of the painted faces ("stern", "ouch", ...).
const std::vector<std::string>& FaceNames();
std::string FacePath(const std::string& name);  // "bossface:stern"

}  // namespace game::boss_art
