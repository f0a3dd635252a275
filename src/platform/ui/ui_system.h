// UiSystem: routes the pointer to the topmost UI element, else to the collider under it.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/scene/ref.h"
#include "platform/ui/screen.h"

namespace platform {

class Engine;
class Canvas;
class Component;
class Graphic;
class RectTransform;
class SceneObject;

// One active UI element as the state dump lists it.
struct UiObjectState {
  SceneObject* object = nullptr;
  std::string path;
  bool hasText = false;
  std::string text;
  Rect screenRect;
};

// Pointer routing for the UI and for presses on scene colliders.
//
// Draw order (later = on top): root canvases by sortingOrder, then creation order; within a
// canvas its tree depth first, a parent before its children, later siblings over earlier ones.
// Only enabled graphics on active objects count.
//
// Each frame (after Input::BeginFrame) the layout pass syncs every rectangle and runs the enabled
// layout groups; then each pointer is routed: the mouse (left button) when no finger is down,
// else every finger on its own. A press goes to the topmost raycast-target graphic whose screen
// rectangle contains it, and from there to the nearest enabled PointerHandler on that graphic's
// object or its parents (controls: Button, Toggle, Slider). A graphic with no handler above it
// swallows the press (a panel blocks the buttons behind it). When no graphic is hit, the primary
// pointer's press is cast through the main camera and every enabled component of the collider's
// object gets OnMouseDown; when that pointer is released (not cancelled) over the same collider,
// they get OnMouseUpAsButton. Drags of a pointer that went down outside the UI become look-around
// movement (Input::LookDelta).
class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Frame step (after input): layout pass, then down, drag, up and click events.
  void Route();
  // Syncs every rectangle of the enabled canvases and runs their enabled layout groups.
  void UpdateLayout();

  // Canvases register themselves while enabled.
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  // Rectangles register themselves from Awake to OnDestroy; FindRect is the quick way from an
  // object to its (woken) rectangle.
  void RegisterRect(RectTransform& rect);
  void UnregisterRect(RectTransform& rect);
  RectTransform* FindRect(const SceneObject& object) const;
  // Enabled root canvases in draw order.
  std::vector<Canvas*> RootCanvases() const;
  // Every enabled graphic on an active object, in draw order (what a renderer draws).
  std::vector<Graphic*> Graphics() const;
  // The topmost raycast-target graphic at a screen point, or null. Uses the layout as it stands
  // (a parent resized since the last layout pass moves its children only at the next one).
  Graphic* RaycastGraphic(Vector2 pixels) const;
  bool IsPointerOverUi(Vector2 pixels) const { return RaycastGraphic(pixels) != nullptr; }

  // --- automation ------------------------------------------------------------------------------
  // Queues a press and a release of the mouse at the centre of the element's rectangle: the press
  // is routed in the next frame, the release and the click in the one after. False (with the
  // reason in why) when the element is inactive, has no area, is off screen, or another element
  // is on top of it there.
  bool Tap(SceneObject& uiObject, std::string* why = nullptr);
  // Queues only the press (for holds).
  bool Press(SceneObject& uiObject, std::string* why = nullptr);
  // Queues the release at the element's centre; when it cannot be hit any more, the release still
  // goes out where the last automated press was (so a hold never sticks) and this returns false.
  bool Release(SceneObject& uiObject, std::string* why = nullptr);
  // The active UI objects of the enabled canvases, in draw order.
  std::vector<SceneObject*> ActiveUiObjects() const;
  // The same with paths, texts and screen rectangles, for state dumps.
  std::vector<UiObjectState> DumpState() const;

 private:
  struct PointerState {
    bool onUi = false;
    Ref<Component> handler;
    Vector2 pressPosition{0, 0};
    Ref<SceneObject> worldPress;  // the collider's object the press went to
  };
  void LayoutTree(SceneObject& o, const RectTransform* parent, Vector2 parentSize, bool root);
  template <class Fn>
  void Visit(SceneObject& o, bool root, const Fn& fn) const;
  Graphic* RaycastTree(SceneObject& o, const Matrix4& parentToWorld, Vector2 parentSize, bool root,
                       Vector2 pixels) const;
  void PointerDown(int id, Vector2 position, bool primary);
  void PointerDrag(int id, Vector2 position, Vector2 delta);
  void PointerUp(int id, Vector2 position, bool click);
  // The object of the collider under a screen point, through the main camera.
  SceneObject* WorldHit(Vector2 position);
  // Calls a collider hook on every enabled component of the object present now.
  static void NotifyWorld(SceneObject& object, void (Component::*hook)());
  // Where a tap on the element would land, or false with the reason.
  bool TapPoint(SceneObject& uiObject, Vector2& point, std::string& why);

  Engine& engine_;
  std::vector<Ref<Canvas>> canvases_;
  std::unordered_map<const SceneObject*, RectTransform*> rects_;
  std::map<int, PointerState> pointers_;
  Vector2 lastAutomationPoint_{0, 0};
};

}  // namespace platform
