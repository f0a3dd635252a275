// Primitive meshes on the CPU: winding, unit sizes, volumes and the flat shapes' facing.
#include "sdl/render_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/table_rows.h"

namespace {

using crewtest::PrintTo;

using crewsdl::MeshData;
using platform::PrimitiveMesh;
using platform::Vector3;

constexpr float kPi = 3.14159265358979323846f;

Vector3 Pos(const MeshData& m, std::uint32_t i) {
  return {m.vertices[i].px, m.vertices[i].py, m.vertices[i].pz};
}
Vector3 Normal(const MeshData& m, std::uint32_t i) {
  return {m.vertices[i].nx, m.vertices[i].ny, m.vertices[i].nz};
}

struct PrimitiveCase {
  const char* name;
  PrimitiveMesh mesh;
  bool closed;
  float volume;     // of the closed shape (faceted shapes come out a little smaller)
  float tolerance;  // relative
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle faces the way its normals point (the culling convention depends on it), the
// mesh fills the engine's unit box, and closed shapes enclose their volume with outward faces.
TEST_P(PrimitiveMeshTest, WindsOutwardAndFillsItsUnitBox) {
  const PrimitiveCase& c = GetParam();
  const MeshData m = crewsdl::BuildPrimitive(c.mesh);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  Vector3 lo(1e9f), hi(-1e9f);
  for (const auto& v : m.vertices) {
    lo = glm::min(lo, Vector3(v.px, v.py, v.pz));
    hi = glm::max(hi, Vector3(v.px, v.py, v.pz));
    EXPECT_NEAR(glm::length(Vector3(v.nx, v.ny, v.nz)), 1.0f, 1e-4f);
    EXPECT_GE(v.u, 0.0f);
    EXPECT_LE(v.u, 1.0f);
    EXPECT_GE(v.v, 0.0f);
    EXPECT_LE(v.v, 1.0f);
  }
  const platform::Bounds want = platform::MeshRenderer::PrimitiveBounds(c.mesh);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(lo[axis], want.Min()[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(hi[axis], want.Max()[axis], 1e-4f) << "axis " << axis;
  }
  double volume = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const std::uint32_t a = m.indices[i], b = m.indices[i + 1], d = m.indices[i + 2];
    const Vector3 face = glm::cross(Pos(m, b) - Pos(m, a), Pos(m, d) - Pos(m, a));
    EXPECT_GT(glm::dot(face, Normal(m, a) + Normal(m, b) + Normal(m, d)), 0.0f)
        << "triangle " << i / 3;
    volume += glm::dot(Pos(m, a), glm::cross(Pos(m, b), Pos(m, d))) / 6.0;
  }
  if (c.closed) {
    EXPECT_NEAR(volume, c.volume, c.volume * c.tolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    ::testing::Values(
        PrimitiveCase{"Box", PrimitiveMesh::Box, true, 1.0f, 1e-4f},
        PrimitiveCase{"Plane", PrimitiveMesh::Plane, false, 0, 0},
        PrimitiveCase{"Quad", PrimitiveMesh::Quad, false, 0, 0},
        PrimitiveCase{"Cylinder", PrimitiveMesh::Cylinder, true, kPi * 0.25f * 2.0f, 0.03f},
        PrimitiveCase{"Sphere", PrimitiveMesh::Sphere, true, kPi / 6.0f, 0.05f},
        PrimitiveCase{"Capsule", PrimitiveMesh::Capsule, true, kPi * 0.25f + kPi / 6.0f, 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

// The flat shapes face where the engine says, with the texture upright seen from the front.
TEST(PrimitiveMeshFacing, QuadFacesMinusZAndPlaneFacesUp) {
  const MeshData quad = crewsdl::BuildPrimitive(PrimitiveMesh::Quad);
  const MeshData plane = crewsdl::BuildPrimitive(PrimitiveMesh::Plane);
  for (const auto& v : quad.vertices) {
    EXPECT_EQ(Vector3(v.nx, v.ny, v.nz), Vector3(0, 0, -1));
    // Seen from -z in the left-handed world, +x is to the right: u grows with x, v with y.
    EXPECT_FLOAT_EQ(v.u, v.px + 0.5f);
    EXPECT_FLOAT_EQ(v.v, v.py + 0.5f);
  }
  for (const auto& v : plane.vertices) EXPECT_EQ(Vector3(v.nx, v.ny, v.nz), Vector3(0, 1, 0));
}

}  // namespace
