// The splash scene: the run's settings, the progress bar and the move to the next scene.
#include "game/app/splash.h"

#include <gtest/gtest.h>

#include <string>

#include "common/test_world.h"
#include "platform/app/application.h"
#include "platform/ui/image.h"

namespace {

using platform::SceneObject;

class SplashTest : public crewtest::TestWorld {
 protected:
  SplashTest() {
    engine.Scenes().SetBuildList({"SplashScreen", "Gameplay_CrimeScene"});
    engine.Scenes().RegisterBuilder("SplashScreen", [this](platform::Engine& e) {
      SceneObject& bar = e.CreateObject("Bar");
      fill = &bar.AddComponent<platform::Image>();
      fill->SetFillAmount(0.3f);
      splash = &e.CreateObject("Splash").AddComponent<Splash>();
      splash->NextSceneName = "Gameplay_CrimeScene";
      splash->fillImg = fill;
      splash->WaitTime = waitTime;
    });
    engine.Scenes().RegisterBuilder("Gameplay_CrimeScene",
                                    [](platform::Engine& e) { e.CreateObject("Floor"); });
  }

  const std::string& Scene() { return engine.Scenes().ActiveScene().name; }

  Splash* splash = nullptr;
  platform::Image* fill = nullptr;
  float waitTime = 2.0f;
};

TEST_F(SplashTest, SplashFillsTheBarForItsWaitTimeThenMovesOn) {
  engine.GetTime().timeScale = 0.0f;  // left frozen by an earlier scene
  ASSERT_TRUE(engine.Scenes().LoadNow("SplashScreen"));
  Frames(1);
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  EXPECT_EQ(engine.App().targetFrameRate, 120);
  EXPECT_EQ(engine.App().sleepTimeout, platform::SleepTimeout::NeverSleep);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
  Frames(60);
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.02f) << "about 1/120 per frame at 60 fps";
  Frames(56);  // 117 frames: just under 2 s
  EXPECT_EQ(Scene(), "SplashScreen");
  Frames(8);  // a few frames past 2 s (float steps and the load taking a frame)
  EXPECT_EQ(Scene(), "Gameplay_CrimeScene");
}

TEST_F(SplashTest, SplashWithNoWaitTimeMovesOnAtOnceAndLeavesTheBar) {
  waitTime = 0.0f;
  ASSERT_TRUE(engine.Scenes().LoadNow("SplashScreen"));
  Frames(1);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.3f);
  Frames(1);
  EXPECT_EQ(Scene(), "Gameplay_CrimeScene");
}

}  // namespace
