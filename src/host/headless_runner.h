// HeadlessRunner: plays the game with no window at a fixed time step, driven by a script.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/script.h"
#include "platform/fwd.h"
#include "platform/io/json.h"
#include "platform/math.h"

namespace crew {

// Runs script steps against an engine and writes state dumps.
class HeadlessRunner {
 public:
  HeadlessRunner(platform::Engine& engine, double dt) : engine_(engine), dt_(dt) {}

  // Checks the whole script (2 with error set when it is malformed, before anything runs), then
  // runs it as Run does.
  int RunScript(const platform::Json& script, std::string& error);
  // Runs the steps in order, after the game's first frame (run here when none has run yet, so
  // the first scene has started and its controls are there). Returns 0, or 1 with error set
  // when a step failed. Stops early (0) when the game asked to quit.
  int Run(const std::vector<ScriptStep>& steps, std::string& error);
  void RunFrames(long frames);
  // Runs the frames of seconds (see FramesForSeconds); nothing for a value out of bounds.
  void RunSeconds(double seconds);
  bool QuitRequested() const;

  // The state dump: scene, frame, time, screen size, game record, the player, preferences,
  // active UI with texts, the ads on the screen ("ads": the overlay, or null, the banners and,
  // once the local services were asked for a load, the loads asked by "service/format"),
  // last log lines, and the checkpoints passed when the run counts them
  // (see SetCheckpointCounter). "player" (object path, position, yaw and pitch in degrees) is
  // null when no active first-person controller is in the scene. A scene seen through an
  // orthographic main camera adds "camera" and "screen_objects" (see AddScreenObjects), and the
  // sections its components offer (platform::DumpSections) come under "extra".
  platform::Json StateDump() const;
  bool WriteStateDump(const std::string& path, std::string& error) const;
  // Provides the live game record for dumps (set by the game once it has one).
  void SetGameRecordSource(std::function<platform::Json()> source) {
    gameRecord_ = std::move(source);
  }
  // Provides the count of crash-test checkpoints passed so far (see CrashHook) for dumps.
  void SetCheckpointCounter(std::function<long()> counter) { checkpoints_ = std::move(counter); }
  // Writes the current frame as a PNG; false with a reason. Set by the executable when it has a
  // renderer; without one the "screenshot" step fails.
  using ScreenshotHook = std::function<bool(const std::string& pngPath, std::string& error)>;
  void SetScreenshotHook(ScreenshotHook hook) { screenshot_ = std::move(hook); }

 private:
  bool RunStep(const ScriptStep& step, std::string& error);
  // True with error set while an ad overlay covers the game (pointer steps fail then).
  bool OverlayInTheWay(std::string& error) const;
  bool RunPointer(const ScriptStep& step, std::string& error);
  // tap_at, drag, scroll and pinch: input at screen points.
  bool RunScreenInput(const ScriptStep& step, std::string& error);
  void RunDrag(const ScriptStep& step);
  void RunPinch(const ScriptStep& step);
  // A step's point (pixels from the top-left corner) as the engine's (from the bottom-left).
  platform::Vector2 EnginePoint(float x, float y) const;
  bool RunLookAt(const ScriptStep& step, std::string& error);
  // Turns the player (or the main camera) to look at a point; false with error set when there
  // is no camera to turn.
  bool AimAt(const platform::Vector3& point, std::string& error);
  // walk_to (headless_walk.cpp): plans a walk to the object, walks it with the walking stick and
  // aims at the object once it is in clear view within reach.
  bool RunWalkTo(const ScriptStep& step, std::string& error);
  void RunKey(const ScriptStep& step);
  bool RunAd(const ScriptStep& step, std::string& error);
  bool WaitForCountdown(const ScriptStep& step, std::string& error);
  platform::SceneObject* ActiveObject(const std::string& path, std::string& error) const;
  platform::Json PlayerState() const;

  platform::Engine& engine_;
  double dt_;
  std::function<platform::Json()> gameRecord_;
  std::function<long()> checkpoints_;
  ScreenshotHook screenshot_;
};

}  // namespace crew
