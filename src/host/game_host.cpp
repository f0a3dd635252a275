#include "host/game_host.h"

#include "game/register.h"
#include "platform/content/engine_components.h"
#include "platform/io/files.h"
#include "platform/prefs/prefs.h"

namespace crew {

GameHost::GameHost(const HostConfig& config)
    : dataFolder_(platform::ResolveDataFolder(config.dataDir)) {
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
  engine_->SetPrefs(platform::Prefs::Open(platform::PathCombine(dataFolder_, "prefs.sqlite3"),
                                          engine_->GetLog()));
  if (!loader_->LoadBuild(error)) return false;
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

}  // namespace crew
