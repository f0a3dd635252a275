// The scene singleton and persistent singleton rules.
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include "common/test_world.h"

namespace {

// A controller of one scene.
class SceneProbe : public Singleton<SceneProbe> {};

// A controller for the whole run; counts how often its own set-up ran.
class PersistentProbe : public SingletonDoNotDestroy<PersistentProbe> {
 public:
  void Awake() override {
    if (!RegisterSingleton()) return;
    ++setUps;
  }
  int setUps = 0;
};

class SingletonTest : public crewtest::TestWorld {
 protected:
  SingletonTest() {
    engine.Scenes().RegisterBuilder("Boot", [](platform::Engine& e) {
      e.CreateObject("Managers").AddComponent<PersistentProbe>();
    });
    engine.Scenes().RegisterBuilder("Level", [](platform::Engine& e) {
      e.CreateObject("Controller").AddComponent<SceneProbe>();
    });
    engine.Scenes().RegisterBuilder("Empty", [](platform::Engine&) {});
  }
  // Loads a scene the way the game does (immediate load, applied next frame).
  void Load(const std::string& name) {
    ASSERT_TRUE(engine.Scenes().LoadScene(name));
    Frames(1);
  }
};

TEST_F(SingletonTest, SceneSingletonIsRebuiltWithEveryLoadOfItsScene) {
  Load("Level");
  SceneProbe* first = SceneProbe::Instance(engine);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Object().Name(), "Controller");
  EXPECT_EQ(SceneProbe::Instance(engine), first);
  const auto firstId = first->Object().Id();

  Load("Level");
  EXPECT_EQ(SceneProbe::Find(engine), nullptr);  // the old scene's component is gone
  SceneProbe* second = SceneProbe::Instance(engine);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->Object().Id(), firstId);  // (the address may well be reused)
  EXPECT_FALSE(second->Object().IsPersistent());
}

TEST_F(SingletonTest, SceneSingletonIsCreatedWhenNoSceneHasOne) {
  Load("Empty");
  SceneProbe* made = SceneProbe::Instance(engine);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Object().Name(), "SceneProbe");
  EXPECT_EQ(SceneProbe::Instance(engine), made);
  EXPECT_EQ(engine.FindObjectsOfType<SceneProbe>().size(), 1u);
}

TEST_F(SingletonTest, LaterPersistentCopyDestroysItselfAndTheFirstLivesOn) {
  Load("Boot");
  PersistentProbe* first = PersistentProbe::Find(engine);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Object().IsPersistent());
  const auto firstId = first->Object().Id();

  Load("Boot");  // the scene brings its own copy again
  Frames(1);
  ASSERT_EQ(engine.FindObjectsOfType<PersistentProbe>().size(), 1u);
  EXPECT_EQ(engine.FindObjectOfType<PersistentProbe>()->Object().Id(), firstId);
  EXPECT_EQ(PersistentProbe::Find(engine), first);
  EXPECT_EQ(first->setUps, 1);

  Load("Level");
  EXPECT_EQ(PersistentProbe::Instance(engine), first);
}

TEST_F(SingletonTest, PersistentSingletonMadeByTheGetterRegistersOnce) {
  Load("Empty");
  PersistentProbe* made = PersistentProbe::Instance(engine);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Object().Name(), "PersistentProbe");
  EXPECT_TRUE(made->Object().IsPersistent());
  EXPECT_EQ(made->setUps, 1);
  Load("Boot");
  Frames(1);
  EXPECT_EQ(engine.FindObjectsOfType<PersistentProbe>().size(), 1u);
  EXPECT_EQ(PersistentProbe::Instance(engine), made);
}

}  // namespace
