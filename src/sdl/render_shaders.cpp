/*
 * Supplies the GLSL of the renderer's programs as bodies without a version line and joins them
 * with a header for the context's dialect. A caller takes a ProgramSource from one of the
 * accessors and passes its vertex and fragment text through ComposeShader, once per stage.
 * Attribute locations are fixed in the bodies, so vertex layouts must match them: location 1 is
 * the normal for meshes but the texture coordinates for quads.
 */
#include "sdl/render_shaders.h"

namespace crewsdl {

namespace {

// Bodies keep to the common ground of GLSL 3.30 and GLSL ES 3.00: explicit attribute locations,
// in/out, texture(), float literals with a decimal point, no implicit int-to-float conversions.

constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Back faces are lit with the flipped normal. uLightDir is used as given, so it must be a unit
// vector pointing towards the light. The ambient term follows n.y: 1 gives the sky colour, 0 an
// even mix, -1 the ground colour.
constexpr std::string_view kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uLightDir), 0.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  vec4 base = texture(uTexture, vUv) * uColor;
  fragColor = vec4(base.rgb * (ambient + uLightColor * diffuse), base.a);
}
)";

// Pushes each vertex away from the projected mesh origin, measuring the direction in pixels so the
// aspect ratio does not skew it. Multiplying by p.w cancels the perspective divide: with
// uNdcPerPixel 0.0025 and width 4 the shift is 0.01 in NDC at any depth. Vertices with w near or
// below zero, or on the origin's projection, stay put.
constexpr std::string_view kOutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
uniform vec2 uNdcPerPixel;
uniform float uWidth;
void main() {
  vec4 centre = uMvp * vec4(0.0, 0.0, 0.0, 1.0);
  vec4 p = uMvp * vec4(aPosition, 1.0);
  vec2 dir = vec2(0.0);
  if (centre.w > 0.0001 && p.w > 0.0001) {
    vec2 pixels = (p.xy / p.w - centre.xy / centre.w) / uNdcPerPixel;
    float len = length(pixels);
    if (len > 0.0001) dir = pixels / len;
  }
  p.xy += dir * uWidth * uNdcPerPixel * p.w;
  gl_Position = p;
}
)";

constexpr std::string_view kOutlineFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  fragColor = uColor;
}
)";

constexpr std::string_view kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr std::string_view kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

// The version line has to come first in the source, so nothing may be put before this header. GLSL
// ES fragment shaders have no default float precision, hence the precision line.
std::string ShaderHeader(ShaderDialect dialect, ShaderStage stage) {
  if (dialect == ShaderDialect::Desktop) return "#version 330 core\n";
  std::string header = "#version 300 es\nprecision highp float;\n";
  if (stage == ShaderStage::Fragment) header += "precision mediump sampler2D;\n";
  return header;
}

std::string ComposeShader(ShaderDialect dialect, ShaderStage stage, std::string_view body) {
  std::string out = ShaderHeader(dialect, stage);
  out += body;
  return out;
}

// Each accessor's static lives until the program exits, so the pointers from AllPrograms stay
// valid.
const ProgramSource& MeshProgram() {
  static const ProgramSource p{"mesh", kMeshVertex, kMeshFragment};
  return p;
}
const ProgramSource& OutlineProgram() {
  static const ProgramSource p{"outline", kOutlineVertex, kOutlineFragment};
  return p;
}
const ProgramSource& QuadProgram() {
  static const ProgramSource p{"quad", kQuadVertex, kQuadFragment};
  return p;
}
std::vector<const ProgramSource*> AllPrograms() {
  return {&MeshProgram(), &OutlineProgram(), &QuadProgram()};
}

}  // namespace crewsdl
