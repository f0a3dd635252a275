/*
 * Collects injected input between frames and turns it into state that stays fixed for a frame.
 * Pointer, touch and key events wait in a queue, while scroll, look and joystick values wait in
 * pending fields. BeginFrame clears the last frame's edges, takes over the pending values and
 * replays the queue through Apply until an event would hide a change already made. That event and
 * those behind it wait for the next frame. The queries read the result, so BeginFrame has to run
 * before them in each frame.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/engine.h"

namespace platform {

// What has already changed in the frame being built. Apply consults it to refuse a second change
// of the same button, key or finger, and it is discarded when BeginFrame returns.
struct Input::FrameChanges {
  std::array<bool, 3> mouse{};
  bool pointerPressed = false;
  std::set<std::string, std::less<>> keys;
  std::set<int> fingers;
};

namespace {

// Shortens only: (3, 4) becomes (0.6, 0.8), while (0.3, 0) stays as it is, so a half-pushed stick
// keeps its strength. A zero vector never reaches the division.
Vector2 ClampLength(Vector2 v) {
  const float len = glm::length(v);
  return len > 1.0f ? v / len : v;
}

bool IsEnd(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}
Input::~Input() = default;

// --- injection ---------------------------------------------------------------------------------

void Input::InjectPointerDown(Vector2 px) {
  Event e{EventKind::MouseButton};
  e.down = true;
  e.position = px;
  queue_.push_back(std::move(e));
}

void Input::InjectPointerMove(Vector2 px) {
  Event e{EventKind::PointerMove};
  e.position = px;
  queue_.push_back(std::move(e));
}

void Input::InjectPointerUp(Vector2 px) {
  Event e{EventKind::MouseButton};
  e.position = px;
  queue_.push_back(std::move(e));
}

void Input::InjectMouseButton(int button, bool down) {
  // Apply and ReleaseAll index the button arrays with this number unchecked, so the range has to
  // be enforced before queueing.
  if (button < 0 || button > 2) {
    engine_.GetLog().Warning("Input: no mouse button " + std::to_string(button));
    return;
  }
  Event e{EventKind::MouseButton};
  e.button = button;
  e.down = down;
  e.hasPosition = false;
  queue_.push_back(std::move(e));
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 px) {
  Event e{EventKind::Touch};
  e.button = fingerId;
  e.phase = phase;
  e.position = px;
  queue_.push_back(std::move(e));
}

void Input::InjectScroll(float amount) {
  // Adds up, so several scroll reports between two frames count as one total.
  pendingScroll_ += amount;
}

void Input::InjectKey(KeyCode key, bool down) {
  InjectKey(KeyName(key), down);
}

void Input::InjectKey(std::string_view name, bool down) {
  std::string key = NormalizeKeyName(name);
  if (key.empty()) return;
  Event e{EventKind::Key};
  e.down = down;
  e.key = std::move(key);
  queue_.push_back(std::move(e));
}

void Input::SetJoystick(Vector2 value) {
  // The latest value replaces the earlier one, and BeginFrame does not reset it: a held stick
  // needs to be set only once.
  pendingJoystick_ = ClampLength(value);
}

void Input::InjectLookDelta(Vector2 delta) {
  pendingLook_ += delta;
}

void Input::SetOnScreenStick(Vector2 value) {
  onScreenStick_ = ClampLength(value);
}

// Queues releases rather than clearing the state, so the frames that follow still report the ups
// and any press already queued is still seen first.
void Input::ReleaseAll() {
  // Judge against the state the queue will have reached, not just the current frame's.
  std::array<bool, 3> held{};
  for (int b = 0; b < 3; ++b)
    held[static_cast<std::size_t>(b)] = mouse_[static_cast<std::size_t>(b)].held;
  std::set<std::string, std::less<>> keys = keysHeld_;
  std::set<int> fingers;
  for (const Touch& t : touches_) {
    if (!IsEnd(t.phase)) fingers.insert(t.fingerId);
  }
  for (const Event& e : queue_) {
    switch (e.kind) {
      case EventKind::MouseButton:
        held[static_cast<std::size_t>(e.button)] = e.down;
        break;
      case EventKind::Key:
        if (e.down)
          keys.insert(e.key);
        else
          keys.erase(e.key);
        break;
      case EventKind::Touch:
        if (IsEnd(e.phase))
          fingers.erase(e.button);
        else
          fingers.insert(e.button);
        break;
      case EventKind::PointerMove:
        break;
    }
  }
  for (int b = 0; b < 3; ++b) {
    if (held[static_cast<std::size_t>(b)]) InjectMouseButton(b, false);
  }
  for (const std::string& k : keys) InjectKey(k, false);
  for (int f : fingers) {
    // A finger whose first event is still queued has no Touch yet; its cancel then uses the mouse
    // position.
    Vector2 at = mousePosition_;
    if (Touch* t = FindTouch(f)) at = t->position;
    InjectTouch(f, TouchPhase::Canceled, at);
  }
  pendingJoystick_ = {0, 0};
}

// --- frame -------------------------------------------------------------------------------------

Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void Input::BeginFrame() {
  for (ButtonState& b : mouse_) b.down = b.up = false;
  mouseFramePosition_ = mousePosition_;
  // An ended touch stays listed for the frame in which it ended, so readers can see the end, and
  // is dropped here at the start of the next.
  std::erase_if(touches_, [](const Touch& t) { return IsEnd(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  keysDown_.clear();
  keysUp_.clear();
  scroll_ = pendingScroll_;
  pendingScroll_ = 0;
  lookDelta_ = pendingLook_;
  pendingLook_ = {0, 0};
  viewDrag_ = {0, 0};
  joystick_ = pendingJoystick_;

  FrameChanges changes;
  // An event is popped only after Apply accepts it, which keeps the order intact. A press and
  // release queued together give a down in this frame and an up in the next, so a quick tap is not
  // lost.
  while (!queue_.empty()) {
    if (!Apply(queue_.front(), changes)) break;
    queue_.pop_front();
  }

  // The oldest touch still listed acts as the primary pointer and takes precedence over the mouse;
  // later fingers do not affect it.
  if (!touches_.empty()) {
    const Touch& t = touches_.front();
    primary_.down = t.phase == TouchPhase::Began;
    primary_.up = IsEnd(t.phase);
    primary_.held = !primary_.up;
    primaryPosition_ = t.position;
    primaryDelta_ = t.deltaPosition;
  } else {
    primary_ = mouse_[0];
    primaryPosition_ = mousePosition_;
    primaryDelta_ = mousePosition_ - mouseFramePosition_;
  }
}

// Returns false, with nothing changed, when the event must wait for the next frame. True means it
// is used up, even if it had no effect.
bool Input::Apply(const Event& e, FrameChanges& changes) {
  switch (e.kind) {
    case EventKind::MouseButton: {
      const auto b = static_cast<std::size_t>(e.button);
      ButtonState& s = mouse_[b];
      if (s.held == e.down) {
        // No change; still a position report.
        if (e.hasPosition && !changes.pointerPressed) mousePosition_ = e.position;
        return true;
      }
      if (changes.mouse[b]) return false;
      if (e.hasPosition) {
        if (changes.pointerPressed) return false;  // keep the press frame's position exact
        mousePosition_ = e.position;
      }
      s.held = e.down;
      (e.down ? s.down : s.up) = true;
      changes.mouse[b] = true;
      if (b == 0 && e.down) changes.pointerPressed = true;
      return true;
    }
    case EventKind::PointerMove:
      // Moves behind a press wait a frame, so the press is reported where it happened and the drag
      // starts in the next frame.
      if (changes.pointerPressed) return false;
      mousePosition_ = e.position;
      return true;
    case EventKind::Touch: {
      const int id = e.button;
      // Holds for a finger that began or ended in this frame. Plain moves are not recorded, so
      // several of them, and a following end, can share a frame.
      if (changes.fingers.count(id)) return false;
      Touch* t = FindTouch(id);
      if (IsEnd(e.phase)) {
        if (!t) return true;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = e.phase;
        changes.fingers.insert(id);
        return true;
      }
      if (!t) {
        Touch began;
        began.fingerId = id;
        began.position = e.position;
        began.phase = TouchPhase::Began;
        touches_.push_back(began);
        changes.fingers.insert(id);
        return true;
      }
      // Deltas add up over the frame: moves from x 0 to 3 and then to 7 give 3 + 4 = 7.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Began)
        t->phase = TouchPhase::Moved;
      return true;
    }
    case EventKind::Key: {
      const bool held = keysHeld_.count(e.key) > 0;
      // Repeated downs of a held key are swallowed here, so GetKeyDown reports a press once.
      if (held == e.down) return true;
      if (changes.keys.count(e.key)) return false;
      changes.keys.insert(e.key);
      if (e.down) {
        keysHeld_.insert(e.key);
        keysDown_.insert(e.key);
      } else {
        keysHeld_.erase(e.key);
        keysUp_.insert(e.key);
      }
      return true;
    }
  }
  return true;
}

// --- queries -----------------------------------------------------------------------------------

bool Input::GetMouseButtonDown(int button) const {
  // Button 0 reads the primary pointer, so a touch counts as a left click. Buttons 1 and 2 read
  // the mouse alone, and other numbers give false.
  if (button == 0) return primary_.down;
  return button > 0 && button < 3 && mouse_[static_cast<std::size_t>(button)].down;
}

bool Input::GetMouseButton(int button) const {
  if (button == 0) return primary_.held;
  return button > 0 && button < 3 && mouse_[static_cast<std::size_t>(button)].held;
}

bool Input::GetMouseButtonUp(int button) const {
  if (button == 0) return primary_.up;
  return button > 0 && button < 3 && mouse_[static_cast<std::size_t>(button)].up;
}

float Input::GetAxis(std::string_view axis) const {
  if (axis == "Mouse ScrollWheel") return scroll_;
  if (axis == "Horizontal") return Joystick().x;
  if (axis == "Vertical") return Joystick().y;
  return 0.0f;
}

bool Input::GetKey(std::string_view name) const {
  return keysHeld_.count(NormalizeKeyName(name)) > 0;
}
bool Input::GetKeyDown(std::string_view name) const {
  return keysDown_.count(NormalizeKeyName(name)) > 0;
}
bool Input::GetKeyUp(std::string_view name) const {
  return keysUp_.count(NormalizeKeyName(name)) > 0;
}

Vector2 Input::Joystick() const {
  // The on-screen stick replaces the injected one whenever it is off centre; the two are never
  // added.
  return glm::length(onScreenStick_) > 0.0f ? onScreenStick_ : joystick_;
}

}  // namespace platform
