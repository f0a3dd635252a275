/*
 * Turns a JSON script into a list of checked steps, or into one message about the first bad step.
 * ParseScript takes the steps in order: FindStepAction picks the member that names an action,
 * ReadAction hands its value to the reader for that kind, OffScreen checks pointer coordinates,
 * and TotalFrames feeds a running sum held to kMaxRunFrames. The readers share one convention: an
 * empty string means success, any other text is the reason for refusal. Durations leave here as
 * whole frames at the given dt, so the steps are tied to that time step.
 */
#include "host/script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/input/movement_keys.h"

namespace crew {

using platform::Json;
using Kind = ScriptStep::Kind;

namespace {

// Whether an action takes a "seconds" member beside it.
enum class Seconds { No, Optional, Required };

// The name is both the JSON member that selects the action and the word used for it in messages.
struct Action {
  const char* name;
  Kind kind;
  Seconds seconds;
};

// A new action needs a row here, a case in ReadAction and one in TotalFrames. Without the cases,
// ReadAction refuses it as "unknown action" and TotalFrames counts nothing towards the limit.
constexpr Action kActions[] = {
    {"wait", Kind::Wait, Seconds::No},
    {"frames", Kind::Frames, Seconds::No},
    {"tap", Kind::Tap, Seconds::No},
    {"press", Kind::Press, Seconds::No},
    {"release", Kind::Release, Seconds::No},
    {"hold", Kind::Hold, Seconds::Required},
    {"look_at", Kind::LookAt, Seconds::No},
    {"walk", Kind::Walk, Seconds::Required},
    {"key", Kind::Key, Seconds::Optional},
    {"background", Kind::Background, Seconds::No},
    {"foreground", Kind::Foreground, Seconds::No},
    {"dump", Kind::Dump, Seconds::No},
    {"screenshot", Kind::Screenshot, Seconds::No},
    {"tap_at", Kind::TapAt, Seconds::No},
    {"drag", Kind::Drag, Seconds::Required},
    {"scroll", Kind::Scroll, Seconds::No},
    {"pinch", Kind::Pinch, Seconds::Required},
    {"kill", Kind::Kill, Seconds::No},
    {"ad", Kind::Ad, Seconds::No},
    {"walk_to", Kind::WalkTo, Seconds::Optional},
};

constexpr double kMaxScrollSteps = 100;
// What an "ad" step may do with the overlay.
constexpr const char* kAdControls[] = {"close", "consent", "decline", "wait"};

// The result points into the constant table, so it stays valid for the whole run; nullptr means no
// action has exactly this name.
const Action* FindAction(const std::string& name) {
  for (const Action& a : kActions) {
    if (name == a.name) return &a;
  }
  return nullptr;
}

std::string ActionList() {
  std::string list;
  for (const Action& a : kActions) list += std::string(list.empty() ? "" : ", ") + a.name;
  return list;
}

// Six significant digits keep messages short: 1.0 / 60.0 prints as 0.0166667.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// "from 0 up to N" for a number of seconds at time step dt.
std::string SecondsRange(double dt) {
  // With dt = 0.02 the text is "from 0 up to 200000 (10000000 frames of 0.02 s)".
  return "from 0 up to " + Number(static_cast<double>(kMaxRunFrames) * dt) + " (" +
         std::to_string(kMaxRunFrames) + " frames of " + Number(dt) + " s)";
}

// Reads seconds at key into frames; "" or why not.
std::string ReadSeconds(const Json& step, const char* key, double dt, long& frames) {
  const auto it = step.find(key);
  // A missing member, a value that is not a number and a length FramesForSeconds refuses all
  // become -1 and share one message.
  frames = it != step.end() && it->is_number() ? FramesForSeconds(it->get<double>(), dt) : -1;
  if (frames >= 0) return "";
  return std::string("\"") + key + "\" needs a number of seconds " + SecondsRange(dt);
}

// Reads the action's value as a non-empty string into target; "" or why not.
std::string ReadName(const Json& value, const char* action, const char* what, std::string& target) {
  // The type test must come first, because get_ref throws on a value that is not a string.
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    return std::string("\"") + action + "\" needs " + what;
  target = value.get<std::string>();
  return "";
}

std::string ReadFrames(const Json& value, long& frames) {
  std::int64_t n = -1;
  // An unsigned value is compared in its own type, so one too big for a signed integer is never
  // converted. A value stored as floating point, such as 60.0, matches neither branch, keeps n at
  // -1 and is refused, while 60 passes.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxRunFrames))
      n = static_cast<std::int64_t>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    n = value.get<std::int64_t>();
  }
  if (n < 0 || n > kMaxRunFrames)
    return "\"frames\" needs a whole number from 0 to " + std::to_string(kMaxRunFrames);
  frames = static_cast<long>(n);
  return "";
}

std::string ReadWalk(const Json& value, platform::Vector2& walk) {
  const char* why = "\"walk\" needs [x, y] with each from -1 to 1 (x right, y forward)";
  if (!value.is_array() || value.size() != 2) return why;
  for (int i = 0; i < 2; ++i) {
    if (!value[i].is_number()) return why;
    const double v = value[i].get<double>();
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(v >= -1.0 && v <= 1.0)) return why;
    walk[i] = static_cast<float>(v);
  }
  return "";
}

// Reads the numbers of a pointer step (tap_at, drag, pinch) into at; "" or why not.
std::string ReadPoints(const Json& value, Kind kind, std::array<float, 4>& at) {
  const char* why = kind == Kind::TapAt
                        ? "\"tap_at\" needs [x, y]: a screen point in pixels from the top-left "
                          "corner, each a number from 0"
                    : kind == Kind::Drag
                        ? "\"drag\" needs [x0, y0, x1, y1]: from one screen point to another, in "
                          "pixels from the top-left corner, each a number from 0"
                        : "\"pinch\" needs [x, y, d0, d1]: the centre in pixels from the top-left "
                          "corner and the fingers' distance at the start and the end, each a "
                          "number from 0 (distances above 0)";
  const std::size_t count = kind == Kind::TapAt ? 2 : 4;
  if (!value.is_array() || value.size() != count) return why;
  for (std::size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return why;
    const double v = value[i].get<double>();
    // When no screen size is given this is the only upper bound on a point, as OffScreen then
    // checks just the left and top edges.
    if (!(v >= 0 && v <= 1e6)) return why;
    // Only the two distances must be above 0; the centre may lie at 0.
    if (kind == Kind::Pinch && i >= 2 && !(v > 0)) return why;
    at[i] = static_cast<float>(v);
  }
  return "";
}

std::string ReadScroll(const Json& value, std::array<float, 4>& at) {
  // A value that is not a number becomes 101, just out of range, and so gets the same message.
  const double v = value.is_number() ? value.get<double>() : kMaxScrollSteps + 1;
  if (!(v >= -kMaxScrollSteps && v <= kMaxScrollSteps)) {
    return "\"scroll\" needs a number of wheel steps from -" + Number(kMaxScrollSteps) + " to " +
           Number(kMaxScrollSteps) + " (positive: the wheel turned away from the player)";
  }
  at[0] = static_cast<float>(v);
  return "";
}

std::string ReadKey(const Json& value, std::string& target) {
  if (std::string why = ReadName(value, "key", "a key name", target); !why.empty()) return why;
  // The step keeps the canonical name, while the message below quotes the text as the script had
  // it. Movement keys pass by MoveKeyOf, other keys by the search in IsKnownKey.
  target = platform::NormalizeKeyName(target);
  if (platform::MoveKeyOf(target) || IsKnownKey(target)) return "";
  return "unknown key '" + value.get<std::string>() + "'; known keys: " + KnownKeysText();
}

// Reads a walk_to step's reach ("within") and its time limit (default when "seconds" is not
// given); "" or why not.
std::string ReadWalkTo(const Json& step, double dt, ScriptStep& out) {
  if (std::string why = ReadName(step.at("walk_to"), "walk_to", "an object path", out.target);
      !why.empty())
    return why;
  // A given "seconds" was already read by ReadAction, so only the default is filled in here. The
  // result is not tested: it relies on dt being at least kMinTimeStep, where 60 seconds are 600000
  // frames, well below the limit.
  if (!step.contains("seconds")) out.frames = FramesForSeconds(kWalkToSeconds, dt);
  out.within = static_cast<float>(kWalkToReach);
  if (const auto it = step.find("within"); it != step.end()) {
    // A "within" that is not a number becomes -1 and fails the range test below.
    const double v = it->is_number() ? it->get<double>() : -1.0;
    if (!(v > 0 && v <= kMaxWalkToReach)) {
      return "\"within\" needs a distance in metres above 0 and up to " + Number(kMaxWalkToReach);
    }
    out.within = static_cast<float>(v);
  }
  return "";
}

std::string ReadAdControl(const Json& value, double dt, ScriptStep& out) {
  for (const char* control : kAdControls) {
    if (value != control) continue;
    out.target = control;
    // Only "wait" gets a frame count; for the other controls frames stays 0 and TotalFrames counts
    // one.
    if (out.target == "wait") out.frames = FramesForSeconds(kMaxAdWaitSeconds, dt);
    return "";
  }
  return "\"ad\" takes \"close\", \"consent\", \"decline\" or \"wait\"";
}

// Reads the value of the step's action (and its seconds); "" or why not.
std::string ReadAction(const Json& step, const Action& action, double dt, ScriptStep& out) {
  // FindStepAction must have accepted the step first: it guarantees that this member exists, and
  // at() throws without it.
  const Json& value = step.at(action.name);
  if (action.seconds == Seconds::Required ||
      (action.seconds == Seconds::Optional && step.contains("seconds"))) {
    // The length is read before the action's value, so a step with both wrong reports the seconds.
    if (std::string why = ReadSeconds(step, "seconds", dt, out.frames); !why.empty()) return why;
  }
  switch (action.kind) {
    case Kind::Wait:
      // The duration is the action's own value, which is why its row says Seconds::No; {"wait": 1}
      // at dt = 0.02 gives 50 frames.
      return ReadSeconds(step, "wait", dt, out.frames);
    case Kind::Frames:
      return ReadFrames(value, out.frames);
    case Kind::Tap:
    case Kind::Press:
    case Kind::Release:
    case Kind::Hold:
    case Kind::LookAt:
      return ReadName(value, action.name, "an object path", out.target);
    case Kind::Walk:
      return ReadWalk(value, out.walk);
    case Kind::Key:
      return ReadKey(value, out.target);
    case Kind::Background:
    case Kind::Foreground:
    case Kind::Kill:
      // Only the JSON value true passes; false, 1 and "true" are refused.
      return value == true ? "" : std::string("\"") + action.name + "\" takes true";
    case Kind::Dump:
    case Kind::Screenshot:
      return ReadName(value, action.name, "a file name", out.target);
    case Kind::TapAt:
    case Kind::Drag:
    case Kind::Pinch:
      return ReadPoints(value, action.kind, out.at);
    case Kind::Scroll:
      return ReadScroll(value, out.at);
    case Kind::Ad:
      return ReadAdControl(value, dt, out);
    case Kind::WalkTo:
      return ReadWalkTo(step, dt, out);
  }
  return "unknown action";
}

// Finds the step's one action among its members; "" or why not.
std::string FindStepAction(const Json& step, const Action*& action) {
  if (!step.is_object() || step.empty()) return "a step is a JSON object such as {\"wait\": 1}";
  action = nullptr;
  std::string unknown;
  for (const auto& member : step.items()) {
    const Action* a = FindAction(member.key());
    if (a == nullptr) {
      // The first unknown member is only remembered, so that the message can depend on whether an
      // action turns up: {"foo": 2} is an unknown step, {"wait": 1, "foo": 2} an unknown member in
      // a "wait" step. "seconds" and "within" are left for the checks after the loop, which need
      // the action.
      if (member.key() != "seconds" && member.key() != "within" && unknown.empty())
        unknown = member.key();
      continue;
    }
    if (action != nullptr) {
      return std::string("two actions in one step, '") + action->name + "' and '" + a->name +
             "'; give each its own step";
    }
    action = a;
  }
  if (action == nullptr) {
    return "unknown step '" + (unknown.empty() ? std::string("seconds") : unknown) +
           "' (a step is one of: " + ActionList() + ")";
  }
  if (!unknown.empty()) {
    return "unknown member '" + unknown + "' in a \"" + action->name + "\" step";
  }
  if (action->seconds == Seconds::No && step.contains("seconds")) {
    return std::string(
               "\"seconds\" goes with hold, walk, key, drag, pinch and walk_to, not with \"") +
           action->name + "\"";
  }
  if (action->kind != Kind::WalkTo && step.contains("within")) {
    return std::string("\"within\" goes with walk_to, not with \"") + action->name + "\"";
  }
  return "";
}

}  // namespace

// ParseScript adds these counts up to bound the run, so a case must not return less than its step
// can take.
long ScriptStep::TotalFrames() const {
  switch (kind) {
    case Kind::Wait:
    case Kind::Frames:
      return frames;
    case Kind::Tap:
    case Kind::TapAt:
      return 2;
    case Kind::Drag:
    case Kind::Pinch:
      // A drag of 0 seconds still counts one move, 3 frames in all; one of 0.5 s at 60 frames a
      // second counts 30 + 2 = 32.
      return std::max(frames, 1L) + 2;  // the press, the moves, the release
    case Kind::Scroll:
      return 1;
    case Kind::Hold:
    case Kind::Key:
      // A key step without "seconds" has frames at 0 and so counts two, like a tap.
      return frames + 2;
    case Kind::Walk:
      return frames + 1;
    case Kind::WalkTo:
      return frames + 2;  // at most: the walk, the frame that stops it and the one that aims
    case Kind::Press:
    case Kind::Release:
    case Kind::LookAt:
    case Kind::Background:
    case Kind::Foreground:
      return 1;
    case Kind::Dump:
    case Kind::Screenshot:
    case Kind::Kill:
      return 0;
    case Kind::Ad:
      return target == "wait" ? frames : 1;  // the others run one frame to deliver the answer
  }
  return 0;
}

std::string OffScreen(const ScriptStep& step, int screenWidth, int screenHeight) {
  std::vector<platform::Vector2> points;
  const auto& at = step.at;
  if (step.kind == Kind::TapAt || step.kind == Kind::Drag) points.emplace_back(at[0], at[1]);
  if (step.kind == Kind::Drag) points.emplace_back(at[2], at[3]);
  if (step.kind == Kind::Pinch) {
    // The fingers are placed left and right of the centre at the wider of the two distances, so
    // the whole gesture is covered. For [100, 300, 50, 240] half is 120 and the left finger would
    // be at x = -20, which is refused even with no screen size.
    const float half = std::max(at[2], at[3]) * 0.5f;
    points.emplace_back(at[0] - half, at[1]);
    points.emplace_back(at[0] + half, at[1]);
  }
  // If either dimension is 0 or less, the right and bottom edges are not checked at all.
  const bool sized = screenWidth > 0 && screenHeight > 0;
  for (const platform::Vector2 p : points) {
    if (p.x >= 0 && p.y >= 0 && (!sized || (p.x <= screenWidth && p.y <= screenHeight))) continue;
    const std::string screen =
        sized ? std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + " screen"
              : "screen";
    return std::string(step.kind == Kind::Pinch ? "a finger would be at (" : "the point (") +
           Number(p.x) + ", " + Number(p.y) + "), off the " + screen +
           " (pixels from its top-left corner)";
  }
  return "";
}

long FramesForSeconds(double seconds, double dt) {
  // The negated test on dt refuses a NaN as well as zero and negative steps, before the division.
  if (!std::isfinite(seconds) || seconds < 0 || !(dt > 0)) return -1;
  // Rounds up, so 0.05 s at dt = 0.02 is 2.5 and becomes 3 frames. The small subtraction absorbs
  // division error: a quotient of 3.0000000000000004 would otherwise become 4.
  const double frames = std::ceil(seconds / dt - 1e-9);
  // Compared as a double because the quotient may be huge or infinite, and casting such a value to
  // long is undefined.
  if (!(frames <= static_cast<double>(kMaxRunFrames))) return -1;
  return frames > 0 ? static_cast<long>(frames) : 0;
}

std::optional<std::vector<ScriptStep>> ParseScript(const Json& script, double dt,
                                                   std::string& error) {
  return ParseScript(script, dt, 0, 0, error);
}

std::optional<std::vector<ScriptStep>> ParseScript(const Json& script, double dt, int screenWidth,
                                                   int screenHeight, std::string& error) {
  if (!script.is_array()) {
    error = "a script is a JSON list of steps";
    return std::nullopt;
  }
  std::vector<ScriptStep> steps;
  steps.reserve(script.size());
  long total = 0;
  for (std::size_t i = 0; i < script.size(); ++i) {
    ScriptStep step;
    // The number and excerpt are set before the checks because the error message needs them for a
    // step that fails.
    step.number = i + 1;
    step.excerpt = platform::JsonExcerpt(script[i]);
    const Action* action = nullptr;
    std::string why = FindStepAction(script[i], action);
    if (why.empty()) {
      // An empty why guarantees that action is set; each later stage likewise runs only if those
      // before it found nothing wrong.
      step.kind = action->kind;
      why = ReadAction(script[i], *action, dt, step);
    }
    if (why.empty()) why = OffScreen(step, screenWidth, screenHeight);
    // The sum grows only for steps that passed the other checks, and exactly kMaxRunFrames is
    // allowed. It can't overflow: a step adds at most a few frames over the limit, and the loop
    // ends as soon as the total passes it.
    if (why.empty() && (total += step.TotalFrames()) > kMaxRunFrames) {
      why = "the script would run more than " + std::to_string(kMaxRunFrames) + " frames";
    }
    if (!why.empty()) {
      error = "step " + std::to_string(step.number) + " " + step.excerpt + ": " + why;
      return std::nullopt;
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

// The comparison is exact, so the name must already be normalised, as ReadKey does.
bool IsKnownKey(const std::string& canonicalName) {
  using platform::KeyCode;
  // Relies on the enum's order: a key placed outside the span from A to F12 would be unknown here
  // and missing from KnownKeysText, which walks the same span.
  for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::F12); ++k) {
    if (platform::KeyName(static_cast<KeyCode>(k)) == canonicalName) return true;
  }
  return false;
}

std::string KnownKeysText() {
  using platform::KeyCode;
  std::string text = "a-z, 0-9, f1-f12";
  for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::F12); ++k) {
    const auto key = static_cast<KeyCode>(k);
    // These keys are already covered by the ranges the text starts with, so listing them again
    // would only lengthen the message.
    const bool ranged = (key >= KeyCode::A && key <= KeyCode::Alpha9) ||
                        (key >= KeyCode::F1 && key <= KeyCode::F12);
    const std::string name = platform::KeyName(key);
    // Codes in the span that have no name are left out, which avoids empty entries between commas.
    if (!ranged && !name.empty()) text += ", " + name;
  }
  return text + " (w, a, s, d and the arrows walk, as in the window)";
}

}  // namespace crew
