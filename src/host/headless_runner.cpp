#include "host/headless_runner.h"

#include <cmath>
#include <limits>

#include "game/core/game_data.h"
#include "platform/app/application.h"
#include "platform/engine.h"
#include "platform/input/first_person_controller.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace crew {

using platform::Json;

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
  }
  return "?";
}

bool NumberField(const Json& step, const char* key, double& out) {
  auto it = step.find(key);
  if (it == step.end() || !it->is_number()) return false;
  out = it->get<double>();
  return std::isfinite(out) && out >= 0;
}

}  // namespace

long HeadlessRunner::FramesFor(double seconds) const {
  const double frames = std::ceil(seconds / dt_ - 1e-9);
  if (!(frames > 0)) return 0;
  // A wait longer than a long can count runs as long as the game does (until it quits).
  if (frames >= static_cast<double>(std::numeric_limits<long>::max()))
    return std::numeric_limits<long>::max();
  return static_cast<long>(frames);
}

bool HeadlessRunner::QuitRequested() const {
  return engine_.App().QuitRequested();
}

void HeadlessRunner::RunFrames(long frames) {
  for (long i = 0; i < frames && !QuitRequested(); ++i) engine_.Tick(static_cast<float>(dt_));
}

void HeadlessRunner::RunSeconds(double seconds) {
  RunFrames(FramesFor(seconds));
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

int HeadlessRunner::RunScript(const Json& steps, std::string& error) {
  if (!steps.is_array()) {
    error = "a script is a JSON list of steps";
    return 2;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (QuitRequested()) return 0;
    std::string why;
    const int rc = RunStep(steps[i], why);
    if (rc != 0) {
      std::string shown = steps[i].dump();
      if (shown.size() > 120) shown = shown.substr(0, 117) + "...";
      error = "step " + std::to_string(i + 1) + " " + shown + ": " + why;
      return rc;
    }
  }
  return 0;
}

int HeadlessRunner::RunStep(const Json& step, std::string& error) {
  if (!step.is_object() || step.empty()) {
    error = "a step is a JSON object such as {\"wait\": 1}";
    return 2;
  }
  auto& ui = engine_.Ui();
  auto& input = engine_.GetInput();
  auto pathOf = [&](const char* key, std::string& path) {
    auto it = step.find(key);
    if (it == step.end()) return false;
    if (!it->is_string()) return false;
    path = it->get<std::string>();
    return true;
  };
  double seconds = 0;
  std::string path;

  if (step.contains("wait")) {
    if (!NumberField(step, "wait", seconds)) {
      error = "\"wait\" needs a number of seconds >= 0";
      return 2;
    }
    RunSeconds(seconds);
    return 0;
  }
  if (step.contains("frames")) {
    const auto& n = step["frames"];
    if (!n.is_number_integer() || n.get<long>() < 0) {
      error = "\"frames\" needs a whole number >= 0";
      return 2;
    }
    RunFrames(n.get<long>());
    return 0;
  }
  if (step.contains("tap") || step.contains("press") || step.contains("release") ||
      step.contains("hold")) {
    const char* kind = step.contains("tap")       ? "tap"
                       : step.contains("press")   ? "press"
                       : step.contains("release") ? "release"
                                                  : "hold";
    if (!pathOf(kind, path)) {
      error = std::string("\"") + kind + "\" needs an object path";
      return 2;
    }
    platform::SceneObject* o = ActiveObject(path, error);
    if (!o) return 1;
    std::string why;
    const std::string k = kind;
    if (k == "hold" && !NumberField(step, "seconds", seconds)) {
      error = "\"hold\" needs \"seconds\"";
      return 2;
    }
    bool ok = false;
    if (k == "tap") {
      ok = ui.Tap(*o, &why);
    } else if (k == "release") {
      ok = ui.Release(*o, &why);
    } else {
      ok = ui.Press(*o, &why);
    }
    if (!ok) {
      error = "cannot " + k + " '" + path + "': " + why;
      return 1;
    }
    if (k == "tap") {
      RunFrames(2);  // the press is routed in one frame, the release and click in the next
    } else if (k == "hold") {
      RunFrames(1);
      RunSeconds(seconds);
      if (!ui.Release(*o, &why)) {
        error = "cannot release '" + path + "' after holding it: " + why;
        RunFrames(1);
        return 1;
      }
      RunFrames(1);
    } else {
      RunFrames(1);
    }
    return 0;
  }
  if (step.contains("look_at")) {
    if (!pathOf("look_at", path)) {
      error = "\"look_at\" needs an object path";
      return 2;
    }
    platform::SceneObject* target = ActiveObject(path, error);
    if (!target) return 1;
    platform::Camera* cam = platform::Camera::Main(engine_);
    if (!cam) {
      error = "there is no main camera to turn";
      return 1;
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
    return 0;
  }
  if (step.contains("walk")) {
    const auto& w = step["walk"];
    if (!w.is_array() || w.size() != 2 || !w[0].is_number() || !w[1].is_number() ||
        !NumberField(step, "seconds", seconds)) {
      error = "\"walk\" needs [x, y] and \"seconds\"";
      return 2;
    }
    input.SetJoystick(platform::Vector2(w[0].get<float>(), w[1].get<float>()));
    RunSeconds(seconds);
    input.SetJoystick(platform::Vector2(0, 0));
    RunFrames(1);
    return 0;
  }
  if (step.contains("key")) {
    if (!pathOf("key", path) || path.empty()) {
      error = "\"key\" needs a key name";
      return 2;
    }
    if (step.contains("seconds") && !NumberField(step, "seconds", seconds)) {
      error = "\"seconds\" needs a number >= 0";
      return 2;
    }
    input.InjectKey(path, true);
    RunFrames(1);
    RunSeconds(seconds);
    input.InjectKey(path, false);
    RunFrames(1);
    return 0;
  }
  if (step.contains("background")) {
    engine_.SetFocus(false);
    engine_.SetPaused(true);
    RunFrames(1);
    return 0;
  }
  if (step.contains("foreground")) {
    engine_.SetPaused(false);
    engine_.SetFocus(true);
    RunFrames(1);
    return 0;
  }
  if (step.contains("dump")) {
    if (!pathOf("dump", path) || path.empty()) {
      error = "\"dump\" needs a file name";
      return 2;
    }
    return WriteStateDump(path, error) ? 0 : 1;
  }
  if (step.contains("screenshot")) {
    if (!pathOf("screenshot", path) || path.empty()) {
      error = "\"screenshot\" needs a file name";
      return 2;
    }
    if (!screenshot_) {
      error = "this run has no renderer to take screenshots with";
      return 1;
    }
    return screenshot_(path, error) ? 0 : 1;
  }
  error = "unknown step '" + step.begin().key() + "'";
  return 2;
}

Json HeadlessRunner::StateDump() const {
  Json dump = Json::object();
  const auto& scene = engine_.Scenes().ActiveScene();
  dump["scene"] = scene.name;
  dump["buildIndex"] = scene.buildIndex;
  dump["frame"] = engine_.GetTime().frameCount;
  dump["time"] = engine_.GetTime().time;
  if (gameRecord_) {
    dump["gameRecord"] = gameRecord_();
  } else {
    dump["gameRecord"] = GameData::Instance ? ToJson(*GameData::Instance) : Json(nullptr);
  }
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
