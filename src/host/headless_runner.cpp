#include "host/headless_runner.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_data.h"
#include "host/crash_hook.h"
#include "platform/app/application.h"
#include "platform/engine.h"
#include "platform/input/first_person_controller.h"
#include "platform/input/input.h"
#include "platform/input/movement_keys.h"
#include "platform/io/files.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"

namespace crew {

using platform::Json;
using Kind = ScriptStep::Kind;

namespace {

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

}  // namespace

bool HeadlessRunner::QuitRequested() const {
  return engine_.App().QuitRequested();
}

void HeadlessRunner::RunFrames(long frames) {
  for (long i = 0; i < frames && !QuitRequested(); ++i) engine_.Tick(static_cast<float>(dt_));
}

void HeadlessRunner::RunSeconds(double seconds) {
  RunFrames(std::max(0L, FramesForSeconds(seconds, dt_)));
}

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

int HeadlessRunner::RunScript(const Json& script, std::string& error) {
  const auto steps = ParseScript(script, dt_, error);
  if (!steps) return 2;
  return Run(*steps, error);
}

int HeadlessRunner::Run(const std::vector<ScriptStep>& steps, std::string& error) {
  if (engine_.GetTime().frameCount == 0) RunFrames(1);
  for (const ScriptStep& step : steps) {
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
      input.SetJoystick(step.walk);
      RunFrames(step.frames);
      input.SetJoystick(platform::Vector2(0, 0));
      RunFrames(1);
      return true;
    }
    case Kind::Key:
      RunKey(step);
      return true;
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
      if (!screenshot_) {
        error = "this run has no renderer to take screenshots with";
        return false;
      }
      return screenshot_(step.target, error);
    case Kind::Kill:
      CrashHook::KillNow("script step " + std::to_string(step.number));
  }
  error = "unknown step";
  return false;
}

bool HeadlessRunner::RunPointer(const ScriptStep& step, std::string& error) {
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

bool HeadlessRunner::RunLookAt(const ScriptStep& step, std::string& error) {
  platform::SceneObject* target = ActiveObject(step.target, error);
  if (!target) return false;
  platform::Camera* cam = platform::Camera::Main(engine_);
  if (!cam) {
    error = "there is no main camera to turn";
    return false;
  }
  const platform::Vector3 from = cam->Object().Position();
  const platform::Vector3 dir = target->Position() - from;
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  const float yaw = std::atan2(dir.x, dir.z) * kRadToDeg;
  const float pitch = -std::atan2(dir.y, flat) * kRadToDeg;  // positive looks down
  if (auto* fpc = engine_.FindObjectOfType<platform::FirstPersonController>()) {
    fpc->Object().SetEulerAngles(platform::Vector3(0, yaw, 0));
    platform::SceneObject* pitchObject =
        fpc->cameraObject ? fpc->cameraObject.Get() : &cam->Object();
    if (pitchObject != &fpc->Object())
      pitchObject->SetLocalEulerAngles(platform::Vector3(pitch, 0, 0));
  } else {
    cam->Object().SetEulerAngles(platform::Vector3(pitch, yaw, 0));
  }
  RunFrames(1);
  return true;
}

void HeadlessRunner::RunKey(const ScriptStep& step) {
  // As in the window: the movement keys drive the walking stick, every other key goes to Input.
  platform::Input& input = engine_.GetInput();
  if (const auto move = platform::MoveKeyOf(step.target)) {
    platform::MovementKeys keys;
    keys.Set(*move, true);
    input.SetJoystick(keys.Joystick());
    RunFrames(1);
    RunFrames(step.frames);
    keys.ReleaseAll();
    input.SetJoystick(keys.Joystick());
  } else {
    input.InjectKey(step.target, true);
    RunFrames(1);
    RunFrames(step.frames);
    input.InjectKey(step.target, false);
  }
  RunFrames(1);
}

Json HeadlessRunner::PlayerState() const {
  const auto* fpc = engine_.FindObjectOfType<platform::FirstPersonController>();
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
    if (s.hasText) e["text"] = s.text;
    ui.push_back(std::move(e));
  }
  dump["ui"] = std::move(ui);
  Json log = Json::array();
  for (const auto& line : engine_.GetLog().Lines()) {
    log.push_back(std::string("[") + LevelTag(line.level) + "] " + line.text);
  }
  dump["log"] = std::move(log);
  if (checkpoints_) dump["checkpoints"] = checkpoints_();
  return dump;
}

bool HeadlessRunner::WriteStateDump(const std::string& path, std::string& error) const {
  auto result = platform::WriteFileAtomic(path, platform::DumpPretty(StateDump()) + "\n");
  if (!result.ok) {
    error = "cannot write the state dump '" + path + "': " + result.error;
    return false;
  }
  return true;
}

}  // namespace crew
