// The game host: one run of the game (data folder, engine, preferences, content, first scene),
// and the commands the executable runs through it. This is crew_host's one public header, for
// the executable and the desktop front end.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "host/options.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"

namespace crew {

// Settings of a run.
struct HostConfig {
  std::string dataDir;     // empty: the default data folder
  std::string contentDir;  // the content folder
  unsigned seed = 0;
  bool echoLog = true;
  // Refuse to boot when no file can be created in the data folder (the headless runner: a run
  // whose save and preferences silently go nowhere would pass for a good one). Otherwise the
  // game plays on with what it can read and logs every failed write.
  bool requireWritableData = false;
};

// One run of the game.
class GameHost {
 public:
  explicit GameHost(const HostConfig& config);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Checks the data folder (it must be a folder, and writable when the config says so), opens
  // the preferences, reads the content's build list (and with it the settings), gives the engine
  // its outside services (the local ones, for those a caller has not set already) and loads the
  // first scene. On failure returns false with a one-line reason.
  bool Boot(std::string& error);

  platform::Engine& GetEngine() { return *engine_; }
  const std::string& DataFolder() const { return dataFolder_; }

 private:
  void InstallServices();

  HostConfig config_;
  std::string dataFolder_;
  std::unique_ptr<platform::Engine> engine_;
  platform::ComponentRegistry registry_;
  std::unique_ptr<platform::ContentLoader> loader_;
};

// One frame of a run, for the desktop loop and the headless runner alike: the local ad screen's
// rewarded countdown runs on by realSeconds, then the engine runs its frame. When an ad overlay
// has come up, every key, button and finger the game holds is let go (the releases show in the
// next frame): the overlay has the screen now.
void RunFrame(platform::Engine& engine, double realSeconds);

// True while a local ad overlay (a full-screen ad or the consent form) covers the screen. The
// pointer then belongs to the overlay: back ends give it clicks and touches and inject none into
// the game's input, and the headless runner refuses pointer steps.
bool AdOverlayUp(const platform::Engine& engine);

// Writes an engine's current frame to a PNG file; false with a reason.
using FrameCapture =
    std::function<bool(platform::Engine& engine, const std::string& pngPath, std::string& error)>;
// Opens a frame capture for a content folder and screen size (a back end that can render
// supplies one); returns an empty capture with error set when it cannot.
using FrameCaptureOpener = std::function<FrameCapture(const std::string& contentDir, int width,
                                                      int height, std::string& error)>;

// The headless run of the options (mode Headless): reads and checks the script, boots the game
// on a screen of the options' window size, runs the script and then --frames or --seconds, and
// writes the screenshot and state dump asked for. Screenshots open a capture on first use.
// Messages go to stderr; returns the exit code (0 ran, 1 a step failed, 2 bad input).
int RunHeadless(const Options& options, const FrameCaptureOpener& openCapture);

// Validates a content folder (mode Validate) with the game's components, listing problems on
// out. Returns 0 when the content is sound, 1 with problems, and 2 with the reason on err when
// dir is no content folder (missing, not a folder, no build.json).
int RunValidate(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace crew
