#pragma once
// The engine's unit primitives, centred on the origin (sizes as the common editors make them):
// box 1 m cube; sphere 1 m across; capsule 2 m tall, 0.5 m radius, along Y; cylinder 2 m
// tall, 0.5 m radius; plane 10 x 10 m facing +Y; quad 1 x 1 m facing -Z; rounded box 1 m
// cube with 0.1 m rounding.
//
// Data files name them "mesh:box", "mesh:sphere", "mesh:capsule", "mesh:cylinder",
// "mesh:plane", "mesh:quad", "mesh:roundedBox"; the game adds its own shapes with
// MeshLibrary::Register and they are named "mesh:NAME" the same way.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> MakeBoxMesh(const Vec3& size = {1, 1, 1});
std::shared_ptr<Mesh> MakeRoundedBoxMesh(const Vec3& size = {1, 1, 1}, float radius = 0.1f);
std::shared_ptr<Mesh> MakeSphereMesh(float radius = 0.5f);
std::shared_ptr<Mesh> MakeCapsuleMesh(float radius = 0.5f, float height = 2.0f);
std::shared_ptr<Mesh> MakeCylinderMesh(float radius = 0.5f, float height = 2.0f);
std::shared_ptr<Mesh> MakePlaneMesh(const Vec2& size = {10, 10}, int subdivisions = 10);
std::shared_ptr<Mesh> MakeQuadMesh(const Vec2& size = {1, 1});

class MeshLibrary {
 public:
  using Factory = std::function<std::shared_ptr<Mesh>()>;
  // Makes "mesh:NAME" loadable; false when the name is taken.
  static bool Register(const std::string& name, Factory factory);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
  // The shared mesh for "mesh:NAME" or "NAME" (cached by the asset database); null when unknown.
  static std::shared_ptr<Mesh> Get(const std::string& name);
};

}  // namespace engine
