/*
 * Builds the text keys of saved progress and reads and writes values under them in the engine's
 * preferences store. Every access fetches the store through one helper, which may return null, so
 * a read then falls back to its default and a write does nothing. Each write or delete saves the
 * store before it returns, so a change does not wait for a later call.
 */
#include "game/persistence/progress_keys.h"

#include "platform/engine.h"
#include "platform/io/format.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_object.h"

namespace {

// The store, or null (logged once per engine) when the engine has none.
platform::Prefs* Store(platform::Engine& engine) {
  // The flag lives in the engine's context under this local type, so each engine warns once,
  // however many reads and writes follow.
  struct Warned {
    bool done = false;
  };
  platform::Prefs* prefs = engine.GetPrefs();
  if (prefs == nullptr) {
    Warned& warned = engine.Context<Warned>();
    if (!warned.done) {
      engine.GetLog().Warning("No preferences store: progress is not kept in this run");
      warned.done = true;
    }
  }
  return prefs;
}

}  // namespace

std::string ObjectIdOf(const platform::SceneObject& object) {
  // The position is read at the time of the call, so an object that has moved gets a different id
  // and no longer matches what was saved under the old one. Two objects with the same name whose
  // coordinates print alike share an id.
  const platform::Vector3 p = object.Position();
  return object.Name() + "_(" + platform::FormatFixed(p.x, 2) + ", " +
         platform::FormatFixed(p.y, 2) + ", " + platform::FormatFixed(p.z, 2) + ")";
}

std::string ToolUnlockKey(int tool) {
  return "tool_" + std::to_string(tool);
}

std::string JobCompletedKey(int missionIndex, const std::string& modeName) {
  // Index 3 with mode "Office" gives "job_Completed_3_Office"; a reader must pass the same mode
  // text as the writer to find the mark.
  return "job_Completed_" + std::to_string(missionIndex) + "_" + modeName;
}

std::string CutsceneKey(int missionIndex, const std::string& modeName) {
  return "Mission_Cutscene_" + std::to_string(missionIndex) + "_" + modeName;
}

bool IsFailedRestart(platform::Engine& engine) {
  // A missing key or store reads as 0, so this is false by default.
  return PrefInt(engine, ProgressKeys::kFailed, 0) == 1;
}

int PrefInt(platform::Engine& engine, const std::string& key, int fallback) {
  platform::Prefs* prefs = Store(engine);
  return prefs != nullptr ? prefs->GetInt(key, fallback) : fallback;
}

float PrefFloat(platform::Engine& engine, const std::string& key, float fallback) {
  platform::Prefs* prefs = Store(engine);
  return prefs != nullptr ? prefs->GetFloat(key, fallback) : fallback;
}

std::string PrefString(platform::Engine& engine, const std::string& key,
                       const std::string& fallback) {
  platform::Prefs* prefs = Store(engine);
  return prefs != nullptr ? prefs->GetString(key, fallback) : fallback;
}

bool PrefHas(platform::Engine& engine, const std::string& key) {
  platform::Prefs* prefs = Store(engine);
  return prefs != nullptr && prefs->HasKey(key);
}

void SavePrefInt(platform::Engine& engine, const std::string& key, int value) {
  if (platform::Prefs* prefs = Store(engine)) {
    prefs->SetInt(key, value);
    prefs->Save();
  }
}

void SavePrefFloat(platform::Engine& engine, const std::string& key, float value) {
  if (platform::Prefs* prefs = Store(engine)) {
    prefs->SetFloat(key, value);
    prefs->Save();
  }
}

void SavePrefString(platform::Engine& engine, const std::string& key, const std::string& value) {
  if (platform::Prefs* prefs = Store(engine)) {
    prefs->SetString(key, value);
    prefs->Save();
  }
}

void DeletePref(platform::Engine& engine, const std::string& key) {
  if (platform::Prefs* prefs = Store(engine)) {
    prefs->DeleteKey(key);
    prefs->Save();
  }
}
