// Primitive meshes for the GL renderer: positions, normals and texture coordinates on the CPU.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/mesh_renderer.h"

namespace crewsdl {

// One mesh vertex as the GL renderer uploads it.
struct MeshVertex {
  float px, py, pz;  // position
  float nx, ny, nz;  // unit normal
  float u, v;        // texture coordinates, (0, 0) at the bottom-left of a face
};

// An indexed triangle list. Triangles wind counter-clockwise seen from outside (their cross
// product points along the outward normal), so they reach the screen clockwise through the
// camera's mirrored view matrix.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// Builds a built-in shape at the engine's unit sizes (see platform::PrimitiveMesh).
MeshData BuildPrimitive(platform::PrimitiveMesh mesh);

}  // namespace crewsdl
