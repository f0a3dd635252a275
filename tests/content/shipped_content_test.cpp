// The content the game ships: every scene and template checks out, and every scene loads and
// runs a few frames without an error in the log.
#include <gtest/gtest.h>

#include "common/temp_folder.h"
#include "common/test_world.h"
#include "game/register.h"
#include "platform/content/engine_components.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"

namespace {

// The data folder comes first: the scenes' data manager saves into it.
struct OwnDataFolder {
  crewtest::TempFolder dataFolder;
};

class ShippedContentTest : private OwnDataFolder, public crewtest::TestWorld {
 protected:
  ShippedContentTest()
      : TestWorld(dataFolder.Path()),
        loader(engine, registry, std::string(CREW_SOURCE_DIR) + "/content") {
    platform::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
  }
  platform::ComponentRegistry registry;
  platform::ContentLoader loader;
};

TEST_F(ShippedContentTest, ValidatesWithoutFaultsOrWarnings) {
  std::vector<std::string> errors;
  platform::ValidationReport report;
  EXPECT_TRUE(loader.ValidateAll(errors, &report));
  for (const auto& e : errors) ADD_FAILURE() << e;
  for (const auto& w : report.warnings) ADD_FAILURE() << "warning: " << w;
}

TEST_F(ShippedContentTest, EverySceneLoadsAndRuns) {
  std::string error;
  ASSERT_TRUE(loader.LoadBuild(error)) << error;
  for (const auto& name : engine.Scenes().BuildList()) {
    ASSERT_TRUE(engine.Scenes().LoadNow(name)) << name;
    Frames(10);
    EXPECT_EQ(engine.Scenes().ActiveScene().name, name);
  }
  EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 0u);
  for (const auto& l : engine.GetLog().Lines()) {
    if (l.level == platform::LogLevel::Error) ADD_FAILURE() << l.text;
  }
}

TEST_F(ShippedContentTest, BuildIndexOneLeadsToTheGameplayScene) {
  // A restart after a failed mission loads build index 1. The run starts as the game does, on
  // the first scene, whose data manager loads the save file before the gameplay scene saves.
  std::string error;
  ASSERT_TRUE(loader.LoadBuild(error)) << error;
  ASSERT_TRUE(engine.Scenes().LoadNow("Consent"));
  Frames(1);
  ASSERT_TRUE(engine.Scenes().LoadNow("Gameplay_CrimeScene"));
  engine.Scenes().LoadSceneAsync(1);
  Frames(5);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "SplashScreen");
  Seconds(2.5f);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "Gameplay_CrimeScene");
  EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 0u);
  for (const auto& l : engine.GetLog().Lines()) {
    if (l.level == platform::LogLevel::Error) ADD_FAILURE() << l.text;
  }
}

}  // namespace
