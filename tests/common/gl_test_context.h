// GlTestContext: a hidden window with a GL context on SDL's offscreen driver (no X server), and
// PNG output of rendered frames for looking at them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace crewtest {

// RGBA pixels, top row first.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // The pixel at x, y from the top-left corner.
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                 4];
  }
};

// Which context to ask for.
enum class GlFlavour { Core33, Es30 };

// Owns an offscreen SDL window and its current GL context for one test.
class GlTestContext {
 public:
  GlTestContext();
  ~GlTestContext();
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  // False with the reason when no context can be made (tests then skip).
  bool Create(int width, int height, std::string& why, GlFlavour flavour = GlFlavour::Core33);
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int width_ = 0;
  int height_ = 0;
};

// Writes a frame as a PNG (false on failure).
bool WritePng(const std::string& path, const Frame& frame);
// Keeps a frame to look at as <name>.png in the folder $CREW_TEST_FRAMES names; does nothing when
// it is unset, so test runs write nothing outside their own folders.
void KeepFrame(const std::string& name, const Frame& frame);

}  // namespace crewtest
