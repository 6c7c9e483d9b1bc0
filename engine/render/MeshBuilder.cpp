/*
 * Appends pieces to one mesh under construction. Vertices pass through AddVertex, which applies
 * the current transform, normal matrix and colour, so SetColor and SetTransform must come before
 * the pieces they are meant for. Triangles added by hand keep the caller's winding, swapped under
 * a mirroring transform, while the primitives let AddFacing pick the winding from the stored
 * normals. Indices count from the mesh's current size, which lets pieces follow each other in any
 * order until Build hands the mesh over.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Two unit vectors perpendicular to `axis` and to each other.
void Basis(const Vec3& axis, Vec3& u, Vec3& w) {
  // The helper must not be parallel to the axis, or the cross product would have no length to
  // normalise. X takes over from Y when the axis is close to vertical.
  const Vec3 helper = std::fabs(axis.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  u = glm::normalize(glm::cross(helper, axis));
  // Already unit length, because `axis` (which must be normalised) and `u` are unit vectors at
  // right angles.
  w = glm::cross(axis, u);
}

}  // namespace

MeshBuilder::MeshBuilder() : _mesh(std::make_shared<Mesh>()) {}

MeshBuilder& MeshBuilder::SetColor(const Color& color) {
  _color = PackColor(color);
  return *this;
}

MeshBuilder& MeshBuilder::SetTransform(const Mat4& transform) {
  _transform = transform;
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale: with
  // scale (2, 1, 1) the normal (1, 1, 0) turns into (0.5, 1, 0), which N then normalises.
  _normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // Negative when an odd number of axes is flipped, as with scale (-1, 1, 1). Two flips amount to
  // a rotation and need no change of winding.
  _mirrors = glm::determinant(glm::mat3(transform)) < 0.0f;
  return *this;
}

Vec3 MeshBuilder::N(const Vec3& n) const {
  const Vec3 t = _normalMatrix * n;
  const float len = glm::length(t);
  // A normal that the matrix shrinks to nothing is returned as it came in, which avoids a division
  // by zero.
  return len > 1e-12f ? t / len : n;
}

uint32_t MeshBuilder::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
  _mesh->vertices.push_back(MeshVertex{P(position), N(normal), uv, _color});
  return static_cast<uint32_t>(_mesh->vertices.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  auto& idx = _mesh->indices;
  if (_mirrors) std::swap(b, c);
  idx.push_back(a);
  idx.push_back(b);
  idx.push_back(c);
}

// Splits along the a-c diagonal, so the corners must follow the outline in order; a crossed order
// would give overlapping triangles.
void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

// Primitives orient each triangle by its vertex normals, so no piece can come out inside-out
// whatever order its rings are generated in or whether the transform mirrors.
namespace {
// Works on stored positions and normals, which are already transformed, so it must not look at
// `_mirrors` as well: that would flip the triangle twice. The three vertices need their final
// normals before this call.
void AddFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  const auto& va = m.vertices[a];
  const auto& vb = m.vertices[b];
  const auto& vc = m.vertices[c];
  // For a (0, 0, 0), b (1, 0, 0), c (0, 1, 0) this gives (0, 0, -1). Normals towards -Z keep the
  // order; normals towards +Z swap b and c.
  const Vec3 face = glm::cross(vc.position - va.position, vb.position - va.position);
  if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}
void AddFacingQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddFacing(m, a, b, c);
  AddFacing(m, a, c, d);
}
}  // namespace

void MeshBuilder::AddBox(const Vec3& center, const Vec3& size) {
  const Vec3 h = size * 0.5f;
  struct Face {
    Vec3 n, u, v;  // outward normal, image right, image down
  };
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
  };
  // Faces share no vertices, 24 in all, so each keeps its own flat normal and shows the whole
  // image.
  for (const Face& f : faces) {
    uint32_t idx[4];
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float su[4] = {-1, 1, 1, -1};
    const float sv[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
      // The dot product picks the half size along an in-face axis. For size (2, 4, 6) the +X face
      // has 3 along u and 2 along v, so its first corner lies at (1, 2, -3) from the centre.
      const Vec3 p = center + f.n * h + f.u * (su[i] * glm::dot(glm::abs(f.u), h)) + f.v * (sv[i] * glm::dot(glm::abs(f.v), h));
      idx[i] = AddVertex(p, f.n, uvs[i]);
    }
    AddFacingQuad(*_mesh, idx[0], idx[1], idx[2], idx[3]);
  }
}

// Lays a grid over each face of the sharp box, then pulls every grid point onto the rounded
// surface: the nearest point of an inner box, pushed out by the radius.
void MeshBuilder::AddRoundedBox(const Vec3& center, const Vec3& size, float radius, int cornerSegments) {
  const Vec3 h = size * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  if (r <= 1e-5f) return AddBox(center, size);
  const int seg = std::max(1, cornerSegments);
  // What remains after taking the radius off each side. It is zero along the smallest side when
  // the radius is at its limit.
  const Vec3 inner = h - Vec3(r);
  // Grid coordinates along one axis of half-size `half`: dense over the rounded part.
  auto coords = [&](float half, float innerHalf) {
    std::vector<float> c;
    // Cosine steps follow the arc. With half 1, innerHalf 0.8 and two segments the list is -1,
    // -0.94, -0.8, 0.8, 0.94, 1; the wide gap in the middle is the flat part.
    for (int k = 0; k <= seg; ++k) c.push_back(-innerHalf - (half - innerHalf) * std::cos(0.5f * PI * k / seg));
    for (int k = seg; k >= 0; --k) c.push_back(innerHalf + (half - innerHalf) * std::cos(0.5f * PI * k / seg));
    return c;
  };
  struct Face {
    int axis;   // 0 x, 1 y, 2 z
    float sign;
    int ua, va;  // in-face axes
  };
  const Face faces[6] = {{0, 1, 2, 1}, {0, -1, 2, 1}, {1, 1, 0, 2}, {1, -1, 0, 2}, {2, 1, 0, 1}, {2, -1, 0, 1}};
  for (const Face& f : faces) {
    const std::vector<float> cu = coords(h[f.ua], inner[f.ua]);
    const std::vector<float> cv = coords(h[f.va], inner[f.va]);
    // Every face gets its own vertices because the texture coordinates restart there. Positions
    // and normals agree along the shared edges, so the shading still looks smooth.
    const auto base = static_cast<uint32_t>(_mesh->vertices.size());
    for (size_t j = 0; j < cv.size(); ++j) {
      for (size_t i = 0; i < cu.size(); ++i) {
        Vec3 p(0.0f);
        p[f.axis] = f.sign * h[f.axis];
        p[f.ua] = cu[i];
        p[f.va] = cv[j];
        // Over the flat part p - q points straight out of the face. On an edge it has two equal
        // parts, such as (0.2, 0.2, 0), giving a 45 degree normal that the neighbouring face
        // arrives at too.
        const Vec3 q = glm::clamp(p, -inner, inner);
        Vec3 n = p - q;
        const float len = glm::length(n);
        Vec3 faceNormal(0.0f);
        faceNormal[f.axis] = f.sign;
        n = len > 1e-6f ? n / len : faceNormal;
        const Vec2 uv(static_cast<float>(i) / (cu.size() - 1), 1.0f - static_cast<float>(j) / (cv.size() - 1));
        AddVertex(center + q + n * r, n, uv);
      }
    }
    const auto stride = static_cast<uint32_t>(cu.size());
    for (uint32_t j = 0; j + 1 < cv.size(); ++j)
      for (uint32_t i = 0; i + 1 < cu.size(); ++i) {
        const uint32_t a = base + j * stride + i;
        AddFacingQuad(*_mesh, a, a + 1, a + stride + 1, a + stride);
      }
  }
}

void MeshBuilder::AddSphere(const Vec3& center, float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  const auto base = static_cast<uint32_t>(_mesh->vertices.size());
  for (int i = 0; i <= rings; ++i) {
    const float theta = PI * i / rings;
    // The last column repeats the first position with u = 1 instead of 0; sharing one vertex would
    // squeeze the whole image backwards into the last segment.
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2.0f * PI * j / segments;
      const Vec3 d(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      AddVertex(center + d * radius, d, {static_cast<float>(j) / segments, static_cast<float>(i) / rings});
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      const uint32_t a = base + i * stride + j;
      // In the first row a and a + 1 are both the pole, so this triangle would have no area. The
      // other half is dropped in the last row for the same reason.
      if (i != 0) AddFacing(*_mesh, a, a + 1, a + stride + 1);
      if (i + 1 != static_cast<uint32_t>(rings)) AddFacing(*_mesh, a, a + stride + 1, a + stride);
    }
}

void MeshBuilder::AddCapsule(const Vec3& a, const Vec3& b, float radius, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  const Vec3 d = b - a;
  const float len = glm::length(d);
  // Coinciding ends have no direction, so up is used and the shape becomes a sphere.
  const Vec3 axis = len > 1e-6f ? d / len : Vec3(0, 1, 0);
  Vec3 u, w;
  Basis(axis, u, w);
  const auto base = static_cast<uint32_t>(_mesh->vertices.size());
  // Rings run from the pole beyond b down to the pole beyond a. Both caps have an equator ring,
  // and the band between those two forms the straight side.
  const int ringCount = 2 * (capRings + 1);
  const float totalV = len + PI * radius;  // texture runs over the whole length
  for (int k = 0; k < ringCount; ++k) {
    const bool top = k <= capRings;
    // With capRings 6, k 0 to 6 covers 0 to 90 degrees around b, and k 7 to 13 covers 90 to 180
    // degrees around a.
    const float theta = top ? 0.5f * PI * k / capRings : 0.5f * PI + 0.5f * PI * (k - capRings - 1) / capRings;
    const Vec3 c = top ? b : a;
    // Distance along the surface, so the image is not stretched over the caps. For radius 0.5 and
    // length 1 the two equators land at v 0.31 and 0.69.
    const float along = top ? 0.5f * PI * radius * k / capRings : 0.5f * PI * radius + len + 0.5f * PI * radius * (k - capRings - 1) / capRings;
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2.0f * PI * j / segments;
      const Vec3 n = std::sin(theta) * (std::cos(phi) * u + std::sin(phi) * w) + std::cos(theta) * axis;
      AddVertex(c + n * radius, n, {static_cast<float>(j) / segments, totalV > 0 ? along / totalV : 0.0f});
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t k = 0; k + 1 < static_cast<uint32_t>(ringCount); ++k)
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      const uint32_t i0 = base + k * stride + j;
      if (k != 0) AddFacing(*_mesh, i0, i0 + 1, i0 + stride + 1);
      if (k + 2 != static_cast<uint32_t>(ringCount)) AddFacing(*_mesh, i0, i0 + stride + 1, i0 + stride);
    }
}

void MeshBuilder::AddCylinder(const Vec3& a, const Vec3& b, float radius, int segments, bool caps) {
  segments = std::max(3, segments);
  const Vec3 d = b - a;
  const float len = glm::length(d);
  const Vec3 axis = len > 1e-6f ? d / len : Vec3(0, 1, 0);
  Vec3 u, w;
  Basis(axis, u, w);
  const auto side = static_cast<uint32_t>(_mesh->vertices.size());
  for (int end = 0; end < 2; ++end)
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2.0f * PI * j / segments;
      const Vec3 n = std::cos(phi) * u + std::sin(phi) * w;
      // The image's top edge lies at b and its bottom edge at a.
      AddVertex((end ? b : a) + n * radius, n, {static_cast<float>(j) / segments, end ? 0.0f : 1.0f});
    }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
    AddFacingQuad(*_mesh, side + j, side + j + 1, side + stride + j + 1, side + stride + j);
  if (!caps) return;
  for (int end = 0; end < 2; ++end) {
    const Vec3 n = end ? axis : -axis;
    const Vec3 c = end ? b : a;
    // Caps need vertices of their own: the rim's side normals point outwards, the cap's along the
    // axis, and sharing them would round off the edge.
    const uint32_t mid = AddVertex(c, n, {0.5f, 0.5f});
    const auto ring = static_cast<uint32_t>(_mesh->vertices.size());
    for (int j = 0; j < segments; ++j) {
      const float phi = 2.0f * PI * j / segments;
      const Vec3 r = std::cos(phi) * u + std::sin(phi) * w;
      AddVertex(c + r * radius, n, {0.5f + 0.5f * std::cos(phi), 0.5f - 0.5f * std::sin(phi)});
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
      AddFacing(*_mesh, mid, ring + j, ring + (j + 1) % segments);
  }
}

void MeshBuilder::AddCone(const Vec3& base, const Vec3& tip, float radius, int segments) {
  segments = std::max(3, segments);
  const Vec3 d = tip - base;
  const float len = glm::length(d);
  const Vec3 axis = len > 1e-6f ? d / len : Vec3(0, 1, 0);
  Vec3 u, w;
  Basis(axis, u, w);
  // Tilts the side normals towards the tip. Radius 1 and height 2 give 0.5: the side runs along
  // (-1, 2), which is perpendicular to (1, 0.5).
  const float slope = len > 1e-6f ? radius / len : 0.0f;
  for (int j = 0; j < segments; ++j) {
    const float p0 = 2.0f * PI * j / segments;
    const float p1 = 2.0f * PI * (j + 1) / segments;
    const float pm = 0.5f * (p0 + p1);
    auto radial = [&](float phi) { return std::cos(phi) * u + std::sin(phi) * w; };
    auto normal = [&](float phi) { return glm::normalize(radial(phi) + axis * slope); };
    // The tip is added once per segment with the normal of the segment's middle, since one shared
    // tip could hold only a single direction.
    const uint32_t t = AddVertex(tip, normal(pm), {(j + 0.5f) / segments, 0.0f});
    const uint32_t v0 = AddVertex(base + radial(p0) * radius, normal(p0), {static_cast<float>(j) / segments, 1.0f});
    const uint32_t v1 = AddVertex(base + radial(p1) * radius, normal(p1), {static_cast<float>(j + 1) / segments, 1.0f});
    AddFacing(*_mesh, t, v0, v1);
  }
  const uint32_t mid = AddVertex(base, -axis, {0.5f, 0.5f});
  const auto ring = static_cast<uint32_t>(_mesh->vertices.size());
  for (int j = 0; j < segments; ++j) {
    const float phi = 2.0f * PI * j / segments;
    AddVertex(base + (std::cos(phi) * u + std::sin(phi) * w) * radius, -axis,
              {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) AddFacing(*_mesh, mid, ring + j, ring + (j + 1) % segments);
}

void MeshBuilder::AddPlane(const Vec3& center, const Vec2& size, int subdivisions) {
  const int n = std::max(1, subdivisions);
  const auto base = static_cast<uint32_t>(_mesh->vertices.size());
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      // n quads a side need n + 1 vertices. For size (2, 2) and n = 1 the first vertex lies at
      // (-1, 0, 1) from the centre with uv (0, 0).
      const float fu = static_cast<float>(i) / n;
      const float fv = static_cast<float>(j) / n;
      // Image top at far +Z, left at -X.
      const Vec3 p = center + Vec3((fu - 0.5f) * size.x, 0.0f, (0.5f - fv) * size.y);
      AddVertex(p, {0, 1, 0}, {fu, fv});
    }
  const auto stride = static_cast<uint32_t>(n + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(n); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
      const uint32_t a = base + j * stride + i;
      AddFacingQuad(*_mesh, a, a + 1, a + stride + 1, a + stride);
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) {
  // The move leaves `_mesh` empty until a new mesh is set below, so nothing in between may add to
  // the builder. Colour and transform carry over to the next mesh.
  auto mesh = std::move(_mesh);
  mesh->SetName(name);
  mesh->MarkChanged();
  _mesh = std::make_shared<Mesh>();
  return mesh;
}

}  // namespace engine
