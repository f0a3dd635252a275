// ShippedWorld: a fresh engine with the shipped content's build loaded, for the tests that read
// the shipped scenes; and a few helpers to walk what a scene holds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "common/test_world.h"
#include "game/register.h"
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

}  // namespace contenttest
