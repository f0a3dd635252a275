#include "common/gl_test_context.h"

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>  // implementation comes from libstb

#include <cstdlib>
#include <filesystem>

namespace crewtest {

struct GlTestContext::Impl {
  bool videoUp = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    // The offscreen video driver stays up for the rest of the run, as the game's own capture
    // does: Mesa keeps allocations it never frees, which the leak checker would report on every
    // unload.
    (void)videoUp;
  }
};

GlTestContext::GlTestContext() : impl_(std::make_unique<Impl>()) {}
GlTestContext::~GlTestContext() = default;

bool GlTestContext::Create(int width, int height, std::string& why, GlFlavour flavour) {
  // The offscreen driver renders through EGL without any display server.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // later tests choose their own driver
  if (!started) {
    why = std::string("SDL video (offscreen driver) does not start: ") + SDL_GetError();
    return false;
  }
  impl_->videoUp = true;
  // Keep the GL library loaded until the process ends, so the leak checker can still read
  // Mesa's own never-freed allocations (and does not blame them on us).
  static bool glHeld = false;
  if (!glHeld && SDL_GL_LoadLibrary(nullptr) == 0) glHeld = true;
  SDL_GL_ResetAttributes();
  if (flavour == GlFlavour::Core33) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  impl_->window = SDL_CreateWindow("crew-test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!impl_->window) {
    why = std::string("no offscreen window: ") + SDL_GetError();
    return false;
  }
  impl_->context = SDL_GL_CreateContext(impl_->window);
  if (!impl_->context) {
    why = std::string("no GL context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  width_ = width;
  height_ = height;
  return true;
}

bool WritePng(const std::string& path, const Frame& frame) {
  return stbi_write_png(path.c_str(), frame.width, frame.height, 4, frame.rgba.data(),
                        frame.width * 4) != 0;
}

void KeepFrame(const std::string& name, const Frame& frame) {
  const char* folder = std::getenv("CREW_TEST_FRAMES");
  if (!folder || !*folder) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string file = name;
  for (char& c : file) {
    if (c == '/') c = '_';
  }
  WritePng((std::filesystem::path(folder) / (file + ".png")).string(), frame);
}

}  // namespace crewtest
