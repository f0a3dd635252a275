/*
 * Shows the consent dialog on the first run and goes straight to the scene named in SplashScreen
 * once consent is stored. Start reads the flag that Yes writes, so both must use the same key.
 */
#include "game/app/consent_script.h"

#include "platform/app/application.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"

namespace {
constexpr const char* kFirstTimeKey = "IsFirsttime";
}

void ConsentScript::Start() {
  platform::Prefs* prefs = GetEngine().GetPrefs();
  // A missing store or key reads as 0, which means not accepted, so the dialog is shown.
  const int accepted = prefs ? prefs->GetInt(kFirstTimeKey, 0) : 0;
  if (accepted != 0) {
    LoadNextScene();
    return;
  }
  if (dialog) dialog->SetActive(true);
}

void ConsentScript::Yes() {
  // Saved before the scene changes. Without a store the player still moves on, but the dialog
  // comes back at the next start.
  if (platform::Prefs* prefs = GetEngine().GetPrefs()) {
    prefs->SetInt(kFirstTimeKey, 1);
    prefs->Save();
  } else {
    GetLog().Error("Consent could not be stored: there is no preferences store");
  }
  if (dialog) dialog->SetActive(false);
  GetEngine().Scenes().LoadScene(SplashScreen);
}

void ConsentScript::Exit() {
  GetEngine().App().Quit();
}

void ConsentScript::openPrivacyPolicy() {
  GetEngine().App().OpenUrl(PrivacyPolicyLink);
}

void ConsentScript::openTermPolicy() {
  GetEngine().App().OpenUrl(TermConditionsLink);
}

void ConsentScript::LoadNextScene() {
  if (dialog) dialog->SetActive(false);
  GetEngine().Scenes().LoadScene(SplashScreen);
}

// The button handlers are bound by name here as well as the fields.
void ConsentScript::Describe(platform::ClassBuilder<ConsentScript>& b) {
  b.Field("PrivacyPolicyLink", &ConsentScript::PrivacyPolicyLink)
      .Field("TermConditionsLink", &ConsentScript::TermConditionsLink)
      .Field("SplashScreen", &ConsentScript::SplashScreen)
      .Field("dialog", &ConsentScript::dialog)
      .Method("Yes", &ConsentScript::Yes)
      .Method("Exit", &ConsentScript::Exit)
      .Method("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
      .Method("openTermPolicy", &ConsentScript::openTermPolicy)
      .Method("LoadNextScene", &ConsentScript::LoadNextScene);
}
