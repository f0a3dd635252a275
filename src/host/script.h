// Headless scripts: the JSON list of steps, read and checked as a whole before any step runs.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/json.h"
#include "platform/math.h"

namespace crew {

// Bounds of a headless run. A time step or frame count outside them is refused with a message
// (never wrapped, or cast from a double that does not fit). Ten million frames are about 46
// hours of game time at 60 frames a second.
inline constexpr double kMinTimeStep = 1e-4;  // seconds
inline constexpr double kMaxTimeStep = 1.0;   // seconds
inline constexpr long kMaxRunFrames = 10'000'000;
// The longest {"ad": "wait"} runs frames for a rewarded video's countdown to end.
inline constexpr double kMaxAdWaitSeconds = 60.0;
// A {"walk_to": path} step: how near it goes unless told ("within"), and how long it may take
// unless told ("seconds").
inline constexpr double kWalkToReach = 2.5;
inline constexpr double kMaxWalkToReach = 10.0;
inline constexpr double kWalkToSeconds = 60.0;

// One checked step of a script.
struct ScriptStep {
  enum class Kind {
    Wait,
    Frames,
    Tap,
    Press,
    Release,
    Hold,
    LookAt,
    Walk,
    Key,
    Background,
    Foreground,
    Dump,
    Screenshot,
    TapAt,   // press and release at a screen point
    Drag,    // press, move a little each frame, release
    Scroll,  // wheel steps in one frame
    Pinch,   // two fingers spreading or closing about a centre
    Kill,    // the crash tests: the process kills itself with SIGKILL here
    Ad,      // the ad overlay's controls: target "close", "consent", "decline" or "wait"
    WalkTo   // walks the player to an object until it is in clear view within reach
  };
  Kind kind = Kind::Frames;
  std::size_t number = 0;  // place in the script, from 1
  std::string excerpt;     // a short text of the step, for messages
  std::string target;      // object path, canonical key name, file name or ad control
  long frames = 0;  // frames it waits: "wait", "frames", the seconds of the others, and at most
                    // for an ad "wait"
  platform::Vector2 walk{0, 0};
  float within = 2.5f;  // walk_to: the reach, in metres, from the eye to the object
  // Screen points of the pointer steps, in pixels from the top-left corner: tap_at [x, y],
  // drag [x0, y0, x1, y1], pinch [centre x, centre y, start distance, end distance]. A scroll's
  // wheel steps are at[0].
  std::array<float, 4> at{};

  // Every frame the step runs: its own and the ones that let the game take it in (a tap runs
  // two: the press is routed in one frame, the release and click in the next).
  long TotalFrames() const;
};

// The frames of seconds at time step dt (a last partial frame counts as one), or -1 when
// seconds is not a finite number from 0 up to kMaxRunFrames frames.
long FramesForSeconds(double seconds, double dt);

// Checks a whole script: a JSON list of objects with one action each (and "seconds" where the
// action takes it). On the first bad step returns nothing and sets error to
// "step N {excerpt}: why"; the whole script may run at most kMaxRunFrames frames. Screen points
// must lie on a screen of screenWidth x screenHeight pixels (edges included); with a size of 0
// they are only checked to be numbers from 0.
std::optional<std::vector<ScriptStep>> ParseScript(const platform::Json& script, double dt,
                                                   int screenWidth, int screenHeight,
                                                   std::string& error);
// The same with no screen to check points against.
std::optional<std::vector<ScriptStep>> ParseScript(const platform::Json& script, double dt,
                                                   std::string& error);

// Why a step's screen points (tap_at, drag, pinch: both fingers) do not all lie on a screen of
// screenWidth x screenHeight pixels, edges included; "" when they do (or the step has none). With
// a size of 0 only points left of or above the screen are refused.
std::string OffScreen(const ScriptStep& step, int screenWidth, int screenHeight);

// True when a "key" step may press the key: a fixed key's canonical name (see KeyName).
bool IsKnownKey(const std::string& canonicalName);
// The keys a "key" step knows, for messages ("a-z, 0-9, space, return, ...").
std::string KnownKeysText();

}  // namespace crew
