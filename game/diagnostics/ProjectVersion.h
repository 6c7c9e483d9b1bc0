#pragma once
// Read-out of the build: "Build:" and the application version on the next line.

#include "engine/core/Component.h"

namespace game {

class ProjectVersion : public engine::Component {
  PLIMSETT_COMPONENT(ProjectVersion)

 public:
  void Start() override;
};

}  // namespace game
