// Start-up: the consent dialog (shown until accepted once) and the splash bar.
#include <gtest/gtest.h>

#include "common/test_world.h"
#include "game/app/consent_script.h"
#include "game/app/splash.h"
#include "platform/app/application.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"

namespace {

using platform::SceneObject;

// Runs the consent dialog and the splash bar as real scenes of a test engine whose preferences
// live in memory. The constructor registers a builder for each of the three scenes; loading one
// runs its builder, which puts pointers to the fresh components into the fixture. A test then
// ticks frames, calls the handlers by hand and reads the active scene, the preferences and the
// application state. A pointer is null until the scene that fills it is first loaded, and a second
// load replaces it.
class StartupTest : public crewtest::TestWorld {
 protected:
  StartupTest() {
    engine.SetPrefs(platform::Prefs::OpenInMemory(engine.GetLog()));
    engine.Scenes().SetBuildList({"Consent", "SplashScreen", "Gameplay_CrimeScene"});
    engine.Scenes().RegisterBuilder("Consent", [this](platform::Engine& e) {
      SceneObject& dialog = e.CreateObject("Dialog");
      // The dialog starts switched off, so finding it active later shows that the script opened
      // it.
      dialog.SetActive(false);
      consent = &e.CreateObject("Consent").AddComponent<ConsentScript>();
      consent->dialog = &dialog;
      consent->PrivacyPolicyLink = "https://example.test/privacy";
      consent->TermConditionsLink = "https://example.test/terms";
    });
    engine.Scenes().RegisterBuilder("SplashScreen", [this](platform::Engine& e) {
      SceneObject& bar = e.CreateObject("Bar");
      fill = &bar.AddComponent<platform::Image>();
      // 0.3 is neither empty nor full, so a bar the splash has reset to 0 can be told from one it
      // left alone.
      fill->SetFillAmount(0.3f);
      splash = &e.CreateObject("Splash").AddComponent<Splash>();
      splash->NextSceneName = "Gameplay_CrimeScene";
      splash->fillImg = fill;
      // The wait time is read when the scene is built, not when the fixture is made, so a test can
      // change it before LoadNow.
      splash->WaitTime = waitTime;
    });
    engine.Scenes().RegisterBuilder("Gameplay_CrimeScene",
                                    [](platform::Engine& e) { e.CreateObject("Floor"); });
  }

  const std::string& Scene() { return engine.Scenes().ActiveScene().name; }

  ConsentScript* consent = nullptr;
  Splash* splash = nullptr;
  platform::Image* fill = nullptr;
  float waitTime = 2.0f;
};

TEST_F(StartupTest, ConsentIsAskedUntilAcceptedOnce) {
  ASSERT_TRUE(engine.Scenes().LoadNow("Consent"));
  Frames(3);
  EXPECT_TRUE(consent->dialog->ActiveSelf());
  EXPECT_EQ(Scene(), "Consent");

  // The links open their pages and leave the dialog up without storing anything.
  consent->openPrivacyPolicy();
  consent->openTermPolicy();
  Frames(2);
  EXPECT_EQ(engine.App().OpenedUrls(), (std::vector<std::string>{"https://example.test/privacy",
                                                                 "https://example.test/terms"}));
  EXPECT_TRUE(consent->dialog->ActiveSelf());
  // HasKey is stricter than reading a 0: opening the links must not create the key.
  EXPECT_FALSE(engine.GetPrefs()->HasKey("IsFirsttime"));

  consent->Yes();
  EXPECT_EQ(engine.GetPrefs()->GetInt("IsFirsttime"), 1);
  Frames(1);
  EXPECT_EQ(Scene(), "SplashScreen");

  // A later launch passes straight through.
  ASSERT_TRUE(engine.Scenes().LoadNow("Consent"));
  // The stored 1 keeps the dialog hidden in the first frame, and the scene change is seen a frame
  // later.
  Frames(1);
  EXPECT_FALSE(consent->dialog->ActiveSelf());
  Frames(1);
  EXPECT_EQ(Scene(), "SplashScreen");
}

TEST_F(StartupTest, ExitQuitsWithoutStoringConsent) {
  ASSERT_TRUE(engine.Scenes().LoadNow("Consent"));
  Frames(1);
  consent->Exit();
  EXPECT_TRUE(engine.App().QuitRequested());
  // The default of 0 lets an absent key pass as well as a stored 0; both mean consent was not
  // given.
  EXPECT_EQ(engine.GetPrefs()->GetInt("IsFirsttime", 0), 0);
}

TEST_F(StartupTest, SplashFillsTheBarForItsWaitTimeThenMovesOn) {
  engine.GetTime().timeScale = 0.0f;  // left frozen by an earlier scene
  ASSERT_TRUE(engine.Scenes().LoadNow("SplashScreen"));
  Frames(1);
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  EXPECT_EQ(engine.App().targetFrameRate, 120);
  EXPECT_EQ(engine.App().sleepTimeout, platform::SleepTimeout::NeverSleep);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
  // 60 frames are 1 s of the 2 s wait, hence a half-full bar.
  Frames(60);
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.02f) << "about 1/120 per frame at 60 fps";
  Frames(56);  // 117 frames: just under 2 s
  EXPECT_EQ(Scene(), "SplashScreen");
  Frames(8);  // a few frames past 2 s (float steps and the load taking a frame)
  EXPECT_EQ(Scene(), "Gameplay_CrimeScene");
}

TEST_F(StartupTest, SplashWithNoWaitTimeMovesOnAtOnceAndLeavesTheBar) {
  waitTime = 0.0f;
  ASSERT_TRUE(engine.Scenes().LoadNow("SplashScreen"));
  Frames(1);
  // With no time to fill it, the bar keeps the builder's 0.3 and is not reset to 0 as in the timed
  // case.
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.3f);
  Frames(1);
  EXPECT_EQ(Scene(), "Gameplay_CrimeScene");
}

}  // namespace
