// QuietAds: the data-folder settings that keep the local ads out of a scripted run that is not
// about them (no consent form, no ad ever filled), as a player could set them too.
#pragma once

#include <string>

#include "platform/io/files.h"

namespace crewtest {

// The data folder's settings.json for runs whose scripts play the game, not its ads.
inline constexpr const char* kQuietAdSettings =
    R"({"ads": {"consentRequired": false, "fillRate": 0}})";

// Makes dataDir (if needed) and writes the quiet settings there, unless the folder already has
// settings of its own. False when the folder or the file cannot be made.
inline bool QuietAds(const std::string& dataDir) {
  if (!platform::FileExists(dataDir) && !platform::MakeFolder(dataDir)) return false;
  const std::string file = platform::PathCombine(dataDir, "settings.json");
  if (platform::FileExists(file)) return true;
  return platform::WriteFileAtomic(file, std::string(kQuietAdSettings) + "\n").ok;
}

}  // namespace crewtest
