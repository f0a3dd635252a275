// UiTestWorld: a TestWorld with a screen-overlay canvas and builders for UI elements.
#pragma once

#include <string>

#include "common/test_world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"

namespace crewtest {

// An engine with one canvas ("Canvas") on a 1920x1080 screen.
class UiTestWorld : public TestWorld {
 protected:
  UiTestWorld() {
    engine.GetScreen().SetSize(1920, 1080);
    canvasObject = &Make("Canvas");
    canvas = &canvasObject->AddComponent<platform::Canvas>();
  }

  // A UI object with a centred rectangle of the given size at an anchored position.
  platform::SceneObject& MakeRect(const std::string& name, platform::SceneObject* parent,
                                  platform::Vector2 anchored, platform::Vector2 size) {
    platform::SceneObject& o = Make(name, parent ? parent : canvasObject);
    platform::RectTransform& rt = o.AddComponent<platform::RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(anchored);
    return o;
  }
  // The same with an Image (a raycast target).
  platform::SceneObject& MakeImage(const std::string& name, platform::SceneObject* parent,
                                   platform::Vector2 anchored, platform::Vector2 size) {
    platform::SceneObject& o = MakeRect(name, parent, anchored, size);
    o.AddComponent<platform::Image>();
    return o;
  }
  // A press and release at a screen point, and the two frames that route them.
  void ClickAt(platform::Vector2 px) {
    engine.GetInput().InjectPointerDown(px);
    engine.GetInput().InjectPointerUp(px);
    Frames(2);
  }
  // Screen point of the centre of the 1920x1080 canvas plus an offset.
  static platform::Vector2 Centre(platform::Vector2 offset = {0, 0}) {
    return platform::Vector2(960, 540) + offset;
  }

  platform::SceneObject* canvasObject = nullptr;
  platform::Canvas* canvas = nullptr;
};

}  // namespace crewtest
