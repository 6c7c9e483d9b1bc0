/*
 * Checks the generated meshes: sizes, normals, index ranges and the winding of their triangles.
 * One helper counts the triangles that face a given inner point, and the primitive and builder
 * tests expect it to find none. The library tests then look meshes up by name, register a new one
 * and read the error for an unknown name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Every triangle of a convex shape must face away from its centre: a reversed one would be
// culled and leave a hole.
int InwardTriangles(const Mesh& m, const Vec3& center) {
  int inward = 0;
  // Written as i + 2 < size so that an empty list or an incomplete last triple is never read.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position;
    const Vec3 b = m.vertices[m.indices[i + 1]].position;
    const Vec3 c = m.vertices[m.indices[i + 2]].position;
    // The operands are swapped against the usual (b - a) x (c - a). With a = (0,0,0), b = (1,0,0),
    // c = (0,1,0) the result is (0,0,-1), so this triangle faces -Z.
    const Vec3 front = glm::cross(c - a, b - a);  // counter-clockwise seen from the front
    // A triangle without area has no direction. Its dot product would be 0 and count as inward
    // below.
    if (glm::length(front) < 1e-9f) continue;     // the poles of a sphere
    if (glm::dot(front, (a + b + c) / 3.0f - center) <= 0.0f) ++inward;
  }
  return inward;
}

TEST(Meshes, PrimitivesHaveTheirDocumentedSizesAndFaceOutwards) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vec3 size;
  };
  const Case cases[] = {
      {"box", [] { return MakeBoxMesh(); }, {1, 1, 1}},
      {"rounded box", [] { return MakeRoundedBoxMesh(); }, {1, 1, 1}},
      {"sphere", [] { return MakeSphereMesh(); }, {1, 1, 1}},
      {"capsule", [] { return MakeCapsuleMesh(); }, {1, 2, 1}},
      {"cylinder", [] { return MakeCylinderMesh(); }, {1, 2, 1}},
      {"plane", [] { return MakePlaneMesh(); }, {10, 0, 10}},
      {"quad", [] { return MakeQuadMesh(); }, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = c.make();
    ASSERT_GT(mesh->triangleCount(), 0u);
    const Vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    EXPECT_NEAR(glm::length(mesh->bounds().center()), 0.0f, 1e-3f);
    // Fatal on purpose: InwardTriangles uses these indices unchecked.
    for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
    for (const auto& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    // In a flat shape the origin lies in the surface itself, so each dot product would be about 0
    // and count as inward. Plane and quad are checked below with a point off the surface.
    if (size.y > 0 && size.z > 0) {
      EXPECT_EQ(InwardTriangles(*mesh, {0, 0, 0}), 0);
    }
  }
  // Open shapes face their normal's way.
  auto plane = MakePlaneMesh();
  // The point below stands in for the inside, so facing away from it means facing up.
  EXPECT_EQ(InwardTriangles(*plane, {0, -1, 0}), 0) << "the plane faces up";
  auto quad = MakeQuadMesh();
  EXPECT_EQ(InwardTriangles(*quad, {0, 0, 1}), 0) << "the quad faces -Z";
}

TEST(Meshes, BuilderPiecesShareOneMeshAndMirroredTransformsKeepTheirFront) {
  MeshBuilder b;
  b.SetColor(Color(1, 0, 0, 1));
  b.AddBox({0, 0, 0}, {1, 1, 1});
  // Also the index of the sphere's first vertex, used for the colour check.
  const size_t afterBox = b.vertexCount();
  b.SetColor(Color(0, 0, 1, 1));
  // The right-hand matrix applies first: the centre moves to x = 3, then is mirrored to -3, and
  // radius 0.5 gives the minimum of -3.5. Mirroring reverses the winding, which the builder has to
  // undo.
  b.SetTransform(glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)) * glm::translate(Mat4(1.0f), Vec3(3, 0, 0)));
  b.AddSphere({0, 0, 0}, 0.5f);
  auto mesh = b.Build("Prop");
  EXPECT_EQ(mesh->name(), "Prop");
  EXPECT_NEAR(mesh->bounds().min.x, -3.5f, 1e-4f) << "the sphere was mirrored to -X";
  EXPECT_EQ(UnpackColor(mesh->vertices[0].color), Color(1, 0, 0, 1));
  EXPECT_EQ(UnpackColor(mesh->vertices[afterBox].color), Color(0, 0, 1, 1));
  // The mirrored sphere still faces outwards from its own centre.
  Mesh sphereOnly;
  sphereOnly.vertices = mesh->vertices;
  // Skips the box: 6 faces * 2 triangles * 3 indices = 36. The vertices are copied whole because
  // the remaining indices still count from the start of the full list.
  sphereOnly.indices.assign(mesh->indices.begin() + 36, mesh->indices.end());
  EXPECT_EQ(InwardTriangles(sphereOnly, {-3, 0, 0}), 0);
  EXPECT_EQ(b.vertexCount(), 0u) << "Build starts a new mesh";
}

class MeshLibraryTest : public testing_support::EngineTest {};

TEST_F(MeshLibraryTest, DataFilesNameBuiltInAndGameMeshes) {
  auto box = MeshLibrary::Get("mesh:box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box, MeshLibrary::Get("box")) << "one shared mesh per name";

  ASSERT_TRUE(MeshLibrary::Register("testStool", [] {
    MeshBuilder b;
    b.AddCylinder({0, 0, 0}, {0, 0.5f, 0}, 0.2f);
    return b.Build("Stool");
  }));
  EXPECT_FALSE(MeshLibrary::Register("testStool", [] { return MakeBoxMesh(); })) << "names are not taken twice";
  auto stool = MeshLibrary::Get("mesh:testStool");
  ASSERT_NE(stool, nullptr);
  // Height 0.5 is the cylinder's. The refused box would have given 1.
  EXPECT_NEAR(stool->bounds().size().y, 0.5f, 1e-4f);

  std::string error;
  EXPECT_EQ(AssetDatabase::Load("mesh:nope", error), nullptr);
  EXPECT_NE(error.find("no mesh named 'nope'"), std::string::npos) << error;
  EXPECT_NE(error.find("capsule"), std::string::npos) << "the error lists the known names";
}

}  // namespace
