// FileManager: the save file "GameDataFile.json" with its SHA-256 digest.
#pragma once

#include <string>
#include <string_view>

#include "game/core/game_data.h"
#include "platform/fwd.h"

// The save file operations. Static: the data folder and the engine log they use are set once
// by the data manager (Use); until then they fall back to the default data folder and a log of
// their own.
class FileManager {
 public:
  static constexpr const char* kSaveFileName = "GameDataFile.json";
  // A save file that cannot be used is renamed to its name + this (then ".1", ".2", ...).
  static constexpr const char* kKeptAsideSuffix = ".corrupt";

  // The data folder joined with "GameDataFile.json"; logs "Save path: " + the path.
  static std::string GetSavePath();
  // The digest record: a new game holding the live record's money, stars, level and mop list.
  static GameData SaveObjectCreator();
  // The digest text: the digest record in the save file's pretty JSON.
  static std::string SaveObjectJSON();
  // SHA-256 of the UTF-8 bytes as 64 lower-case hex digits.
  static std::string HashGenerator(std::string_view saveContent);
  // Stores the digest in the live record and replaces the save file with the record, atomically
  // (the old file stays whole if the write fails; the failure is logged).
  static void SaveData();
  // Loads the save file into the live record: a missing file starts a new game and saves it; a
  // file that cannot be read or parsed is kept aside and a new game starts; a file whose digest
  // does not match is kept aside and replaced by a new game, with a warning.
  static void LoadData();
  // Deletes the save file if there is one.
  static void ClearData();

  // Where the save file lives and where the log lines go (log may be null: a private log).
  static void Use(std::string dataFolder, platform::Log* log);
  // Forgets log if it is the one in use (its engine is going away).
  static void ReleaseLog(const platform::Log* log);
  // The data folder in use (resolved on first use when none was set).
  static const std::string& DataFolder();
  // Back to the unset state (tests).
  static void ResetForTests();
};
