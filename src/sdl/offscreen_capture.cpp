/*
 * Renders an engine's frame into an offscreen GL context and saves it as a PNG. Init opens the
 * context first and then starts the renderer in it; Capture refuses to work until both have
 * succeeded.
 */
#include "platform/engine.h"
#include "platform/ui/screen.h"
#include "sdl/desktop.h"
#include "sdl/gl_renderer.h"
#include "sdl/png_file.h"
#include "sdl/video_context.h"

namespace crewsdl {

// Members are destroyed in reverse order, so the renderer goes before the video context that its
// GL objects need. Keep video declared first.
struct OffscreenCapture::Impl {
  VideoContext video;
  GlRenderer renderer;
  bool ready = false;
};

OffscreenCapture::OffscreenCapture() : impl_(std::make_unique<Impl>()) {}

OffscreenCapture::~OffscreenCapture() {
  // The renderer's GL objects go while their context is still current.
  if (impl_->video.IsOpen()) impl_->video.MakeCurrent();
  impl_.reset();
}

bool OffscreenCapture::Init(const std::string& contentDir, int width, int height,
                            std::string& error) {
  VideoSettings settings;
  settings.kind = VideoKind::Offscreen;
  settings.width = width;
  settings.height = height;
  settings.vsync = false;
  if (!impl_->video.Open(settings, error)) return false;
  if (!impl_->renderer.Init(contentDir, error)) {
    error = "the renderer could not start: " + error;
    return false;
  }
  impl_->ready = true;
  return true;
}

bool OffscreenCapture::Capture(platform::Engine& engine, const std::string& pngPath,
                               std::string& error) {
  if (!impl_->ready) {
    error = "the offscreen renderer is not ready";
    return false;
  }
  // Read for each capture, so the target follows changes of the screen's size.
  const int width = engine.GetScreen().Width();
  const int height = engine.GetScreen().Height();
  if (!impl_->video.MakeCurrent() || !impl_->video.ResizeOffscreen(width, height, error)) {
    // Supplies a reason when the step that failed left none in error.
    if (error.empty()) error = "cannot make the offscreen GL context current";
    return false;
  }
  impl_->renderer.Render(engine, width, height);
  return WriteFramePng(impl_->renderer, width, height, pngPath, error);
}

}  // namespace crewsdl
