// Checks on the preferences keys under which stains, trash items and tools keep their progress,
// so that content that makes two of them share one key is reported instead of silently mixing
// their states.
#pragma once

#include <string>

#include "platform/fwd.h"

// Notes that owner keeps its progress under key. When another live component of the same engine
// already uses that key, logs a warning naming both objects: they share one stored state (two
// stains of one name at one position, say). The later one takes the key over.
void NoteProgressKey(platform::Component& owner, const std::string& key);

// Warns when a tool has no toolID: its dirt then goes under the bare
// "_Dirtiness" key, which every other tool without an id shares.
void CheckToolId(platform::Component& tool, const std::string& toolID);
