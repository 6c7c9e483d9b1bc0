/*
 * Makes the stock meshes with MeshBuilder and offers them by name through the asset database. A
 * table of factories sits behind a mutex, and the loader registered for the scheme looks names up
 * in it. MeshLibrary::Get goes through that same loader, so code and data files reach the same
 * factories.
 */
#include "engine/render/Primitives.h"

#include <map>
#include <mutex>

#include "engine/data/Asset.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

std::shared_ptr<Mesh> MakeBoxMesh(const Vec3& size) {
  MeshBuilder b;
  b.AddBox({0, 0, 0}, size);
  return b.Build("Box");
}

std::shared_ptr<Mesh> MakeRoundedBoxMesh(const Vec3& size, float radius) {
  MeshBuilder b;
  b.AddRoundedBox({0, 0, 0}, size, radius);
  return b.Build("RoundedBox");
}

std::shared_ptr<Mesh> MakeSphereMesh(float radius) {
  MeshBuilder b;
  b.AddSphere({0, 0, 0}, radius);
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> MakeCapsuleMesh(float radius, float height) {
  MeshBuilder b;
  // The height includes both caps: radius 0.5 and height 2 put the cap centres at -0.5 and 0.5. A
  // height below twice the radius gives a sphere.
  const float half = std::max(0.0f, height * 0.5f - radius);
  b.AddCapsule({0, -half, 0}, {0, half, 0}, radius);
  return b.Build("Capsule");
}

std::shared_ptr<Mesh> MakeCylinderMesh(float radius, float height) {
  MeshBuilder b;
  b.AddCylinder({0, -height * 0.5f, 0}, {0, height * 0.5f, 0}, radius);
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> MakePlaneMesh(const Vec2& size, int subdivisions) {
  MeshBuilder b;
  b.AddPlane({0, 0, 0}, size, subdivisions);
  return b.Build("Plane");
}

std::shared_ptr<Mesh> MakeQuadMesh(const Vec2& size) {
  MeshBuilder b;
  // Faces -Z. AddQuad does not check winding against the normals, so the corner order below has to
  // match this direction.
  const Vec3 n(0, 0, -1);
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  const uint32_t v0 = b.AddVertex({-hx, -hy, 0}, n, {0, 1});
  const uint32_t v1 = b.AddVertex({hx, -hy, 0}, n, {1, 1});
  const uint32_t v2 = b.AddVertex({hx, hy, 0}, n, {1, 0});
  const uint32_t v3 = b.AddVertex({-hx, hy, 0}, n, {0, 0});
  b.AddQuad(v0, v1, v2, v3);
  return b.Build("Quad");
}

namespace {

constexpr const char* SCHEME = "mesh:";

struct LibraryState {
  std::mutex mutex;
  std::map<std::string, MeshLibrary::Factory> factories;
};

// Built on first use, so registrations from other static initialisers work in any order. The state
// is not deleted, which keeps it usable while the program shuts down.
LibraryState& L() {
  static auto* s = [] {
    auto* state = new LibraryState();
    state->factories["box"] = [] { return MakeBoxMesh(); };
    state->factories["roundedBox"] = [] { return MakeRoundedBoxMesh(); };
    state->factories["sphere"] = [] { return MakeSphereMesh(); };
    state->factories["capsule"] = [] { return MakeCapsuleMesh(); };
    state->factories["cylinder"] = [] { return MakeCylinderMesh(); };
    state->factories["plane"] = [] { return MakePlaneMesh(); };
    state->factories["quad"] = [] { return MakeQuadMesh(); };
    // The loader calls L() itself, so it must not run before this initialiser has returned.
    AssetDatabase::RegisterScheme(SCHEME, [](const std::string& path, std::string& error) -> std::shared_ptr<AssetBase> {
      const std::string name = path.substr(std::string(SCHEME).size());
      MeshLibrary::Factory factory;
      {
        // The factory is copied under the lock and run after its release, so building a mesh
        // blocks nobody and a factory may use MeshLibrary itself.
        std::lock_guard lock(L().mutex);
        auto it = L().factories.find(name);
        if (it != L().factories.end()) factory = it->second;
      }
      if (!factory) {
        // Names() takes the same non-recursive mutex, so this text can be built only after the
        // block above has released it.
        error = "no mesh named '" + name + "' (known: " + [] {
          std::string all;
          for (const auto& n : MeshLibrary::Names()) all += (all.empty() ? "" : ", ") + n;
          return all;
        }() + ")";
        return nullptr;
      }
      return factory();
    });
    return state;
  }();
  return *s;
}

// Runs L() at start-up, so "mesh:" paths can load before anyone has called MeshLibrary.
[[maybe_unused]] const bool g_schemeRegistered = (L(), true);

}  // namespace

bool MeshLibrary::Register(const std::string& name, Factory factory) {
  std::lock_guard lock(L().mutex);
  // An existing name keeps its factory and the call returns false, so built-in shapes cannot be
  // replaced.
  return L().factories.emplace(name, std::move(factory)).second;
}

bool MeshLibrary::Has(const std::string& name) {
  std::lock_guard lock(L().mutex);
  return L().factories.count(name) != 0;
}

std::vector<std::string> MeshLibrary::Names() {
  std::lock_guard lock(L().mutex);
  std::vector<std::string> names;
  for (const auto& [n, f] : L().factories) names.push_back(n);
  return names;
}

std::shared_ptr<Mesh> MeshLibrary::Get(const std::string& name) {
  // Accepts both forms: "box" and "mesh:box" lead to the same path.
  const std::string path = name.rfind(SCHEME, 0) == 0 ? name : SCHEME + name;
  std::string error;
  // The result is null when loading fails or the asset is not a Mesh.
  return std::dynamic_pointer_cast<Mesh>(AssetDatabase::Load(path, error));
}

}  // namespace engine
