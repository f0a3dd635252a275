#include "host/game_host.h"

#include <filesystem>
#include <ostream>
#include <random>

#include "game/register.h"
#include "platform/content/engine_components.h"
#include "platform/content/validate.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/prefs/prefs.h"
#include "platform/services/local_ad_network.h"
#include "platform/services/local_ad_screen.h"
#include "platform/services/local_ad_settings.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_mediation.h"
#include "platform/services/local_push.h"
#include "platform/services/service_set.h"

namespace crew {

GameHost::GameHost(const HostConfig& config)
    : config_(config), dataFolder_(platform::ResolveDataFolder(config.dataDir)) {
  engine_ = std::make_unique<platform::Engine>(platform::EngineOptions{
      .dataFolder = dataFolder_, .echoLog = config.echoLog, .randomSeed = config.seed});
  platform::RegisterEngineComponents(registry_);
  RegisterGameComponents(registry_);
  loader_ = std::make_unique<platform::ContentLoader>(*engine_, registry_, config.contentDir);
}

GameHost::~GameHost() {
  // Components go first: they may still write preferences or the save file on destroy.
  engine_->DestroyAll();
}

bool GameHost::Boot(std::string& error) {
  if (dataFolder_.empty()) {
    error = "no data folder could be created (set --data-dir or XDG_DATA_HOME)";
    return false;
  }
  if (const platform::IoResult folder = platform::MakeFolder(dataFolder_); !folder) {
    error = "the data folder cannot be used: " + folder.error;
    return false;
  }
  if (const platform::IoResult writable = platform::CheckFolderWritable(dataFolder_); !writable) {
    if (config_.requireWritableData) {
      error = "the data folder cannot be used: " + writable.error;
      return false;
    }
    engine_->GetLog().Error("The data folder is read-only, progress will not be kept: " +
                            writable.error);
  }
  engine_->SetPrefs(platform::Prefs::Open(platform::PathCombine(dataFolder_, "prefs.sqlite3"),
                                          engine_->GetLog()));
  if (!loader_->LoadBuild(error)) return false;
  InstallServices();  // after the settings, before the first scene's components ask for them
  const auto& scenes = engine_->Scenes().BuildList();
  if (scenes.empty()) {
    error = "the content's build list names no scene";
    return false;
  }
  if (!engine_->Scenes().LoadNow(scenes.front())) {
    error = "the first scene '" + scenes.front() + "' could not be loaded (see the log)";
    return false;
  }
  return true;
}

namespace {

// Whether the overlay was up at the end of the last frame (to let go of the input once it comes).
struct AdOverlayWatch {
  bool up = false;
};

}  // namespace

// The local ad services on the local ad screen, seeded from the run's seed so that a run with a
// seed is replayed with the same fills; a test's fakes set before Boot stay.
void GameHost::InstallServices() {
  platform::Engine& engine = *engine_;
  namespace services = platform::services;
  services::ServiceSet& set = engine.Context<services::ServiceSet>();
  engine.Context<services::LocalAdScreen>();
  const std::uint32_t seed = config_.seed != 0 ? config_.seed : std::random_device{}();
  if (!set.ads || !set.mediation) {
    const services::LocalAdSettings ads =
        services::ReadLocalAdSettings(engine.GetSettings(), engine.GetLog());
    if (!set.ads) set.ads = std::make_shared<services::LocalAdNetwork>(engine, ads, seed);
    if (!set.mediation) {
      set.mediation = std::make_shared<services::LocalMediation>(engine, ads, seed ^ 0x9e3779b9u);
    }
  }
  if (!set.analytics) {
    set.analytics = std::make_shared<services::LocalAnalytics>(dataFolder_, engine.GetLog(),
                                                               &engine.MainThread());
  }
  if (!set.push) {
    set.push = std::make_shared<services::LocalPush>(dataFolder_, engine.GetPrefs(),
                                                     engine.GetLog(), &engine.MainThread());
  }
}

void RunFrame(platform::Engine& engine, double realSeconds) {
  auto& screen = engine.Context<platform::services::LocalAdScreen>();
  // First the countdown, so that a reward it grants is delivered in this frame's input step.
  screen.Tick(realSeconds);
  engine.Tick(static_cast<float>(realSeconds));
  AdOverlayWatch& watch = engine.Context<AdOverlayWatch>();
  if (screen.HasOverlay() && !watch.up) engine.GetInput().ReleaseAll();
  watch.up = screen.HasOverlay();
}

bool AdOverlayUp(const platform::Engine& engine) {
  const auto* screen = engine.FindContext<platform::services::LocalAdScreen>();
  return screen != nullptr && screen->HasOverlay();
}

int RunValidate(const std::string& dir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  const auto status = std::filesystem::status(dir, ec);
  if (!std::filesystem::exists(status)) {
    err << "validate: there is no folder '" << dir << "'\n";
    return 2;
  }
  if (!std::filesystem::is_directory(status)) {
    err << "validate: '" << dir << "' is not a folder\n";
    return 2;
  }
  if (!platform::FileExists(platform::PathCombine(dir, "build.json"))) {
    err << "validate: '" << dir << "' is not a content folder: it has no build.json\n";
    return 2;
  }
  return platform::RunValidate(dir, out, RegisterGameComponents);
}

}  // namespace crew
