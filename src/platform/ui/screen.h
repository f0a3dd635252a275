// Screen: the size of the game's view in pixels and its safe area.
#pragma once

#include "platform/math.h"

namespace platform {

// A rectangle in pixels (x, y from the bottom-left corner).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 Size() const { return {width, height}; }
  // True when p lies inside or on the edge.
  bool Contains(Vector2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
};

// The view's pixel size and safe area; set by the back end, read by the game every frame.
class Screen {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  const Rect& SafeArea() const { return safeArea_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    if (!customSafeArea_)
      safeArea_ = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
  }
  void SetSafeArea(const Rect& r) {
    safeArea_ = r;
    customSafeArea_ = true;
  }

 private:
  int width_ = 1920;
  int height_ = 1080;
  Rect safeArea_{0, 0, 1920, 1080};
  bool customSafeArea_ = false;
};

}  // namespace platform
