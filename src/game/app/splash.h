// Splash: sets the run's global settings, fills a progress bar and moves on to the next scene.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

// The splash scene's controller.
class Splash : public platform::Component {
 public:
  std::string NextSceneName = "CarMenu";
  platform::Ref<platform::Image> fillImg;
  float WaitTime = 0.0f;

  void Start() override;
  // Fills the bar over WaitTime seconds of game time, then loads NextSceneName.
  platform::Routine StartGame();

  static void Describe(platform::ClassBuilder<Splash>& b);
};
