#include "game/core/data_folder.h"

#include "platform/engine.h"
#include "platform/io/files.h"

namespace {

// The folder in use for one engine (an engine context); empty until first asked for.
struct ResolvedFolder {
  std::string path;
};

}  // namespace

const std::string& DataFolderOf(platform::Engine& engine) {
  ResolvedFolder& folder = engine.Context<ResolvedFolder>();
  if (folder.path.empty()) {
    folder.path =
        engine.DataFolder().empty() ? platform::ResolveDataFolder("") : engine.DataFolder();
  }
  return folder.path;
}
