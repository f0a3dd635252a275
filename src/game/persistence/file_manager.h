// FileManager: the save file "GameDataFile.json" with its SHA-256 digest.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/core/game_data.h"
#include "platform/fwd.h"

// The save file operations on one engine's live record, in that engine's data folder (see
// DataFolderOf), logging to that engine's log. Static only; what they remember between calls is
// kept per engine.
//
// The player's save is never lost: a file that cannot be used is moved aside before anything is
// written in its place. If even that fails (a read-only folder, say), the file is left as it is
// and no save replaces it; every later save first tries again to move it aside and is skipped
// while that still fails. Saves also wait until the save file has been loaded once, so an early
// save cannot replace progress that was never read.
class FileManager {
 public:
  static constexpr const char* kSaveFileName = "GameDataFile.json";
  // A save file that cannot be used is renamed to its name + this, then + ".1", ".2", ... (the
  // higher the number, the later it was moved aside).
  static constexpr const char* kKeptAsideSuffix = ".corrupt";
  // How many moved-aside files are kept; moving one more aside removes the oldest.
  static constexpr std::size_t kMaxKeptAside = 5;

  // Limits of a readable save, far above anything the game writes (a long game's save is about
  // 10 KB, four levels deep, its longest list a few dozen entries, its largest record the 68
  // members of the game record). A file beyond them is unusable: it is moved aside unread (too
  // large) or unused, and a new game starts.
  static constexpr std::size_t kMaxSaveBytes = std::size_t{4} << 20;
  static constexpr int kMaxSaveDepth = 16;
  static constexpr std::size_t kMaxListEntries = 10000;
  static constexpr std::size_t kMaxRecordMembers = 256;

  // The data folder joined with "GameDataFile.json"; logs "Save path: " + the path.
  static std::string GetSavePath(platform::Engine& engine);
  // The digest record: a new game holding the live record's money, stars, level and mop list.
  static GameData SaveObjectCreator(platform::Engine& engine);
  // The digest text: the digest record in the save file's pretty JSON.
  static std::string SaveObjectJSON(platform::Engine& engine);
  // SHA-256 of the UTF-8 bytes as 64 lower-case hex digits.
  static std::string HashGenerator(std::string_view saveContent);
  // Stores the digest in the live record and replaces the save file with the record, atomically
  // (the old file stays whole if the write fails; the failure is logged). A record that is the
  // same text as this run's last successful write, with the file still there, is not written
  // again.
  static void SaveData(platform::Engine& engine);
  // Loads the save file into the live record: a missing file starts a new game and saves it; a
  // file that cannot be read or parsed, or breaks the limits above, is kept aside and a new game
  // starts; a file whose digest does not match is kept aside and replaced by a new game, with a
  // warning.
  static void LoadData(platform::Engine& engine);
  // Deletes the save file if there is one (not one that could not be moved aside).
  static void ClearData(platform::Engine& engine);
};
