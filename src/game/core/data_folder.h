// Where the game keeps its files (save file, event log) for one engine.
#pragma once

#include <string>

#include "platform/fwd.h"

// The engine's data folder; for an engine made without one, the default data folder (resolved,
// and so created, once per engine).
const std::string& DataFolderOf(platform::Engine& engine);
