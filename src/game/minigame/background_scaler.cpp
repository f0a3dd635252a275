/*
 * Fits a sprite to the main camera's view by scaling each axis on its own, from the camera's
 * orthographic size and the screen's proportions.
 */
#include "game/minigame/background_scaler.h"

#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/screen.h"

void BackgroundScaler::FitToScreen() {
  const auto* picture = GetComponent<platform::SpriteRenderer>();
  if (picture == nullptr) return;
  Object().SetPosition({0.0f, 0.0f, 0.0f});
  platform::Engine& engine = GetEngine();
  const platform::Camera* camera = platform::Camera::Main(engine);
  const platform::Screen& screen = engine.GetScreen();
  // On this exit the picture has already moved to the origin but keeps its old scale.
  if (camera == nullptr || picture->sprite == nullptr || screen.Height() <= 0) {
    GetLog().Warning("BackgroundScaler: no main camera, picture or screen to fit " +
                     Object().Name() + " to");
    return;
  }
  const platform::Vector2 size = picture->sprite->WorldSize();
  // An empty sprite would divide by zero below.
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // orthographicSize is half the view's height: size 5 on a 1600x800 screen gives 10 by 20 wide,
  // so a 10x10 picture scales by (2, 1).
  const float h = 2.0f * camera->orthographicSize;
  const float w = h * static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
  Object().SetLocalScale({w / size.x, h / size.y, 1.0f});
}

void BackgroundScaler::Describe(platform::ClassBuilder<BackgroundScaler>& b) {
  b.Method("FitToScreen", &BackgroundScaler::FitToScreen);
}
