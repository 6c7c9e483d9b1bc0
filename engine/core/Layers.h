#pragma once
// Names of the 32 object layers. Physics masks and the collision matrix use the numbers.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
 public:
  static constexpr int COUNT = 32;
  static constexpr int DEFAULT = 0;
  static constexpr int IGNORE_RAYCAST = 2;
  static constexpr int UI = 5;
  // -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, const std::string& name);
  // Bit mask of the named layers.
  static uint32_t GetMask(std::initializer_list<const char*> names);
};

}  // namespace engine
