/*
 * Turns a key into presses of the Button on the same object. Update polls the key: a key-down that
 * gets past ReachableButton sets held_ and sends OnPointerDown, and from then on only the key's
 * release is watched for. Let ends the hold, from Update with a click or from OnDisable without
 * one, so a press is followed by one release as long as the button is still there.
 */
#include "platform/ui/key_shortcut.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {

// Pointer id of presses made with the keyboard (the mouse is -1, fingers are 0 and up).
constexpr int kKeyboardPointer = -2;

// The nearest enabled pointer handler on the object or its parents (what a press there reaches).
Component* NearestHandler(SceneObject& from) {
  for (SceneObject* o = &from; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    }
  }
  return nullptr;
}

}  // namespace

Button* KeyShortcut::ReachableButton() const {
  Button* button = GetComponent<Button>();
  if (!button || !button->IsInteractable()) return nullptr;
  RectTransform* rect = FindRectTransform(Object());
  if (!rect) return nullptr;
  Canvas* root = rect->RootCanvas();
  if (!root || !root->IsActiveAndEnabled()) return nullptr;
  // RootCanvas passes over nested canvases, so each one between the button and the root is tested
  // here.
  for (SceneObject* p = &Object(); p && p != &root->Object(); p = p->Parent()) {
    if (const Canvas* c = p->GetComponent<Canvas>(); c && !c->Enabled()) return nullptr;
  }
  const Rect r = rect->ScreenRect();
  if (r.width <= 0 || r.height <= 0) return nullptr;
  const Screen& screen = GetEngine().GetScreen();
  const Vector2 centre = r.Center();
  if (!Rect{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}.Contains(
          centre)) {
    return nullptr;
  }
  Graphic* hit = GetEngine().Ui().RaycastGraphic(centre);
  // The graphic hit may be a child of the button, so what counts is the handler a press on it
  // would reach.
  if (!hit || NearestHandler(hit->Object()) != button) return nullptr;
  return button;
}

void KeyShortcut::Update() {
  if (key.empty()) return;
  const Input& input = GetEngine().GetInput();
  if (held_) {
    if (input.GetKeyUp(key) || !input.GetKey(key)) Let(true);
    return;
  }
  if (!input.GetKeyDown(key)) return;
  Button* button = ReachableButton();
  if (!button) return;
  PointerEventData e;
  e.pointerId = kKeyboardPointer;
  e.position = FindRectTransform(Object())->ScreenRect().Center();
  e.pressPosition = e.position;
  // Set before the call, so that if a handler disables this component, OnDisable still sends the
  // release.
  held_ = true;
  button->OnPointerDown(e);
}

void KeyShortcut::OnDisable() {
  if (held_) Let(false);
}

void KeyShortcut::Let(bool click) {
  // Cleared first, so that a handler which disables this component does not send a second release
  // through OnDisable.
  held_ = false;
  Button* button = GetComponent<Button>();
  if (!button) return;
  PointerEventData e;
  e.pointerId = kKeyboardPointer;
  if (RectTransform* rect = FindRectTransform(Object())) e.position = rect->ScreenRect().Center();
  e.pressPosition = e.position;
  button->OnPointerUp(e);
  if (click && button->IsInteractable()) button->OnPointerClick(e);
}

}  // namespace platform
