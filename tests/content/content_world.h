// ShippedWorld: a fresh engine with the shipped content's build loaded, for the tests that read
// the shipped scenes; a few helpers to walk what a scene holds; and what the gameplay scene's
// jobs hold, read from their missions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "common/test_world.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/trash_object_script.h"
#include "game/missions/job_selection.h"
#include "game/missions/mission_script.h"
#include "game/register.h"
#include "game/scene/game_manager.h"
#include "platform/content/engine_components.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/scene_object.h"

namespace contenttest {

// The data folder comes first: the scenes' data manager saves into it.
struct OwnDataFolder {
  crewtest::TempFolder dataFolder;
};

class ShippedWorld : private OwnDataFolder, public crewtest::TestWorld {
 protected:
  ShippedWorld()
      : TestWorld(dataFolder.Path()),
        loader(engine, registry, std::string(CREW_SOURCE_DIR) + "/content") {
    platform::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
  }

  // Loads the build and builds the named scene at once, without running a frame, so that the
  // objects are as the content wrote them.
  void Load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(loader.LoadBuild(error)) << error;
    ASSERT_TRUE(engine.Scenes().LoadNow(scene)) << scene;
  }

  platform::SceneObject& At(const std::string& path) {
    platform::SceneObject* o = engine.FindByPath(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return o ? *o : engine.CreateObject("missing " + path);
  }

  // Every component of type T in the scene, active or not.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    engine.ForEachObject([&](platform::SceneObject& o) {
      for (T* c : o.GetComponents<T>()) out.push_back(c);
    });
    return out;
  }

  platform::ComponentRegistry registry;
  platform::ContentLoader loader;
};

// What a job holds, sorted by kind, as its mission's ObjectToClean lists it; trashAmount sums
// each trash item's amount, which is what collecting it adds to the trash task.
struct Holding {
  std::vector<BloodStainScript*> stains;
  std::vector<DeadBodyScript*> bodies;
  std::vector<TrashObjectScript*> trash;
  int trashAmount = 0;
  int unknown = 0;
};

inline Holding HoldingOf(const MissionScript& m) {
  Holding h;
  for (const auto& ref : m.ObjectToClean) {
    platform::SceneObject* o = ref.Get();
    if (!o) {
      ++h.unknown;
    } else if (auto* s = o->GetComponent<BloodStainScript>()) {
      h.stains.push_back(s);
    } else if (auto* b = o->GetComponent<DeadBodyScript>()) {
      h.bodies.push_back(b);
    } else if (auto* t = o->GetComponent<TrashObjectScript>()) {
      h.trash.push_back(t);
      h.trashAmount += t->amount;
    } else {
      ++h.unknown;
    }
  }
  return h;
}

// The total of the mission's task of the type; -1 when it has none.
inline int TotalOf(const MissionScript& m, TaskType type) {
  int total = -1;
  for (const TaskValues& t : m.Tasks) {
    if (t.Type == type) total = t.totalValue;
  }
  return total;
}

// One list of the job board with the missions the scene controller plays for it.
struct JobList {
  const char* mode;
  const std::vector<JobValues>* jobs;
  const std::vector<platform::Ref<MissionScript>>* missions;
};

inline std::vector<JobList> JobListsOf(const JobSelection& board, const GameManager& gm) {
  return {{"House", &board.HouseJobs, &gm.Missions},
          {"Office", &board.OfficeJobs, &gm.OfcMissions}};
}

}  // namespace contenttest
