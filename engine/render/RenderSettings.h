#pragma once
// Scene-wide look: the gradient sky, ambient light and fog. Each scene may set them in its
// file under "settings": {"render": {...}} (field names as below); a scene without them gets
// the defaults, a bright day.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataError.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

struct RenderSettingsData {
  Color skyTopColor = Color::FromHex(0x4FA3E8);
  Color skyHorizonColor = Color::FromHex(0xCFEAF7);
  Color skyBottomColor = Color::FromHex(0xE9E2D6);
  Color ambientSkyColor = Color::FromHex(0xA8C0D8);
  Color ambientGroundColor = Color::FromHex(0x9A8F84);
  float ambientIntensity = 0.7f;
  bool fog = true;
  Color fogColor = Color::FromHex(0xCFEAF7);
  float fogStartDistance = 25.0f;  // metres from the camera
  float fogEndDistance = 90.0f;    // metres

  void VisitFields(FieldVisitor& v);
};

class RenderSettings {
 public:
  static RenderSettingsData& current();
  static void Reset();
  // Reads a scene's "render" settings over the defaults; faults go to `errors`.
  static void Apply(const nlohmann::json& settings, const std::string& sceneName, std::vector<DataError>& errors);
};

}  // namespace engine
