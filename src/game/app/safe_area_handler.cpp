#include "game/app/safe_area_handler.h"

#include <string>

#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/format.h"
#include "platform/ui/rect_transform.h"

namespace {

// The rectangle's text form: "(x:0.00, y:0.00, width:1920.00, height:1080.00)".
std::string RectText(const platform::Rect& r) {
  return "(x:" + platform::FormatFixed(r.x, 2) + ", y:" + platform::FormatFixed(r.y, 2) +
         ", width:" + platform::FormatFixed(r.width, 2) +
         ", height:" + platform::FormatFixed(r.height, 2) + ")";
}

platform::Vector2 ScreenSize(platform::Engine& engine) {
  const platform::Screen& screen = engine.GetScreen();
  return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

}  // namespace

void SafeAreaHandler::Awake() {
  rectTransform.Reset(GetComponent<platform::RectTransform>());
  if (!rectTransform) {
    GetLog().Error("SafeAreaHandler on '" + Object().Name() + "' has no RectTransform to fit");
  }
  ApplySafeArea();
}

// A turned device changes both the safe area and the screen size; the anchors are fractions of
// the screen, so either one changing asks for new anchors.
void SafeAreaHandler::Update() {
  platform::Engine& engine = GetEngine();
  if (engine.GetScreen().SafeArea() != lastSafeArea || ScreenSize(engine) != lastScreenSize_) {
    ApplySafeArea();
  }
}

void SafeAreaHandler::ApplySafeArea() {
  platform::Engine& engine = GetEngine();
  const platform::Rect safe = engine.GetScreen().SafeArea();
  const platform::Vector2 screen = ScreenSize(engine);
  lastSafeArea = safe;
  lastScreenSize_ = screen;
  if (!rectTransform) return;
  if (screen.x <= 0.0f || screen.y <= 0.0f) {
    // No view yet (a window being created or minimised): there is nothing to be a fraction of.
    if (!warnedEmptyScreen_) {
      GetLog().Warning("Safe area not applied: the screen has no size");
      warnedEmptyScreen_ = true;
    }
    return;
  }
  warnedEmptyScreen_ = false;
  rectTransform->SetAnchors({safe.x / screen.x, safe.y / screen.y},
                            {(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y});
  GetLog().Info("Safe Area applied: " + RectText(safe));
}

// Nothing for a scene to set: it works on its own object.
void SafeAreaHandler::Describe(platform::ClassBuilder<SafeAreaHandler>& b) {
  (void)b;
}
