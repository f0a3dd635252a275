/*
 * Turns each frame's pointer, touch and wheel input into moves and size changes of the camera.
 * Update notes where a press began, then pinches or drags, then applies the wheel, and the changes
 * end in ClampCamera. The clamping relies on the edges and the zoom-out limit from
 * CalculateBounds, so a picture has to be set before they fit it.
 */
#include "game/minigame/pan_zoom.h"

#include <algorithm>

#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr float kTapSlopPixels = 12.0f;
constexpr float kTapSlopScreenHeight = 720.0f;
constexpr float kPinchFactor = 0.01f;

// The lower bound wins when the bounds cross (a view wider than the picture).
float ClampLowFirst(float value, float lo, float hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

}  // namespace

// A screen 1440 pixels high gives 12 * 1440 / 720 = 24 pixels. Heights below 1 count as 1, which
// keeps the distance above zero.
float PanZoom::TapSlop(platform::Engine& engine) {
  const int height = std::max(engine.GetScreen().Height(), 1);
  return kTapSlopPixels * static_cast<float>(height) / kTapSlopScreenHeight;
}

void PanZoom::Start() {
  cam = platform::Camera::Main(GetEngine());
  if (!cam) cam = GetComponent<platform::Camera>();
}

// The camera, taken now if the first frame has not come yet.
platform::Camera* PanZoom::Cam() {
  if (!cam) Start();
  return cam.Get();
}

// Uses the camera unchecked, so callers make sure first that there is one, as Update does.
platform::Vector3 PanZoom::WorldUnder(platform::Vector2 pixels) {
  return cam->ScreenToWorldPoint({pixels.x, pixels.y, 0.0f});
}

void PanZoom::Update() {
  if (Cam() == nullptr) return;
  platform::Engine& engine = GetEngine();
  const platform::Input& input = engine.GetInput();
  if (input.GetMouseButtonDown(0)) {
    pressAt_ = input.MousePosition();
    touchStart = WorldUnder(pressAt_);
    pressOnUi_ = engine.Ui().IsPointerOverUi(pressAt_);
    panning_ = false;
    pinched_ = false;
  }
  // Two touches are tested before the held button, so a pinch does not drag the view in the same
  // frame.
  if (input.TouchCount() == 2) {
    Pinch(input);
  } else if (input.GetMouseButton(0)) {
    Drag(input);
  }
  // Runs every frame: even an increment of zero brings the size and the position back within the
  // limits.
  Zoom(input.GetAxis("Mouse ScrollWheel"));
}

// Spreading the fingers zooms in, by the change of their distance this frame.
void PanZoom::Pinch(const platform::Input& input) {
  const platform::Touch& a = input.GetTouch(0);
  const platform::Touch& b = input.GetTouch(1);
  // Position less this frame's change is where each finger was before. Fingers going from 200 to
  // 250 pixels apart give 50 * 0.01 = 0.5, so a size of 5 becomes 4.5.
  const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  const float now = glm::length(a.position - b.position);
  pinched_ = true;
  Zoom((now - before) * kPinchFactor);
}

// The world point grabbed stays under the pointer once it has gone beyond the tap distance.
void PanZoom::Drag(const platform::Input& input) {
  const platform::Vector2 at = input.MousePosition();
  if (pinched_) {
    // One finger left after a pinch: the drag goes on from where the other one is.
    pinched_ = false;
    panning_ = true;
    // Grabbing a new point here keeps the view from jumping to the one taken when the press began.
    touchStart = WorldUnder(at);
    return;
  }
  if (pressOnUi_) return;
  if (!panning_) {
    if (glm::length(at - pressAt_) <= TapSlop(GetEngine())) return;
    panning_ = true;
  }
  // If the grabbed point is at x = 2 and the pointer is now over 1.5, the camera moves by +0.5 and
  // 2 is under the pointer again. Depth is left alone.
  platform::Vector3 move = touchStart - WorldUnder(at);
  move.z = 0.0f;
  platform::SceneObject& view = cam->Object();
  view.SetPosition(view.Position() + move);
  ClampCamera();
}

void PanZoom::Zoom(float increment) {
  if (Cam() == nullptr) return;
  cam->orthographicSize = ClampLowFirst(cam->orthographicSize - increment, zoomOutMin, zoomOutMax);
  ClampCamera();
}

void PanZoom::ClampCamera() {
  if (Cam() == nullptr) return;
  const float v = cam->orthographicSize;
  // The orthographic size is half the view's height, so this is half its width. With size 5,
  // aspect 1.6 and a picture from -10 to 10, h is 8 and the camera's x stays within -2 to 2.
  const float h = v * cam->Aspect();
  platform::SceneObject& view = cam->Object();
  platform::Vector3 p = view.Position();
  p.x = ClampLowFirst(p.x, minX + h, maxX - h);
  p.y = ClampLowFirst(p.y, minY + v, maxY - v);
  view.SetPosition(p);
}

void PanZoom::CalculateBounds() {
  const auto* picture = background ? background->GetComponent<platform::SpriteRenderer>() : nullptr;
  // Without a picture or a camera the previous edges and limit stay in force.
  if (picture == nullptr || Cam() == nullptr) return;
  const platform::Bounds bounds = picture->GetBounds();
  minX = bounds.center.x - bounds.extents.x;
  maxX = bounds.center.x + bounds.extents.x;
  minY = bounds.center.y - bounds.extents.y;
  maxY = bounds.center.y + bounds.extents.y;
  // The largest view that still fits inside the picture.
  zoomOutMax = std::min(bounds.extents.y, bounds.extents.x / cam->Aspect());
  // Extents of 9 by 5 at aspect 2 give a limit of min(5, 4.5) = 4.5. The size is brought under it
  // before the position, whose range depends on the size. The limit uses the aspect of this
  // moment, so a new aspect needs another call.
  cam->orthographicSize = ClampLowFirst(cam->orthographicSize, zoomOutMin, zoomOutMax);
  ClampCamera();
}

void PanZoom::SetBgCalculateBound(platform::SceneObject* bg) {
  background = bg;
  CalculateBounds();
}

void PanZoom::Describe(platform::ClassBuilder<PanZoom>& b) {
  b.Field("zoomOutMin", &PanZoom::zoomOutMin, {0.001, 100000.0})
      .Field("zoomOutMax", &PanZoom::zoomOutMax, {0.001, 100000.0})
      .Field("background", &PanZoom::background)
      .Field("cam", &PanZoom::cam)
      .Method("CalculateBounds", &PanZoom::CalculateBounds)
      .Method("ClampCamera", &PanZoom::ClampCamera)
      .Method("Zoom", &PanZoom::Zoom);
}
