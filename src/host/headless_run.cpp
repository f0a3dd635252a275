// The headless run of the executable: script in, game booted on a fixed-size screen, steps run,
// screenshot and state dump out.
#include <sys/stat.h>

#include <cstdio>
#include <optional>

#include "host/crash_hook.h"
#include "host/game_host.h"
#include "host/headless_runner.h"
#include "host/script.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/ui/screen.h"

namespace crew {

namespace {

// A script is short text; these bounds keep a wrong file (a log, a video) from being read.
constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;
constexpr int kMaxScriptDepth = 16;

void PrintError(const std::string& message) {
  std::fprintf(stderr, "[E] %s\n", message.c_str());
}

// Reads and checks the options' script (none: no steps); false with error set.
bool LoadScript(const Options& o, std::vector<ScriptStep>& steps, std::string& error) {
  if (o.scriptFile.empty()) return true;
  const std::string& file = o.scriptFile;
  if (const platform::IoResult readable = platform::CheckReadableFile(file); !readable) {
    error = "script: " + readable.error;
    return false;
  }
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 && static_cast<std::size_t>(st.st_size) > kMaxScriptBytes) {
    error = "the script '" + file + "' is too large: " + std::to_string(st.st_size) +
            " bytes, at most " + std::to_string(kMaxScriptBytes);
    return false;
  }
  std::string why;
  const auto json = platform::ReadJsonFile(file, &why, {kMaxScriptBytes, kMaxScriptDepth});
  if (!json) {
    error = "the script is not valid JSON: " + why;
    return false;
  }
  auto parsed = ParseScript(*json, o.dt, o.windowWidth, o.windowHeight, why);
  if (!parsed) {
    error = "the script '" + file + "': " + why;
    return false;
  }
  steps = std::move(*parsed);
  return true;
}

// Checks what the run may do before it starts: its length and the files it will write.
bool CheckRun(const Options& o, const std::vector<ScriptStep>& steps, std::string& error) {
  long frames = o.frames ? *o.frames : o.seconds ? FramesForSeconds(*o.seconds, o.dt) : 0;
  for (const ScriptStep& step : steps) frames += step.TotalFrames();
  if (frames > kMaxRunFrames) {
    error = "the script and --frames or --seconds would run " + std::to_string(frames) +
            " frames, more than the " + std::to_string(kMaxRunFrames) + " a run may have";
    return false;
  }
  for (const std::string* target : {&o.dumpStateFile, &o.screenshotFile}) {
    if (target->empty()) continue;
    if (const platform::IoResult ok = platform::CheckReplaceableTarget(*target); !ok) {
      error = (target == &o.dumpStateFile ? "--dump-state: " : "--screenshot: ") + ok.error;
      return false;
    }
  }
  return true;
}

}  // namespace

int RunHeadless(const Options& o, const FrameCaptureOpener& openCapture) {
  std::vector<ScriptStep> steps;
  std::string error;
  if (!LoadScript(o, steps, error) || !CheckRun(o, steps, error)) {
    PrintError(error);
    return 2;
  }
  const std::string contentDir = o.contentDir.empty() ? DefaultContentDir() : o.contentDir;
  // Declared before the host, so that it outlives the log and the preferences it watches.
  CrashHook crash(o.killAt);
  GameHost host(HostConfig{.dataDir = o.dataDir,
                           .contentDir = contentDir,
                           .seed = o.seed,
                           .echoLog = true,
                           .requireWritableData = true});
  platform::Engine& engine = host.GetEngine();
  engine.GetScreen().SetSize(o.windowWidth, o.windowHeight);
  crash.WatchLog(engine.GetLog());
  crash.WatchDatabaseOpens();  // the preferences open while booting
  const bool booted = host.Boot(error);
  crash.StopWatchingOpens();
  if (!booted) {
    PrintError(error);
    return 2;
  }

  // The capture opens on the first screenshot; a failure to open is kept, not retried.
  FrameCapture capture;
  std::optional<std::string> captureFailure;
  auto screenshot = [&](const std::string& png, std::string& why) {
    if (!capture && !captureFailure) {
      if (openCapture) {
        capture =
            openCapture(contentDir, engine.GetScreen().Width(), engine.GetScreen().Height(), why);
      } else {
        why = "this build has no renderer";
      }
      if (!capture) captureFailure = "no offscreen renderer: " + why;
    }
    if (captureFailure) {
      why = *captureFailure;
      return false;
    }
    if (!capture(engine, png, why)) return false;
    engine.GetLog().Info("screenshot written to " + png);
    return true;
  };

  HeadlessRunner runner(engine, o.dt);
  runner.SetScreenshotHook(screenshot);
  runner.SetCheckpointCounter([&crash] { return crash.Checkpoints(); });
  int rc = runner.Run(steps, error);
  if (rc != 0) {
    PrintError(error);
  } else if (o.frames) {
    runner.RunFrames(*o.frames);
  } else if (o.seconds) {
    runner.RunSeconds(*o.seconds);
  }
  if (!o.screenshotFile.empty() && !screenshot(o.screenshotFile, error)) {
    PrintError(error);
    if (rc == 0) rc = 1;
  }
  if (!o.dumpStateFile.empty() && !runner.WriteStateDump(o.dumpStateFile, error)) {
    PrintError(error);
    if (rc == 0) rc = 1;
  }
  return rc;
}

}  // namespace crew
