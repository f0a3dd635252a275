// PanZoom: drags and zooms the evidence hunt's orthographic camera inside the level's picture.
#pragma once

#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// On the camera's object. One finger (or the mouse) drags the view once it has moved beyond the
// tap distance, so the world point grabbed stays under the finger; two fingers pinch to zoom;
// the wheel zooms. The view never leaves the picture and never shows more than the picture.
class PanZoom : public platform::Component {
 public:
  platform::Vector3 touchStart{0, 0, 0};  // world point under the pointer when it went down
  float zoomOutMin = 1.0f;                // smallest orthographic size (most zoomed in)
  float zoomOutMax = 8.0f;                // largest orthographic size; set by CalculateBounds
  platform::Ref<platform::SceneObject> background;  // the picture
  platform::Ref<platform::Camera> cam;
  float minX = 0.0f;
  float maxX = 0.0f;
  float minY = 0.0f;
  float maxY = 0.0f;

  // How far, in screen pixels, a pointer may move and still make a tap: 12 pixels on a screen
  // 720 pixels high, in proportion on others.
  static float TapSlop(platform::Engine& engine);

  void Start() override;  // takes the main camera
  void Update() override;

  // The picture's world rectangle and the zoom-out limit (the largest view inside it).
  void CalculateBounds();
  void SetBgCalculateBound(platform::SceneObject* bg);
  // Changes the orthographic size by -increment within the limits.
  void Zoom(float increment);
  // Keeps the view inside the picture.
  void ClampCamera();

  static void Describe(platform::ClassBuilder<PanZoom>& b);

 private:
  platform::Camera* Cam();
  platform::Vector3 WorldUnder(platform::Vector2 pixels);
  void Pinch(const platform::Input& input);
  void Drag(const platform::Input& input);

  platform::Vector2 pressAt_{0, 0};
  bool pressOnUi_ = false;  // the press began on the interface: no drag
  bool panning_ = false;    // the pointer went beyond the tap distance
  bool pinched_ = false;    // two fingers were down last frame
};
