// The consent dialog: shown until accepted once, its links, and exit.
#include "game/app/consent_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_world.h"
#include "platform/app/application.h"
#include "platform/prefs/prefs.h"

namespace {

using platform::SceneObject;

// Registers a consent scene and a bare splash scene to move on to. The builder runs again on each
// load of "Consent" and points the consent field at the new component, so the field is null before
// the first load and must not be used once that scene has been left.
class ConsentScriptTest : public crewtest::TestWorld {
 protected:
  ConsentScriptTest() {
    engine.SetPrefs(platform::Prefs::OpenInMemory(engine.GetLog()));
    engine.Scenes().SetBuildList({"Consent", "SplashScreen"});
    engine.Scenes().RegisterBuilder("Consent", [this](platform::Engine& e) {
      SceneObject& dialog = e.CreateObject("Dialog");
      // Starts hidden, so a visible dialog later shows that the script itself opened it.
      dialog.SetActive(false);
      consent = &e.CreateObject("Consent").AddComponent<ConsentScript>();
      consent->dialog = &dialog;
      consent->PrivacyPolicyLink = "https://example.test/privacy";
      consent->TermConditionsLink = "https://example.test/terms";
    });
    engine.Scenes().RegisterBuilder("SplashScreen",
                                    [](platform::Engine& e) { e.CreateObject("Bar"); });
  }

  const std::string& Scene() { return engine.Scenes().ActiveScene().name; }

  ConsentScript* consent = nullptr;
};

TEST_F(ConsentScriptTest, ConsentIsAskedUntilAcceptedOnce) {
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
  // HasKey rather than GetInt, so that even a stored 0 would fail here.
  EXPECT_FALSE(engine.GetPrefs()->HasKey("IsFirsttime"));

  consent->Yes();
  // Checked before any frame runs: Yes stores the choice at once, while the scene change shows a
  // frame later.
  EXPECT_EQ(engine.GetPrefs()->GetInt("IsFirsttime"), 1);
  Frames(1);
  EXPECT_EQ(Scene(), "SplashScreen");

  // A later launch passes straight through.
  ASSERT_TRUE(engine.Scenes().LoadNow("Consent"));
  Frames(1);
  // The second load has set the consent field again, so this is the new dialog, which stayed
  // hidden from the start.
  EXPECT_FALSE(consent->dialog->ActiveSelf());
  Frames(1);
  EXPECT_EQ(Scene(), "SplashScreen");
}

TEST_F(ConsentScriptTest, ExitQuitsWithoutStoringConsent) {
  ASSERT_TRUE(engine.Scenes().LoadNow("Consent"));
  Frames(1);
  consent->Exit();
  // Quitting is read as a request on the application; the test carries on and can still look at
  // the preferences.
  EXPECT_TRUE(engine.App().QuitRequested());
  EXPECT_EQ(engine.GetPrefs()->GetInt("IsFirsttime", 0), 0);
}

}  // namespace
