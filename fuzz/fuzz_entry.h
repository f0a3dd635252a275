// The ways arbitrary bytes reach the game's readers, shared by the fuzz targets and the test that
// replays every seed and every input that ever crashed one.
#pragma once

#include <string>
#include <string_view>

namespace crewfuzz {

// Each entry point works inside scratch, an existing folder the caller owns (and removes); files
// it keeps there between calls are only ever its own. Beyond not crashing, each checks a promise
// of the game and returns what broke, or an empty string when the promise held.

// The bytes as the save file of a fresh data folder, loaded the way the game starts: an engine
// on that folder and a DataManager waking in it, then one frame. Promise: the bytes are never
// lost (they stay in the data folder, as the save file or as a copy kept aside).
std::string LoadSaveFile(std::string_view bytes, const std::string& scratch);

// The bytes as a scene file, as a template (instanced by a second scene) in a copy of the
// shipped content and as the data folder's settings.json: checked as `cleanup-crew validate`
// checks, then each scene loaded and run for a frame. Promise: a scene loads exactly when the
// validator passes it.
std::string LoadContentFile(std::string_view bytes, const std::string& scratch);

// The bytes as an automation script, read as the executable reads it and run by the headless
// runner on the shipped game, for at most a few hundred frames, with state dumps kept in
// scratch. Promise: the shipped game boots.
std::string RunScript(std::string_view bytes, const std::string& scratch);

// A new empty folder for one fuzz run (in memory where the system offers it), removed with all it
// holds when the run ends normally.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace crewfuzz
