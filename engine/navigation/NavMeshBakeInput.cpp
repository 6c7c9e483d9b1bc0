#include "engine/navigation/NavMeshBakeInput.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshWalkable.h"

namespace engine {

namespace {
void Collect(const GameObject& go, NavMeshBakeInput& input) {
  if (!go.activeSelf() || go.isDestroyRequested()) return;
  for (const auto& c : go.components()) {
    if (!c->enabled()) continue;
    if (auto* w = dynamic_cast<const NavMeshWalkable*>(c.get())) {
      input.walkables.push_back(
          NavMeshBakeInput::MakeBox(go.transform()->localToWorldMatrix(), w->center, w->size));
    } else if (auto* o = dynamic_cast<const NavMeshObstacle*>(c.get())) {
      input.obstacles.push_back(
          NavMeshBakeInput::MakeBox(go.transform()->localToWorldMatrix(), o->center, o->size));
    }
  }
  for (const Transform* child : go.transform()->children()) Collect(*child->gameObject(), input);
}
}  // namespace

NavMeshBox NavMeshBakeInput::MakeBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size) {
  NavMeshBox box;
  const Vec3 half = glm::abs(size) * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = center + Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    box[static_cast<size_t>(i)] = Vec3(localToWorld * Vec4(local, 1.0f));
  }
  return box;
}

NavMeshBakeInput NavMeshBakeInput::FromScene(const Scene& scene, std::vector<DataError>* errors) {
  NavMeshBakeInput input;
  input.sourceName = scene.name();
  std::vector<DataError> local;
  DataContext ctx{scene.path().empty() ? scene.name() : scene.path(), "", "", errors ? errors : &local};
  input.settings = NavMeshBuildSettings::FromSceneSettings(scene.settings(), ctx);
  if (!errors && !local.empty()) Log::Error("navigation settings refused, defaults used:\n{}", JoinErrors(local));
  for (const GameObject* root : scene.GetRootGameObjects()) Collect(*root, input);
  return input;
}

}  // namespace engine
