#include "host/game_host.h"

#include <filesystem>
#include <ostream>

#include "game/register.h"
#include "platform/content/engine_components.h"
#include "platform/content/validate.h"
#include "platform/io/files.h"
#include "platform/prefs/prefs.h"
#include "platform/services/local_analytics.h"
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
  engine_->Context<platform::services::ServiceSet>().analytics =
      std::make_shared<platform::services::LocalAnalytics>(dataFolder_, engine_->GetLog(),
                                                           &engine_->MainThread());
  engine_->Context<platform::services::ServiceSet>().push =
      std::make_shared<platform::services::LocalPush>(dataFolder_, engine_->GetPrefs(),
                                                      engine_->GetLog(), &engine_->MainThread());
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
