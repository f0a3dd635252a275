// Input: touches, the primary pointer, the scroll wheel, keys and the virtual joystick.
#pragma once

#include <array>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math.h"

namespace platform {

class Engine;

// The input state of the current frame, fed by the back end or the automation runner.
//
// Pointer, touch and key events are queued as they arrive and turned into frame state by
// BeginFrame, in order. A change that would undo a change already made in this frame (a release
// after a press, a key up after its key down, any event of a finger that began or ended this frame)
// and everything queued after it wait for the next frame, so a quick tap is seen down in one frame
// and up in the next. Pointer moves that follow a press also wait, so the press frame reports the
// press position. Scroll, look deltas and the joystick are not queued: they are summed (scroll,
// look) or latched (joystick) and read by the next frame.
//
// The primary pointer (GetMouseButton*(0), MousePosition) is the first touch while any finger is
// down, otherwise the left mouse button. Positions are pixels from the bottom-left corner.
class Input {
 public:
  explicit Input(Engine& engine);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Frame step: turns the events queued since the last frame into this frame's state.
  void BeginFrame();

  // --- injection (back end, automation runner, UI routing) ------------------------------------
  // Left mouse button at px.
  void InjectPointerDown(Vector2 px);
  void InjectPointerMove(Vector2 px);
  void InjectPointerUp(Vector2 px);
  // Any mouse button (0 left, 1 right, 2 middle) at the current pointer position.
  void InjectMouseButton(int button, bool down);
  // A finger event. Moved for an unknown finger begins it; Ended/Canceled for one is ignored.
  void InjectTouch(int fingerId, TouchPhase phase, Vector2 px);
  // Wheel steps (positive away from the player).
  void InjectScroll(float amount);
  void InjectKey(KeyCode key, bool down);
  void InjectKey(std::string_view name, bool down);
  // The virtual joystick (x right, y forward), clamped to length 1; held until changed.
  void SetJoystick(Vector2 value);
  // A look-around movement in pixels (x right, y up), added to the next frame's LookDelta.
  void InjectLookDelta(Vector2 delta);
  // Releases every held key, button and finger (focus loss); the releases show next frame.
  void ReleaseAll();

  // --- the primary pointer ----------------------------------------------------------------------
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector2 MousePosition() const { return primaryPosition_; }
  // Movement of the primary pointer this frame, in pixels.
  Vector2 PointerDelta() const { return primaryDelta_; }

  // --- touches ----------------------------------------------------------------------------------
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // The i-th finger, in the order the fingers went down.
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& Touches() const { return touches_; }

  // --- axes, keys, joystick, look ---------------------------------------------------------------
  // "Mouse ScrollWheel" (wheel steps this frame), "Horizontal" and "Vertical" (the joystick).
  // Unknown axes read 0.
  float GetAxis(std::string_view axis) const;
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  bool GetKey(KeyCode key) const { return GetKey(KeyName(key)); }
  bool GetKeyDown(KeyCode key) const { return GetKeyDown(KeyName(key)); }
  bool GetKeyUp(KeyCode key) const { return GetKeyUp(KeyName(key)); }
  // The walking stick this frame: the on-screen stick while it is dragged, else the injected one.
  Vector2 Joystick() const;
  // Look-around movement this frame in pixels: injected look deltas plus drags on the view.
  Vector2 LookDelta() const { return lookDelta_ + viewDrag_; }

  // --- fed by the UI routing (same frame, after BeginFrame) ----------------------------------
  // A drag of a pointer that did not start on a UI element.
  void AddViewDrag(Vector2 delta) { viewDrag_ += delta; }
  // The on-screen stick's value (zero when released).
  void SetOnScreenStick(Vector2 value);

 private:
  enum class EventKind { MouseButton, PointerMove, Touch, Key };
  struct Event {
    explicit Event(EventKind k) : kind(k) {}
    EventKind kind;
    int button = 0;  // mouse button or finger id
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    bool hasPosition = true;  // false: a button event at the current pointer position
    std::string key;
  };
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  // Per-frame bookkeeping of BeginFrame's ordering rule.
  struct FrameChanges;

  bool Apply(const Event& e, FrameChanges& changes);
  Touch* FindTouch(int fingerId);

  Engine& engine_;
  std::deque<Event> queue_;
  float pendingScroll_ = 0;
  Vector2 pendingLook_{0, 0};
  Vector2 pendingJoystick_{0, 0};

  std::array<ButtonState, 3> mouse_{};
  Vector2 mousePosition_{0, 0};
  Vector2 mouseFramePosition_{0, 0};  // where the mouse was at the start of the frame
  std::vector<Touch> touches_;
  std::set<std::string, std::less<>> keysHeld_;
  std::set<std::string, std::less<>> keysDown_;
  std::set<std::string, std::less<>> keysUp_;
  float scroll_ = 0;
  Vector2 lookDelta_{0, 0};
  Vector2 viewDrag_{0, 0};
  Vector2 joystick_{0, 0};
  Vector2 onScreenStick_{0, 0};

  // The primary pointer of this frame (first touch or the left button).
  ButtonState primary_{};
  Vector2 primaryPosition_{0, 0};
  Vector2 primaryDelta_{0, 0};
};

}  // namespace platform
