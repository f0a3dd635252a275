// DataManager: the persistent controller that creates the game record, loads the save file and
// offers save and clear to the rest of the game.
#pragma once

#include "game/core/singleton.h"
#include "platform/fwd.h"

// Persistent singleton: the first one of an engine creates that engine's game record and loads
// the save file when it is created; a later copy destroys its own object. Reached through
// DataManager::Instance(engine).
class DataManager : public SingletonDoNotDestroy<DataManager> {
 public:
  // Progress units that make one player level.
  static constexpr int MaxProgressVal = 10;

  // Registers (or destroys a later copy), then InitializeGame.
  void Awake() override;

  // A new default record, then the save file loaded into it.
  void InitializeGame();
  // Saves the live record.
  void SaveGameData();
  // Throws the progress away: file deleted, a new default record loaded (and so saved).
  void ClearGameData();

  static void Describe(platform::ClassBuilder<DataManager>& b);
};
