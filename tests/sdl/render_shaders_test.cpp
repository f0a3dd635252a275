// Shader sources: one body for desktop GL and GLSL ES.
#include "sdl/render_shaders.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(ShaderSource, OneBodyGetsTheDesktopOrTheEsHeader) {
  for (const crewsdl::ProgramSource* p : crewsdl::AllPrograms()) {
    for (auto stage : {crewsdl::ShaderStage::Vertex, crewsdl::ShaderStage::Fragment}) {
      const std::string_view body = stage == crewsdl::ShaderStage::Vertex ? p->vertex : p->fragment;
      // GLSL wants the version directive ahead of all other code, so a body carrying its own would
      // clash with the composed header.
      EXPECT_EQ(body.find("#version"), std::string_view::npos) << p->name;
      const std::string desktop =
          crewsdl::ComposeShader(crewsdl::ShaderDialect::Desktop, stage, body);
      const std::string es = crewsdl::ComposeShader(crewsdl::ShaderDialect::Es, stage, body);
      // rfind from position 0 can match only at the start, so this is a prefix check.
      EXPECT_EQ(desktop.rfind("#version 330 core\n", 0), 0u) << p->name;
      EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;\n", 0), 0u) << p->name;
      // This searches the body too, so even a comment there containing the word fails.
      EXPECT_EQ(desktop.find("precision"), std::string::npos);
      EXPECT_NE(desktop.find(body), std::string::npos);
      EXPECT_NE(es.find(body), std::string::npos);
    }
  }
}

}  // namespace
