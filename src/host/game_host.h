// GameHost: sets up one run of the game: data folder, engine, preferences, content and the first
// scene. The headless runner and the desktop front end both play through it.
#pragma once

#include <memory>
#include <string>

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
};

// One run of the game.
class GameHost {
 public:
  explicit GameHost(const HostConfig& config);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Opens the preferences, reads the content's build list and loads the first scene. On failure
  // returns false with a one-line reason.
  bool Boot(std::string& error);

  platform::Engine& GetEngine() { return *engine_; }
  const std::string& DataFolder() const { return dataFolder_; }

 private:
  std::string dataFolder_;
  std::unique_ptr<platform::Engine> engine_;
  platform::ComponentRegistry registry_;
  std::unique_ptr<platform::ContentLoader> loader_;
};

}  // namespace crew
