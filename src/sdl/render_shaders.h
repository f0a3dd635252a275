// GLSL sources of the renderer's programs, written once for desktop GL 3.3 and GLSL ES 3.00.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace crewsdl {

// Which GLSL a context compiles: desktop core profile or OpenGL ES.
enum class ShaderDialect { Desktop, Es };
enum class ShaderStage { Vertex, Fragment };

// The lines that open a shader of the dialect ("#version 330 core", or "#version 300 es" with
// default precisions).
std::string ShaderHeader(ShaderDialect dialect, ShaderStage stage);
// The header followed by the shared body.
std::string ComposeShader(ShaderDialect dialect, ShaderStage stage, std::string_view body);

// One program's shared vertex and fragment bodies (no version line).
struct ProgramSource {
  std::string_view name;
  std::string_view vertex;
  std::string_view fragment;
};

// Lit meshes: position, normal and texture coordinates; colour, texture and a directional light.
const ProgramSource& MeshProgram();
// Mesh outlines: the mesh grown outward on screen by a width in pixels, in one colour.
const ProgramSource& OutlineProgram();
// Unlit coloured, textured vertices (sprites, particles, UI, text).
const ProgramSource& QuadProgram();
// Every program the renderer builds.
std::vector<const ProgramSource*> AllPrograms();

}  // namespace crewsdl
