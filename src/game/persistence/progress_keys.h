// Object ids and the preferences keys of per-object progress, shared by every tracked object
// (stains, bodies, trash items, starter tools) and every tool that stores its dirt.
#pragma once

#include <string>

#include "platform/fwd.h"

// The preferences keys the game uses, by name.
namespace ProgressKeys {
inline constexpr const char* kFailed = "Failed";  // 1 while a failed mission restarts
inline constexpr const char* kCleanliness = "_Cleanliness";
inline constexpr const char* kDeadBody = "_DeadBody";
inline constexpr const char* kTrash = "_Trash";
inline constexpr const char* kPick = "_Pick";
inline constexpr const char* kDirtiness = "_Dirtiness";
inline constexpr const char* kToolInfo = "ToolInfo";
inline constexpr const char* kPrevTool = "PrevTool";
inline constexpr const char* kRemoveStains = "RemoveStains";
inline constexpr const char* kCollectBody = "CollectBody";
inline constexpr const char* kCollectTrash = "CollectTrash";
inline constexpr const char* kSelectedColor = "SelectedColor";
inline constexpr const char* kSensitivity = "Sensitivity";
}  // namespace ProgressKeys

// The object id of a scene object: its name, "_", and its world position as "(x, y, z)" with two
// decimals each, culture-invariant ("Stain (4)_(1.50, 0.20, -3.10)").
std::string ObjectIdOf(const platform::SceneObject& object);

// "tool_" + n: 1 when tool n (a Tools value) is unlocked.
std::string ToolUnlockKey(int tool);
// "job_Completed_" + index + "_" + mode name.
std::string JobCompletedKey(int missionIndex, const std::string& modeName);
// "Mission_Cutscene_" + index + "_" + mode name.
std::string CutsceneKey(int missionIndex, const std::string& modeName);

// True when the int under "Failed" is 1 (a failed mission is being restarted).
bool IsFailedRestart(platform::Engine& engine);

// Preferences reads with the engine's defaults, and writes that are flushed to disk at once.
// Without a preferences store, reads give the default and writes do nothing (logged once).
int PrefInt(platform::Engine& engine, const std::string& key, int fallback = 0);
float PrefFloat(platform::Engine& engine, const std::string& key, float fallback = 0.0f);
std::string PrefString(platform::Engine& engine, const std::string& key,
                       const std::string& fallback = "");
bool PrefHas(platform::Engine& engine, const std::string& key);
void SavePrefInt(platform::Engine& engine, const std::string& key, int value);
void SavePrefFloat(platform::Engine& engine, const std::string& key, float value);
void SavePrefString(platform::Engine& engine, const std::string& key, const std::string& value);
void DeletePref(platform::Engine& engine, const std::string& key);
