/*
 * Stores a scene's settings behind a pointer, starting as an empty object; destructor and
 * accessors live here because they need the complete JSON type.
 */
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

namespace engine {

Scene::Scene(std::string name, int buildIndex, std::string path)
    : _name(std::move(name)), _buildIndex(buildIndex), _path(std::move(path)),
      _settings(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

Scene::~Scene() = default;

const nlohmann::json& Scene::settings() const { return *_settings; }

void Scene::SetSettings(const nlohmann::json& settings) { *_settings = settings; }

}  // namespace engine
