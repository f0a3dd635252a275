// EventPump: turns SDL's window, mouse, touch and keyboard events into the engine's input, focus
// and pause.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/math.h"
#include "sdl/ad_screen_layout.h"

namespace platform {
class Engine;
}

namespace crewsdl {

// The window's size in SDL points and its drawable size in pixels (they differ on HiDPI screens).
struct ViewSize {
  int windowWidth = 1280;
  int windowHeight = 720;
  int drawableWidth = 1280;
  int drawableHeight = 720;
  bool operator==(const ViewSize&) const = default;
};

// A window point (SDL: points from the top-left corner) as the engine's pixels (bottom-left
// origin): x scaled to the drawable, y = drawable height - 1 - scaled y.
platform::Vector2 WindowToEnginePixels(float x, float y, const ViewSize& view);
// A finger position (SDL: 0..1 of the window from the top-left) as the engine's pixels.
platform::Vector2 FingerToEnginePixels(float x, float y, const ViewSize& view);
// The engine's name of an SDL key code ("a", "space", "left shift", "f1"); empty if it has none.
std::string EngineKeyName(std::int32_t sdlKeycode);

// Drains SDL's event queue into an engine. Needs SDL's event subsystem (video brings it).
//
// Mouse (left button) becomes the engine's pointer, the right and middle buttons its other
// buttons, and a drag with the right button held looks around. Fingers become touches with
// small ids, mouse events SDL makes up from touches are dropped. W, A, S, D and the arrow keys
// (by position, so they work on any layout) drive the virtual joystick; every other key goes to
// Input by name; key repeats are dropped. Focus gained or lost goes to Engine::SetFocus (a loss
// also lets go of every held key, button and finger); minimising pauses the engine
// (Engine::SetPaused) until the window is restored.
//
// While the local ad screen shows an overlay (an interstitial, app-open or rewarded ad, or the
// consent form), the pointer, fingers, wheel and keys go to the overlay alone and none reaches the
// game: a press and release on the same control works it (the close control closes, the form's
// buttons answer), a press anywhere else does nothing, and Esc closes an ad like its close control
// (the consent form waits for an answer). When an overlay comes up, whatever the game holds (keys,
// buttons, fingers, the joystick) is let go, as on a focus loss, so that nothing goes on under the
// ad; a press the overlay took keeps its release even if the overlay is gone by then. This is
// done here, before the events become the engine's input.
class EventPump {
 public:
  explicit EventPump(platform::Engine& engine) : engine_(engine) {}

  // The window's current sizes, used to place pointer and finger positions.
  void SetView(const ViewSize& view) { view_ = view; }
  const ViewSize& View() const { return view_; }

  // Handles every queued event. Returns false once the player asked to close the window.
  bool Pump();
  // Handles one event (an SDL_Event); false for a close request.
  bool Handle(const void* sdlEvent);

  bool Minimised() const { return minimised_; }
  bool Focused() const { return focused_; }
  // True once after the window was shown, uncovered or restored (its picture must be drawn
  // again).
  bool TakeExposed() { return std::exchange(exposed_, false); }

 private:
  bool HandleWindow(const void* sdlEvent);
  void HandleMouse(const void* sdlEvent);
  void HandleFinger(const void* sdlEvent);
  void HandleKey(const void* sdlEvent);
  void SetMovementKey(int index, bool down);
  // Lets go of every key, button, finger and the joystick the game holds.
  void LetGoOfGame();
  void LoseFocus();
  // True while the ad screen shows an overlay; the first time one is seen, LetGoOfGame.
  bool OverlayUp();
  // The mouse, or one finger by SDL's id.
  struct Pointer {
    bool mouse = true;
    std::int64_t finger = 0;
    bool operator==(const Pointer&) const = default;
  };
  // A press and a release on the overlay.
  void PressOverlay(platform::Vector2 px, Pointer pointer);
  // True when the release belonged to a press the overlay took (the release is then its too).
  bool ReleaseOverlay(platform::Vector2 px, Pointer pointer);
  // Esc on the overlay.
  void EscapeOverlay();
  int FingerId(std::int64_t sdlFinger, bool create);

  platform::Engine& engine_;
  ViewSize view_;
  bool movement_[4] = {false, false, false, false};  // forward, back, left, right
  bool minimised_ = false;
  bool focused_ = true;
  bool exposed_ = false;
  bool lookButton_ = false;
  std::map<std::int64_t, int> fingers_;
  // The press on the ad screen's overlay, if one is held: its pointer and the control under it.
  bool overlayWasUp_ = false;
  bool overlayPressed_ = false;
  Pointer overlayPointer_;
  AdControl overlayControl_ = AdControl::None;
};

}  // namespace crewsdl
