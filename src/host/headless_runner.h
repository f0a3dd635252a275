// HeadlessRunner: plays the game with no window at a fixed time step, driven by a script.
#pragma once

#include <functional>
#include <string>

#include "platform/fwd.h"
#include "platform/io/json.h"

namespace crew {

// Runs script steps against an engine and writes state dumps.
class HeadlessRunner {
 public:
  HeadlessRunner(platform::Engine& engine, double dt) : engine_(engine), dt_(dt) {}

  // Runs every step in order. Returns 0, or 1 with error set when a step failed, or 2 when the
  // script itself is malformed. Stops early (0) when the game asked to quit.
  int RunScript(const platform::Json& steps, std::string& error);
  void RunFrames(long frames);
  void RunSeconds(double seconds);
  bool QuitRequested() const;

  // The state dump: scene, frame, game record, preferences, active UI with texts, last log lines.
  platform::Json StateDump() const;
  bool WriteStateDump(const std::string& path, std::string& error) const;
  // Provides the live game record for dumps (set by the game once it has one).
  void SetGameRecordSource(std::function<platform::Json()> source) {
    gameRecord_ = std::move(source);
  }
  // Writes the current frame as a PNG; false with a reason. Set by the executable when it has a
  // renderer; without one the "screenshot" step fails.
  using ScreenshotHook = std::function<bool(const std::string& pngPath, std::string& error)>;
  void SetScreenshotHook(ScreenshotHook hook) { screenshot_ = std::move(hook); }

 private:
  int RunStep(const platform::Json& step, std::string& error);
  platform::SceneObject* ActiveObject(const std::string& path, std::string& error) const;
  long FramesFor(double seconds) const;

  platform::Engine& engine_;
  double dt_;
  std::function<platform::Json()> gameRecord_;
  ScreenshotHook screenshot_;
};

}  // namespace crew
