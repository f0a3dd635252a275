// ConsentScript: the first scene's consent dialog, shown until the player accepts once.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// Asks once for agreement to the privacy policy and the terms, then moves on to the splash scene.
class ConsentScript : public platform::Component {
 public:
  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;
  std::string SplashScreen = "SplashScreen";
  platform::Ref<platform::SceneObject> dialog;

  void Start() override;
  // The dialog's buttons.
  void Yes();
  void Exit();
  void openPrivacyPolicy();
  void openTermPolicy();
  void LoadNextScene();

  static void Describe(platform::ClassBuilder<ConsentScript>& b);
};
