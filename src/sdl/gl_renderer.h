// GlRenderer: draws the engine's scene and UI with OpenGL 3.3 core (shaders that also compile as
// GLSL ES 3.00). Needs a current GL context; GL functions are loaded through SDL at run time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace crewsdl {

// What the last frame drew (for tests and benchmarks).
struct RenderStats {
  int meshes = 0;     // mesh renderers drawn (opaque and transparent)
  int culled = 0;     // mesh renderers left out: wholly outside the camera's view
  int outlines = 0;   // meshes drawn with an outline
  int sprites = 0;    // sprite renderers drawn
  int particles = 0;  // particles drawn
  int graphics = 0;   // UI graphics drawn
  int glyphs = 0;     // text glyphs drawn
  int drawCalls = 0;
};

// Renders one frame of an engine into the current GL context's default framebuffer.
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Loads GL functions, compiles shaders, builds primitive meshes, opens the UI font from
  // contentDir/fonts (falling back to the system DejaVu Sans). False with a reason on failure.
  bool Init(const std::string& contentDir, std::string& error);
  // Draws the scene through the main camera, then the UI canvases, then the local ad screen
  // (banners, the full-screen ad or consent form) over them, at the given pixel size.
  void Render(platform::Engine& engine, int width, int height);
  // The same, except that a frame that would look like the last one drawn is not drawn again
  // (an idle screen then costs no GL work). The scene is collected either way, so particles
  // move on. True when it drew; false leaves the default framebuffer as it was.
  bool RenderIfChanged(platform::Engine& engine, int width, int height);
  // Makes the next RenderIfChanged draw (the window was uncovered or its contents were lost).
  void Invalidate();
  // Text shown over everything in a dark band near the bottom of the screen until it is set
  // to empty (the back end's own messages, such as an address that could not be opened).
  void SetNotice(std::string text);
  // Reads the last rendered frame as tightly packed RGBA rows, top row first.
  bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) const;

  // The font used when the content folder has none (default: the system's DejaVu Sans). Set it
  // before Init.
  void SetFallbackFont(const std::string& path);
  // True once Init found an OpenGL ES context (shaders compiled as GLSL ES 3.00).
  bool IsEs() const;
  const RenderStats& LastStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace crewsdl
