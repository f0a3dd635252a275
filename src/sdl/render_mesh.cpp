#include "sdl/render_mesh.h"

#include <cmath>

namespace crewsdl {

namespace {

using platform::PrimitiveMesh;
using platform::Vector3;

constexpr float kPi = 3.14159265358979323846f;
constexpr int kSlices = 24;  // around the y axis
constexpr int kStacks = 16;  // pole to pole

class Builder {
 public:
  explicit Builder(MeshData& out) : out_(out) {}

  std::uint32_t Vertex(Vector3 p, Vector3 n, float u, float v) {
    out_.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
    return static_cast<std::uint32_t>(out_.vertices.size() - 1);
  }

  // Adds a triangle wound so that its face points the way its vertex normals do; drops
  // triangles without area (the rings at a pole).
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 pa = Pos(a), pb = Pos(b), pc = Pos(c);
    const Vector3 face = glm::cross(pb - pa, pc - pa);
    if (glm::dot(face, face) < 1e-14f) return;
    if (glm::dot(face, Normal(a) + Normal(b) + Normal(c)) < 0.0f) std::swap(b, c);
    out_.indices.insert(out_.indices.end(), {a, b, c});
  }

  // A flat rectangle: centre and the half-axes along which the texture's u and v grow. Seen
  // from the front in the engine's left-handed world, u points right and v up, so the outward
  // normal is v x u.
  void Face(Vector3 centre, Vector3 u, Vector3 v) {
    const Vector3 n = glm::normalize(glm::cross(v, u));
    const std::uint32_t a = Vertex(centre - u - v, n, 0, 0);
    const std::uint32_t b = Vertex(centre + u - v, n, 1, 0);
    const std::uint32_t c = Vertex(centre + u + v, n, 1, 1);
    const std::uint32_t d = Vertex(centre - u + v, n, 0, 1);
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A grid of rows x (kSlices + 1) vertices (the seam column repeats for texture coordinates),
  // joined into quads between consecutive rows.
  void JoinRows(std::uint32_t first, int rows) {
    const std::uint32_t stride = kSlices + 1;
    for (int r = 0; r + 1 < rows; ++r) {
      for (int s = 0; s < kSlices; ++s) {
        const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + s;
        const std::uint32_t b = a + 1;
        const std::uint32_t c = a + stride + 1;
        const std::uint32_t d = a + stride;
        Triangle(a, b, c);
        Triangle(a, c, d);
      }
    }
  }

  // A disc cap at height y facing up or down.
  void Cap(float y, float radius, bool up) {
    const Vector3 n(0, up ? 1.0f : -1.0f, 0);
    const std::uint32_t centre = Vertex(Vector3(0, y, 0), n, 0.5f, 0.5f);
    const std::uint32_t first = static_cast<std::uint32_t>(out_.vertices.size());
    for (int s = 0; s <= kSlices; ++s) {
      const float phi = 2.0f * kPi * static_cast<float>(s) / kSlices;
      const float c = std::cos(phi), sn = std::sin(phi);
      Vertex(Vector3(c * radius, y, sn * radius), n, 0.5f + 0.5f * c, 0.5f + 0.5f * sn);
    }
    for (int s = 0; s < kSlices; ++s) Triangle(centre, first + s, first + s + 1);
  }

  // One ring of a lathe: radius and height, normal tilted by polar angle theta (0 = up).
  void Ring(float radius, float y, float theta, float v, bool radialNormal) {
    for (int s = 0; s <= kSlices; ++s) {
      const float phi = 2.0f * kPi * static_cast<float>(s) / kSlices;
      const float c = std::cos(phi), sn = std::sin(phi);
      const Vector3 n = radialNormal
                            ? Vector3(c, 0, sn)
                            : Vector3(std::sin(theta) * c, std::cos(theta), std::sin(theta) * sn);
      Vertex(Vector3(c * radius, y, sn * radius), n, static_cast<float>(s) / kSlices, v);
    }
  }

  std::uint32_t Next() const { return static_cast<std::uint32_t>(out_.vertices.size()); }

 private:
  Vector3 Pos(std::uint32_t i) const {
    const MeshVertex& m = out_.vertices[i];
    return {m.px, m.py, m.pz};
  }
  Vector3 Normal(std::uint32_t i) const {
    const MeshVertex& m = out_.vertices[i];
    return {m.nx, m.ny, m.nz};
  }

  MeshData& out_;
};

void Box(Builder& b) {
  const float h = 0.5f;
  b.Face({h, 0, 0}, {0, 0, h}, {0, h, 0});
  b.Face({-h, 0, 0}, {0, 0, -h}, {0, h, 0});
  b.Face({0, h, 0}, {h, 0, 0}, {0, 0, h});
  b.Face({0, -h, 0}, {h, 0, 0}, {0, 0, -h});
  b.Face({0, 0, h}, {-h, 0, 0}, {0, h, 0});
  b.Face({0, 0, -h}, {h, 0, 0}, {0, h, 0});
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by it
// (a capsule; 0 gives the sphere).
void RoundBody(Builder& b, float stretch) {
  const float r = 0.5f;
  const float totalHeight = 2.0f * (r + stretch);
  const std::uint32_t first = b.Next();
  int rows = 0;
  for (int i = 0; i <= kStacks; ++i) {
    const float theta = kPi * static_cast<float>(i) / kStacks;
    const bool upper = i * 2 <= kStacks;
    const float shift = upper ? stretch : -stretch;
    const float y = r * std::cos(theta) + shift;
    b.Ring(r * std::sin(theta), y, theta, (y + totalHeight * 0.5f) / totalHeight, false);
    ++rows;
    if (stretch > 0.0f && i * 2 == kStacks) {
      // The equator again, lowered: the straight part between the two halves.
      const float y2 = -stretch;
      b.Ring(r, y2, theta, (y2 + totalHeight * 0.5f) / totalHeight, false);
      ++rows;
    }
  }
  b.JoinRows(first, rows);
}

void Cylinder(Builder& b) {
  const float r = 0.5f;
  const std::uint32_t first = b.Next();
  b.Ring(r, 1.0f, 0.0f, 1.0f, true);
  b.Ring(r, -1.0f, 0.0f, 0.0f, true);
  b.JoinRows(first, 2);
  b.Cap(1.0f, r, true);
  b.Cap(-1.0f, r, false);
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh) {
  MeshData out;
  Builder b(out);
  switch (mesh) {
    case PrimitiveMesh::Box:
      Box(b);
      break;
    case PrimitiveMesh::Plane:
      b.Face({0, 0, 0}, {5, 0, 0}, {0, 0, 5});
      break;
    case PrimitiveMesh::Quad:
      b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});
      break;
    case PrimitiveMesh::Cylinder:
      Cylinder(b);
      break;
    case PrimitiveMesh::Sphere:
      RoundBody(b, 0.0f);
      break;
    case PrimitiveMesh::Capsule:
      RoundBody(b, 0.5f);
      break;
  }
  return out;
}

}  // namespace crewsdl
