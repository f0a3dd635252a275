// VideoContext: an SDL window with a current OpenGL 3.3 core context, on the desktop or hidden
// on SDL's offscreen driver.
#pragma once

#include <cstdint>
#include <string>

namespace crewsdl {

// Which video driver a context runs on.
enum class VideoKind {
  Desktop,    // SDL's default driver (X11 or Wayland): a visible, resizable window
  Offscreen,  // SDL's offscreen driver (EGL, no display needed): a hidden window
};

// A window of width x height fitted inside bounds: unchanged when it fits; else scaled down to keep
// its aspect when both sides stay at least minWidth x minHeight, else each side clamped alone.
struct WindowFit {
  int width = 0;
  int height = 0;
  bool changed = false;
};
WindowFit FitWindow(int width, int height, int boundsWidth, int boundsHeight, int minWidth = 320,
                    int minHeight = 240);

// True when the environment asks SDL for its offscreen driver (SDL_VIDEODRIVER=offscreen).
bool OffscreenDriverRequested();

// Settings of a new context.
struct VideoSettings {
  VideoKind kind = VideoKind::Desktop;
  std::string title = "Cleanup Crew";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // desktop fullscreen
  bool vsync = true;        // falls back to no vsync when the driver refuses
};

// Owns the window and its GL context; the context is current on the calling thread while open.
// Each open context holds a reference on SDL's video subsystem; after the first context the video
// driver and its GL library stay loaded for the rest of the process (so SDL_Quit, which would
// unload them, is not called after one has opened).
class VideoContext {
 public:
  VideoContext() = default;
  ~VideoContext() { Close(); }
  VideoContext(const VideoContext&) = delete;
  VideoContext& operator=(const VideoContext&) = delete;

  // Opens the window and context. False with a reason (no display, no GL 3.3 core) on failure.
  // A desktop context never falls back to the offscreen driver unless SDL_VIDEODRIVER asks for
  // it: a display that cannot be reached is an error (DisplayUnreachable()). A desktop window
  // larger than the display's usable area is fitted to it (see WindowNote()); on the offscreen
  // driver it keeps its size.
  bool Open(const VideoSettings& settings, std::string& error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  // The window in SDL points and its drawable in pixels.
  void WindowSize(int& width, int& height) const;
  void DrawableSize(int& width, int& height) const;
  // Offscreen: gives the drawable this size (a new hidden window for the same context).
  bool ResizeOffscreen(int width, int height, std::string& error);
  // Makes this context current on the calling thread.
  bool MakeCurrent();
  // Presents the frame.
  void Swap();
  // Waits until GL has finished every command given so far (glFinish).
  void Finish();
  bool VsyncOn() const { return vsync_; }
  // True when the last Open failed because no display could be reached.
  bool DisplayUnreachable() const { return displayUnreachable_; }
  // What Open changed about the asked window, in one line (empty when nothing).
  const std::string& WindowNote() const { return windowNote_; }
  // The name of SDL's video driver ("x11", "wayland", "offscreen"), empty when closed.
  std::string DriverName() const;
  // The "GL_RENDERER | GL_VERSION" strings of the context.
  std::string Describe() const;
  // SDL's window (an SDL_Window*), for the back end's own SDL calls.
  void* Window() const { return window_; }

 private:
  // Starts SDL's video on the driver the kind of context needs.
  bool StartVideo(std::string& error);
  void FitToDisplay(int& width, int& height);

  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  bool vsync_ = false;
  bool videoRef_ = false;
  bool displayUnreachable_ = false;
  std::string windowNote_;
  VideoKind kind_ = VideoKind::Desktop;
  std::string title_;
};

}  // namespace crewsdl
