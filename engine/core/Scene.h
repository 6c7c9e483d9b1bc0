#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A set of root objects loaded together. The persistent scene holds what survives loads;
// the template scene holds prefab templates and is never loaded (its objects never wake).
class Scene {
 public:
  Scene(std::string name, int buildIndex, std::string path);
  ~Scene();

  const std::string& name() const { return _name; }
  int buildIndex() const { return _buildIndex; }
  const std::string& path() const { return _path; }
  bool isLoaded() const { return _loaded; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return _roots; }
  // Scene-wide settings by system ("navigation", "render", ...); an empty object when absent.
  const nlohmann::json& settings() const;
  void SetSettings(const nlohmann::json& settings);

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  std::string _name;
  int _buildIndex;
  std::string _path;
  bool _loaded = false;
  std::vector<GameObject*> _roots;
  std::unique_ptr<nlohmann::json> _settings;
};

}  // namespace engine
