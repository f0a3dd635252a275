/*
 * Plays script steps against a running engine and can write the engine's state as JSON. Run takes
 * the steps in order and RunStep sends each to its handler, which acts on the UI, the input or the
 * scene and then runs the frames in which the game can react. A handler that fails returns false
 * with a reason, and Run puts the step's number and excerpt before it. Frames go through
 * RunFrames, which runs none once the application has asked to quit. A handler must therefore act
 * first and run frames after, or the effect would show only in a later step.
 */
#include "host/headless_runner.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_data.h"
#include "host/crash_hook.h"
#include "host/game_host.h"
#include "host/screen_objects.h"
#include "platform/app/application.h"
#include "platform/app/dump_sections.h"
#include "platform/engine.h"
#include "platform/input/first_person_controller.h"
#include "platform/input/input.h"
#include "platform/input/movement_keys.h"
#include "platform/io/files.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/services/local_ad_screen.h"
#include "platform/services/local_ad_support.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"

namespace crew {

using platform::Json;
using Kind = ScriptStep::Kind;

namespace {

// 180 / pi: atan2 gives radians, while the angles set on scene objects are in degrees.
constexpr float kRadToDeg = 57.29577951308232f;

const char* LevelTag(platform::LogLevel l) {
  switch (l) {
    case platform::LogLevel::Info:
      return "I";
    case platform::LogLevel::Warning:
      return "W";
    case platform::LogLevel::Error:
      return "E";
    case platform::LogLevel::Debug:
      return "D";
  }
  return "?";
}

using platform::services::LocalAdScreen;
using platform::services::OverlayKind;

// These names are both the dump's "kind" values and part of the error messages, so renaming one
// changes the dump format too.
const char* OverlayName(OverlayKind kind) {
  switch (kind) {
    case OverlayKind::None:
      return "None";
    case OverlayKind::Interstitial:
      return "Interstitial";
    case OverlayKind::AppOpen:
      return "AppOpen";
    case OverlayKind::Rewarded:
      return "Rewarded";
    case OverlayKind::RewardedInterstitial:
      return "RewardedInterstitial";
    case OverlayKind::ConsentForm:
      return "ConsentForm";
  }
  return "None";
}

bool IsRewarded(OverlayKind kind) {
  return kind == OverlayKind::Rewarded || kind == OverlayKind::RewardedInterstitial;
}

// "the Interstitial of mediation", for messages.
std::string OverlayText(const LocalAdScreen& screen) {
  const auto& overlay = screen.Current();
  // Only ads get the word "ad": an Interstitial of the service mediation reads "the Interstitial
  // ad of mediation", and a consent form with no service reads just "the consent form".
  const std::string kind = overlay.kind == OverlayKind::ConsentForm
                               ? "consent form"
                               : std::string(OverlayName(overlay.kind)) + " ad";
  return "the " + kind + (overlay.service.empty() ? "" : " of " + overlay.service);
}

// The "ads" section of a dump: the overlay (or null) and the banners on the screen.
Json AdsState(const platform::Engine& engine) {
  Json ads = Json::object();
  Json banners = Json::array();
  // Null when this engine has no ad screen; the dump then shows a null overlay and an empty banner
  // list, so a reader finds both keys either way.
  const auto* screen = engine.FindContext<LocalAdScreen>();
  if (screen != nullptr && screen->HasOverlay()) {
    const auto& o = screen->Current();
    ads["overlay"] = Json{{"kind", OverlayName(o.kind)},
                          {"service", o.service},
                          {"title", o.title},
                          {"secondsLeft", o.secondsLeft}};
  } else {
    ads["overlay"] = nullptr;
  }
  if (screen != nullptr) {
    for (const auto& b : screen->Banners()) {
      banners.push_back(Json{{"id", b.id},
                             {"service", b.service},
                             {"format", std::string(ToString(b.format))},
                             {"position", std::string(ToString(b.position))}});
    }
  }
  ads["banners"] = std::move(banners);
  // The loads asked of the local services so far, once there has been one.
  using platform::services::local_ads::LoadRequestCounts;
  if (const auto* counts = engine.FindContext<LoadRequestCounts>()) {
    Json requests = Json::object();
    for (const auto& [key, count] : counts->byServiceAndFormat) requests[key] = count;
    ads["requests"] = std::move(requests);
  }
  return ads;
}

}  // namespace

bool HeadlessRunner::QuitRequested() const {
  return engine_.App().QuitRequested();
}

// The quit flag is tested before each frame, so a quit raised during a frame lets that frame
// finish and stops the next. A count of zero or less runs nothing.
void HeadlessRunner::RunFrames(long frames) {
  for (long i = 0; i < frames && !QuitRequested(); ++i) RunFrame(engine_, dt_);
}

void HeadlessRunner::RunSeconds(double seconds) {
  RunFrames(std::max(0L, FramesForSeconds(seconds, dt_)));
}

// Null comes with error set, and the two messages tell a wrong path from an object that exists but
// is switched off.
platform::SceneObject* HeadlessRunner::ActiveObject(const std::string& path,
                                                    std::string& error) const {
  platform::SceneObject* o = engine_.FindByPath(path);
  if (!o) {
    error = "no object '" + path + "' in the loaded scenes";
    return nullptr;
  }
  if (!o->ActiveInHierarchy()) {
    error = "object '" + path + "' is inactive";
    return nullptr;
  }
  return o;
}

// Checks the script against the screen's present size. Returns 2 with no step run when it does not
// parse, otherwise the result of Run: 0 or 1.
int HeadlessRunner::RunScript(const Json& script, std::string& error) {
  const platform::Screen& screen = engine_.GetScreen();
  const auto steps = ParseScript(script, dt_, screen.Width(), screen.Height(), error);
  if (!steps) return 2;
  return Run(*steps, error);
}

int HeadlessRunner::Run(const std::vector<ScriptStep>& steps, std::string& error) {
  // Steps should meet a scene that has been through a frame. This holds for an empty list too:
  // from frame 0, no steps and --frames 10 make 11 frames in all. A later Run on the same engine
  // adds none.
  if (engine_.GetTime().frameCount == 0) RunFrames(1);
  for (const ScriptStep& step : steps) {
    // A quit is a normal end, not a failure: the steps left over, dumps and screenshots among
    // them, are skipped and the result is 0.
    if (QuitRequested()) return 0;
    std::string why;
    if (!RunStep(step, why)) {
      error = "step " + std::to_string(step.number) + " " + step.excerpt + ": " + why;
      return 1;
    }
  }
  return 0;
}

bool HeadlessRunner::RunStep(const ScriptStep& step, std::string& error) {
  switch (step.kind) {
    case Kind::Wait:
    case Kind::Frames:
      RunFrames(step.frames);
      return true;
    case Kind::Tap:
    case Kind::Press:
    case Kind::Release:
    case Kind::Hold:
      return RunPointer(step, error);
    case Kind::LookAt:
      return RunLookAt(step, error);
    case Kind::Walk: {
      platform::Input& input = engine_.GetInput();
      // The stick keeps its position until it is set again, so it is centred after the walk, and
      // one more frame lets the game see it at rest before the next step.
      input.SetJoystick(step.walk);
      RunFrames(step.frames);
      input.SetJoystick(platform::Vector2(0, 0));
      RunFrames(1);
      return true;
    }
    case Kind::Key:
      RunKey(step);
      return true;
    // Focus is lost before the pause begins, and Foreground undoes the two in reverse order. The
    // pause lasts over the steps in between until a Foreground step.
    case Kind::Background:
      engine_.SetFocus(false);
      engine_.SetPaused(true);
      RunFrames(1);
      return true;
    case Kind::Foreground:
      engine_.SetPaused(false);
      engine_.SetFocus(true);
      RunFrames(1);
      return true;
    case Kind::Dump:
      return WriteStateDump(step.target, error);
    case Kind::Screenshot:
      // The hook is optional; without one the step fails instead of passing with no picture
      // written.
      if (!screenshot_) {
        error = "this run has no renderer to take screenshots with";
        return false;
      }
      return screenshot_(step.target, error);
    case Kind::TapAt:
    case Kind::Drag:
    case Kind::Scroll:
    case Kind::Pinch:
      return RunScreenInput(step, error);
    case Kind::Kill:
      // KillNow does not return, so control cannot fall through into the Ad case.
      CrashHook::KillNow("script step " + std::to_string(step.number));
    case Kind::Ad:
      return RunAd(step, error);
    case Kind::WalkTo:
      return RunWalkTo(step, error);
  }
  error = "unknown step";
  return false;
}

// As for a player: an ad overlay covers the game until it is closed or answered.
bool HeadlessRunner::OverlayInTheWay(std::string& error) const {
  const auto* screen = engine_.FindContext<LocalAdScreen>();
  // True means the step is blocked: callers fail at once with the error set below, which names the
  // step that would clear the overlay.
  if (screen == nullptr || !screen->HasOverlay()) return false;
  error = OverlayText(*screen) + " covers the screen; answer it first with " +
          (screen->Current().kind == OverlayKind::ConsentForm
               ? "{\"ad\": \"consent\"} or {\"ad\": \"decline\"}"
               : "{\"ad\": \"close\"}");
  return true;
}

// Finds the object by path, asks the UI system to act on it, then runs frames so that the action
// is routed. A Press step leaves the object pressed, and a later Release step ends it.
bool HeadlessRunner::RunPointer(const ScriptStep& step, std::string& error) {
  if (OverlayInTheWay(error)) return false;
  platform::SceneObject* o = ActiveObject(step.target, error);
  if (!o) return false;
  auto& ui = engine_.Ui();
  std::string why;
  bool ok = false;
  const char* verb = "press";
  if (step.kind == Kind::Tap) {
    verb = "tap";
    ok = ui.Tap(*o, &why);
  } else if (step.kind == Kind::Release) {
    verb = "release";
    ok = ui.Release(*o, &why);
  } else {
    // Hold starts as a press does; only the verb in the error message differs.
    verb = step.kind == Kind::Hold ? "hold" : "press";
    ok = ui.Press(*o, &why);
  }
  if (!ok) {
    error = std::string("cannot ") + verb + " '" + step.target + "': " + why;
    return false;
  }
  if (step.kind == Kind::Tap) {
    RunFrames(2);  // the press is routed in one frame, the release and click in the next
  } else if (step.kind == Kind::Hold) {
    // One frame routes the press before the held time is counted, and one more follows the
    // release: a hold of 30 frames takes 32.
    RunFrames(1);
    RunFrames(step.frames);
    if (!ui.Release(*o, &why)) {
      error = "cannot release '" + step.target + "' after holding it: " + why;
      RunFrames(1);
      return false;
    }
    RunFrames(1);
  } else {
    RunFrames(1);
  }
  return true;
}

// Turns a script point, with y counted down from the top, into an engine point, with y counted up
// from the bottom. On a screen 720 high, y 100 becomes 620; x stays as it is.
platform::Vector2 HeadlessRunner::EnginePoint(float x, float y) const {
  return {x, static_cast<float>(engine_.GetScreen().Height()) - y};
}

bool HeadlessRunner::RunScreenInput(const ScriptStep& step, std::string& error) {
  if (OverlayInTheWay(error)) return false;
  // The script was checked against the run's screen; this catches a screen resized since.
  const platform::Screen& screen = engine_.GetScreen();
  // OffScreen gives a reason, or an empty string when the step fits the screen, so error serves
  // here as the test result as well.
  error = OffScreen(step, screen.Width(), screen.Height());
  if (!error.empty()) return false;
  platform::Input& input = engine_.GetInput();
  // What the numbers in at mean depends on the kind: a point for TapAt, an amount in the first for
  // Scroll, start and end points for Drag, and a centre followed by the start and end distances
  // for Pinch.
  switch (step.kind) {
    case Kind::TapAt: {
      const platform::Vector2 p = EnginePoint(step.at[0], step.at[1]);
      input.InjectPointerDown(p);
      input.InjectPointerUp(p);
      RunFrames(2);  // the press is routed in one frame, the release in the next
      return true;
    }
    case Kind::Scroll:
      input.InjectScroll(step.at[0]);
      RunFrames(1);
      return true;
    case Kind::Drag:
      RunDrag(step);
      return true;
    case Kind::Pinch:
      RunPinch(step);
      return true;
    default:
      break;
  }
  error = "not a screen input step";
  return false;
}

void HeadlessRunner::RunDrag(const ScriptStep& step) {
  platform::Input& input = engine_.GetInput();
  const platform::Vector2 from = EnginePoint(step.at[0], step.at[1]);
  const platform::Vector2 to = EnginePoint(step.at[2], step.at[3]);
  // At least one move, so that the division below is never by zero and the pointer gets to the end
  // point even when the step asks for no frames.
  const long moves = std::max(step.frames, 1L);
  input.InjectPointerDown(from);
  // The press gets a frame of its own at the start point, before the pointer moves away from it.
  RunFrames(1);
  for (long i = 1; i <= moves; ++i) {
    // Counting from 1 makes the last t exactly 1: four moves give 0.25, 0.5, 0.75 and 1. With the
    // press and the release, the drag takes moves + 2 frames.
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    input.InjectPointerMove(from + (to - from) * t);
    RunFrames(1);
  }
  input.InjectPointerUp(to);
  RunFrames(1);
}

void HeadlessRunner::RunPinch(const ScriptStep& step) {
  // Two fingers on a level line through the centre, each half the distance from it.
  platform::Input& input = engine_.GetInput();
  const platform::Vector2 centre = EnginePoint(step.at[0], step.at[1]);
  const auto place = [&](platform::TouchPhase phase, float distance) {
    // A distance of 200 around x 500 puts the fingers at 400 and 600. Each finger keeps its id, 0
    // or 1, through all phases, so that the moves and the end belong to the touch that began.
    const platform::Vector2 half(distance * 0.5f, 0.0f);
    input.InjectTouch(0, phase, centre - half);
    input.InjectTouch(1, phase, centre + half);
  };
  const long moves = std::max(step.frames, 1L);
  place(platform::TouchPhase::Began, step.at[2]);
  RunFrames(1);
  for (long i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    // From distance 100 to 300 in four moves, the fingers are 150, 200, 250 and 300 apart.
    place(platform::TouchPhase::Moved, step.at[2] + (step.at[3] - step.at[2]) * t);
    RunFrames(1);
  }
  // The fingers lift where the last move left them, so the release adds no movement to the pinch.
  place(platform::TouchPhase::Ended, step.at[3]);
  RunFrames(1);
}

// An ad overlay does not stop this step, because it sets the angles directly and sends no pointer
// input.
bool HeadlessRunner::RunLookAt(const ScriptStep& step, std::string& error) {
  platform::SceneObject* target = ActiveObject(step.target, error);
  if (!target || !AimAt(target->Position(), error)) return false;
  RunFrames(1);
  return true;
}

// Needs a main camera even when a first-person controller does the turning, since the direction is
// measured from the camera's position. Sets the angles at once and runs no frame; the caller does
// that.
bool HeadlessRunner::AimAt(const platform::Vector3& point, std::string& error) {
  platform::Camera* cam = platform::Camera::Main(engine_);
  if (!cam) {
    error = "there is no main camera to turn";
    return false;
  }
  const platform::Vector3 from = cam->Object().Position();
  const platform::Vector3 dir = point - from;
  // The horizontal distance. Yaw is 0 towards +z and 90 towards +x. A point one unit ahead and one
  // below has dir.y -1 and flat 1, which gives pitch 45. Straight up, flat is 0 and the pitch is
  // -90, with no division to fail.
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  const float yaw = std::atan2(dir.x, dir.z) * kRadToDeg;
  const float pitch = -std::atan2(dir.y, flat) * kRadToDeg;  // positive looks down
  // With a controller the turn is split: the body takes the yaw, and the camera object takes the
  // pitch as a local angle on top of it.
  if (auto* fpc = engine_.FindObjectOfType<platform::FirstPersonController>()) {
    fpc->Object().SetEulerAngles(platform::Vector3(0, yaw, 0));
    platform::SceneObject* pitchObject =
        fpc->cameraObject ? fpc->cameraObject.Get() : &cam->Object();
    // When the body is itself the pitch object, setting (pitch, 0, 0) on it would wipe out the yaw
    // just set, so the pitch is left out.
    if (pitchObject != &fpc->Object())
      pitchObject->SetLocalEulerAngles(platform::Vector3(pitch, 0, 0));
  } else {
    cam->Object().SetEulerAngles(platform::Vector3(pitch, yaw, 0));
  }
  return true;
}

void HeadlessRunner::RunKey(const ScriptStep& step) {
  // As in the window: the movement keys drive the walking stick, every other key goes to Input.
  platform::Input& input = engine_.GetInput();
  if (const auto move = platform::MoveKeyOf(step.target)) {
    // Made anew for each step, so it holds this one key and directions from separate key steps do
    // not add up.
    platform::MovementKeys keys;
    keys.Set(*move, true);
    input.SetJoystick(keys.Joystick());
    RunFrames(1);
    RunFrames(step.frames);
    keys.ReleaseAll();
    input.SetJoystick(keys.Joystick());
  } else {
    input.InjectKey(step.target, true);
    // The key is down for this frame and then for step.frames more, so the game sees it even when
    // the step asks for 0 frames.
    RunFrames(1);
    RunFrames(step.frames);
    input.InjectKey(step.target, false);
  }
  // Runs with the key up or the stick centred, so the release is seen before the next step starts.
  RunFrames(1);
}

bool HeadlessRunner::RunAd(const ScriptStep& step, std::string& error) {
  LocalAdScreen& screen = engine_.Context<LocalAdScreen>();
  const OverlayKind kind = screen.Current().kind;
  if (kind == OverlayKind::None) {
    error = "no ad or consent form is on the screen";
    return false;
  }
  const bool form = kind == OverlayKind::ConsentForm;
  if (step.target == "close") {
    // A consent form can only be answered and an ad can only be closed, so each branch refuses the
    // other kind.
    if (form) {
      error =
          "the consent form has no close control; answer it with {\"ad\": \"consent\"} or "
          "{\"ad\": \"decline\"}";
      return false;
    }
    screen.Close();
  } else if (step.target == "consent" || step.target == "decline") {
    if (!form) {
      error = "no consent form is on the screen (" + OverlayText(screen) + " is)";
      return false;
    }
    screen.Answer(step.target == "consent");
  } else {
    // Any other target waits for the countdown. This returns directly, as the wait runs its own
    // frames and needs no extra one.
    return WaitForCountdown(step, error);
  }
  RunFrames(1);  // the service hears of it and answers the game
  return true;
}

// Runs frames until the rewarded overlay's countdown has ended (the frame that ends it delivers
// the reward), at most step.frames.
bool HeadlessRunner::WaitForCountdown(const ScriptStep& step, std::string& error) {
  LocalAdScreen& screen = engine_.Context<LocalAdScreen>();
  if (!IsRewarded(screen.Current().kind)) {
    error = OverlayText(screen) + " has no countdown to wait for (only rewarded ads have one)";
    return false;
  }
  // The time left is tested before each frame, so a countdown that has already ended runs none and
  // succeeds.
  for (long i = 0; i < step.frames && screen.Current().secondsLeft > 0 && !QuitRequested(); ++i) {
    RunFrames(1);
    // Checked after each frame because the overlay can change during it; secondsLeft would then no
    // longer belong to the rewarded ad.
    if (!IsRewarded(screen.Current().kind)) {
      error = "the rewarded ad went away before its countdown ended";
      return false;
    }
  }
  // A quit during the wait is not a failure: the step succeeds and Run then ends with 0.
  if (screen.Current().secondsLeft > 0 && !QuitRequested()) {
    error = "the rewarded ad's countdown did not end within " +
            std::to_string(static_cast<int>(kMaxAdWaitSeconds)) + " s";
    return false;
  }
  return true;
}

Json HeadlessRunner::PlayerState() const {
  const auto* fpc = engine_.FindObjectOfType<platform::FirstPersonController>();
  // With no controller in the scenes the dump still has its "player" key, with the value null.
  if (!fpc) return nullptr;
  Json player = Json::object();
  player["object"] = fpc->Object().Path();
  player["position"] = platform::ToJson(fpc->Object().Position());
  // Adding 0 turns a -0 into 0, which reads better in a dump.
  player["yaw"] = platform::FloatToJson(fpc->Object().EulerAngles().y + 0.0f);
  player["pitch"] = platform::FloatToJson(fpc->Pitch() + 0.0f);  // positive looks down
  return player;
}

Json HeadlessRunner::StateDump() const {
  Json dump = Json::object();
  const auto& scene = engine_.Scenes().ActiveScene();
  dump["scene"] = scene.name;
  dump["buildIndex"] = scene.buildIndex;
  dump["frame"] = engine_.GetTime().frameCount;
  dump["time"] = engine_.GetTime().time;
  dump["screen"] =
      Json{{"width", engine_.GetScreen().Width()}, {"height", engine_.GetScreen().Height()}};
  // A record function set on the runner takes precedence over the engine's own GameData; with
  // neither, the value is null.
  if (gameRecord_) {
    dump["gameRecord"] = gameRecord_();
  } else {
    const GameData* record = GameData::Find(engine_);
    dump["gameRecord"] = record != nullptr ? ToJson(*record) : Json(nullptr);
  }
  dump["player"] = PlayerState();
  platform::Prefs* prefs = engine_.GetPrefs();
  dump["prefs"] = prefs ? prefs->ToJson() : Json::object();
  Json ui = Json::array();
  for (const auto& s : engine_.Ui().DumpState()) {
    Json e = Json::object();
    e["path"] = s.path;
    // An element without text has no "text" key, which keeps it apart from one whose text is
    // empty.
    if (s.hasText) e["text"] = s.text;
    ui.push_back(std::move(e));
  }
  dump["ui"] = std::move(ui);
  Json log = Json::array();
  for (const auto& line : engine_.GetLog().Lines()) {
    log.push_back(std::string("[") + LevelTag(line.level) + "] " + line.text);
  }
  dump["ads"] = AdsState(engine_);
  dump["log"] = std::move(log);
  // Present only when a counter was set, as the headless run does with its crash hook.
  if (checkpoints_) dump["checkpoints"] = checkpoints_();
  AddScreenObjects(engine_, dump);
  if (const auto* sections = engine_.FindContext<platform::DumpSections>()) {
    if (Json extra = sections->ToJson(); !extra.empty()) dump["extra"] = std::move(extra);
  }
  return dump;
}

bool HeadlessRunner::WriteStateDump(const std::string& path, std::string& error) const {
  // The whole dump is built before the write starts, so it shows the state as it was before this
  // file was touched.
  auto result = platform::WriteFileAtomic(path, platform::DumpPretty(StateDump()) + "\n");
  if (!result.ok) {
    error = "cannot write the state dump '" + path + "': " + result.error;
    return false;
  }
  return true;
}

}  // namespace crew
