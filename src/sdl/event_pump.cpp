/*
 * Feeds SDL's window, mouse, touch and key events to the engine, with positions turned into
 * drawable pixels counted from the bottom-left. Pump drains the queue once a frame and Handle
 * passes each event to the handler for its kind. While an ad overlay is up, the handlers give it
 * left-button and finger presses and Escape, and keep other input from the game. OverlayUp notices
 * when an overlay has appeared and has LetGoOfGame release held input, because the matching
 * releases will no longer get through. Window events drive the engine's focus and pause state,
 * with flags that let only changes through.
 */
#include "sdl/event_pump.h"

#include <SDL.h>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/input/movement_keys.h"
#include "platform/services/local_ad_screen.h"
#include "platform/ui/screen.h"

namespace crewsdl {

namespace {

using platform::services::LocalAdScreen;
using platform::services::OverlayKind;

// Drawable pixels per window unit, which differ on high-density displays: 2560 over 1280 gives 2.
// A window width of zero falls back to 1 instead of dividing by it.
float ScaleX(const ViewSize& v) {
  return v.windowWidth > 0 ? static_cast<float>(v.drawableWidth) / v.windowWidth : 1.0f;
}
float ScaleY(const ViewSize& v) {
  return v.windowHeight > 0 ? static_cast<float>(v.drawableHeight) / v.windowHeight : 1.0f;
}

// The movement slot of a key position (the walking keys shared with the headless runner), or -1.
int MovementSlot(SDL_Scancode code) {
  const auto key = platform::MoveKeyOf(platform::NormalizeKeyName(SDL_GetScancodeName(code)));
  return key ? static_cast<int>(*key) : -1;
}

}  // namespace

// SDL counts y down from the top and the engine counts it up, so y is taken from the last row: at
// scale 1 and 720 high, 0 becomes 719 and 719 becomes 0.
platform::Vector2 WindowToEnginePixels(float x, float y, const ViewSize& view) {
  return {x * ScaleX(view), static_cast<float>(view.drawableHeight) - 1.0f - y * ScaleY(view)};
}

// Finger positions come as shares of the window, 0 to 1, so the drawable size alone scales them: x
// 0.5 on 1280 pixels gives 640.
platform::Vector2 FingerToEnginePixels(float x, float y, const ViewSize& view) {
  return {
      x * static_cast<float>(view.drawableWidth),
      static_cast<float>(view.drawableHeight) - 1.0f - y * static_cast<float>(view.drawableHeight)};
}

// Empty for a key that SDL has no name for; HandleKey then injects nothing.
std::string EngineKeyName(std::int32_t sdlKeycode) {
  const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
  if (!name || !*name) return {};
  return platform::NormalizeKeyName(name);
}

bool EventPump::Pump() {
  OverlayUp();  // an overlay that came up since the last frame lets go of the game's input
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The loop goes on after a close request, so the rest of the queue is still handled before
    // Pump returns false.
    if (!Handle(&e)) open = false;
  }
  return open;
}

bool EventPump::Handle(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      return HandleWindow(&e);
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      HandleMouse(&e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(&e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(&e);
      break;
    default:
      break;
  }
  return true;
}

bool EventPump::HandleWindow(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return false;
    case SDL_WINDOWEVENT_EXPOSED:
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!focused_) {
        focused_ = true;
        engine_.SetFocus(true);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      LoseFocus();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!minimised_) {
        minimised_ = true;
        engine_.SetPaused(true);
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      // Asks for a redraw whether or not minimised_ was set, since the window's old picture may be
      // gone.
      exposed_ = true;
      if (minimised_) {
        minimised_ = false;
        engine_.SetPaused(false);
      }
      break;
    default:
      break;
  }
  return true;
}

void EventPump::HandleMouse(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  platform::Input& input = engine_.GetInput();
  // Each event type keeps its device id in its own member of the union, so it has to be read from
  // the matching one.
  const Uint32 which = e.type == SDL_MOUSEMOTION  ? e.motion.which
                       : e.type == SDL_MOUSEWHEEL ? e.wheel.which
                                                  : e.button.which;
  if (which == SDL_TOUCH_MOUSEID) return;  // made up from a finger, which is the touch itself
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    if (e.button.button == SDL_BUTTON_LEFT) {
      const platform::Vector2 px = WindowToEnginePixels(static_cast<float>(e.button.x),
                                                        static_cast<float>(e.button.y), view_);
      // Tried before the overlay check, so a press begun on the overlay keeps its release from the
      // game even if the overlay has gone in the meantime.
      if (e.type == SDL_MOUSEBUTTONUP && ReleaseOverlay(px, Pointer{})) return;
      if (OverlayUp()) {
        if (e.type == SDL_MOUSEBUTTONDOWN) PressOverlay(px, Pointer{});
        return;
      }
    }
  }
  if (OverlayUp()) return;
  if (e.type == SDL_MOUSEMOTION) {
    input.InjectPointerMove(WindowToEnginePixels(static_cast<float>(e.motion.x),
                                                 static_cast<float>(e.motion.y), view_));
    if (lookButton_) {
      // Relative motion is scaled like positions, and its y is negated because the engine's y
      // points up.
      input.InjectLookDelta({static_cast<float>(e.motion.xrel) * ScaleX(view_),
                             -static_cast<float>(e.motion.yrel) * ScaleY(view_)});
    }
  } else if (e.type == SDL_MOUSEWHEEL) {
    float steps = e.wheel.preciseY;
    // A flipped wheel reports its steps with the sign reversed; this turns them back.
    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
    if (steps != 0.0f) input.InjectScroll(steps);
  } else {
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    const platform::Vector2 px =
        WindowToEnginePixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), view_);
    if (e.button.button == SDL_BUTTON_LEFT) {
      if (down) {
        input.InjectPointerDown(px);
      } else {
        input.InjectPointerUp(px);
      }
    } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
      if (e.button.button == SDL_BUTTON_RIGHT) lookButton_ = down;
      // The pointer moves first, so the button change is seen at the place where it happened.
      input.InjectPointerMove(px);
      input.InjectMouseButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
    }
  }
}

void EventPump::HandleFinger(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  platform::Input& input = engine_.GetInput();
  const platform::Vector2 px = FingerToEnginePixels(e.tfinger.x, e.tfinger.y, view_);
  const Pointer finger{false, e.tfinger.fingerId};
  if (e.type == SDL_FINGERUP && ReleaseOverlay(px, finger)) return;
  if (OverlayUp()) {
    if (e.type == SDL_FINGERDOWN) PressOverlay(px, finger);
    return;
  }
  // A release never creates an id, so lifting a finger that has none, such as one forgotten by
  // LetGoOfGame, is ignored.
  const int id = FingerId(e.tfinger.fingerId, e.type != SDL_FINGERUP);
  if (id < 0) return;
  if (e.type == SDL_FINGERDOWN) {
    input.InjectTouch(id, platform::TouchPhase::Began, px);
  } else if (e.type == SDL_FINGERMOTION) {
    input.InjectTouch(id, platform::TouchPhase::Moved, px);
  } else {
    input.InjectTouch(id, platform::TouchPhase::Ended, px);
    // Erased only after the Ended touch has gone out under this id; from here on the next finger
    // may take it.
    fingers_.erase(e.tfinger.fingerId);
  }
}

void EventPump::HandleKey(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  // A held key's auto-repeat would otherwise arrive as further presses.
  if (e.key.repeat) return;
  const bool down = e.type == SDL_KEYDOWN;
  if (OverlayUp()) {
    if (down && e.key.keysym.sym == SDLK_ESCAPE) EscapeOverlay();
    return;
  }
  // Movement goes by scancode, the physical place of the key, so it does not shift with the
  // keyboard layout. These keys reach the game only as the joystick, while the others go by the
  // name the layout gives them.
  const int slot = MovementSlot(e.key.keysym.scancode);
  if (slot >= 0) {
    SetMovementKey(slot, down);
    return;
  }
  const std::string name = EngineKeyName(e.key.keysym.sym);
  if (!name.empty()) engine_.GetInput().InjectKey(name, down);
}

void EventPump::SetMovementKey(int index, bool down) {
  if (movement_[index] == down) return;
  movement_[index] = down;
  // The joystick is worked out from all four flags, so letting go of one key leaves the others in
  // force.
  engine_.GetInput().SetJoystick(
      platform::JoystickFromKeys(movement_[0], movement_[1], movement_[2], movement_[3]));
}

// Clears the pump's own record of held input together with the engine's. If the movement_ flags
// stayed set, SetMovementKey would take the next press of that key for no change and ignore it.
void EventPump::LetGoOfGame() {
  for (bool& held : movement_) held = false;
  lookButton_ = false;
  fingers_.clear();
  engine_.GetInput().SetJoystick({0, 0});
  engine_.GetInput().ReleaseAll();
}

void EventPump::LoseFocus() {
  // Held input is let go because releases made while another window has the focus may not arrive
  // here.
  LetGoOfGame();
  if (focused_) {
    focused_ = false;
    engine_.SetFocus(false);
  }
}

// --- the ad screen's overlay ------------------------------------------------------------------

namespace {

// The overlay's controls where the renderer draws them (the countdown's progress does not move
// them).
AdScreenLayout OverlayLayout(const LocalAdScreen& ads, const platform::Screen& screen) {
  return LayOutAdScreen(ads,
                        {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())},
                        screen.SafeArea(), 0.0f);
}

}  // namespace

// More than a query: the first call that finds an overlay newly up also releases the game's input.
// overlayWasUp_ keeps later calls from doing so again while it stays up.
bool EventPump::OverlayUp() {
  const LocalAdScreen* ads = engine_.FindContext<LocalAdScreen>();
  const bool up = ads && ads->HasOverlay();
  if (up && !overlayWasUp_) LetGoOfGame();
  overlayWasUp_ = up;
  return up;
}

void EventPump::PressOverlay(platform::Vector2 px, Pointer pointer) {
  if (overlayPressed_) return;  // one press at a time; other fingers do nothing
  const LocalAdScreen* ads = engine_.FindContext<LocalAdScreen>();
  if (!ads || !ads->HasOverlay()) return;
  // Recorded even when the press hits no control, so that its release is kept from the game as
  // well.
  overlayPressed_ = true;
  overlayPointer_ = pointer;
  overlayControl_ = OverlayLayout(*ads, engine_.GetScreen()).ControlAt(px);
}

// Returns true when the release ends the press held by the overlay, whether or not it worked a
// control; the caller must then not pass it on. A release by another pointer returns false and
// leaves the press held.
bool EventPump::ReleaseOverlay(platform::Vector2 px, Pointer pointer) {
  if (!overlayPressed_ || !(overlayPointer_ == pointer)) return false;
  overlayPressed_ = false;
  const AdControl pressed = std::exchange(overlayControl_, AdControl::None);
  LocalAdScreen* ads = engine_.FindContext<LocalAdScreen>();
  if (!ads || !ads->HasOverlay() || pressed == AdControl::None) return true;
  // A press works a control only when it is let go on the same control.
  if (OverlayLayout(*ads, engine_.GetScreen()).ControlAt(px) != pressed) return true;
  switch (pressed) {
    case AdControl::Close:
      ads->Close();
      break;
    case AdControl::Consent:
      ads->Answer(true);
      break;
    case AdControl::DoNotConsent:
      ads->Answer(false);
      break;
    case AdControl::None:
      break;
  }
  return true;
}

void EventPump::EscapeOverlay() {
  LocalAdScreen* ads = engine_.FindContext<LocalAdScreen>();
  // Escape does nothing on a consent form, which is left to its own two answers.
  if (ads && ads->HasOverlay() && ads->Current().kind != OverlayKind::ConsentForm) ads->Close();
}

// Maps SDL's 64-bit finger ids to small ids for the game. A finger without one gets -1 unless
// create is set.
int EventPump::FingerId(std::int64_t sdlFinger, bool create) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  auto used = [this](int id) {
    for (const auto& entry : fingers_) {
      if (entry.second == id) return true;
    }
    return false;
  };
  // The lowest unused id is taken: with 0 and 2 held, the next finger gets 1.
  int id = 0;
  while (used(id)) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

}  // namespace crewsdl
