// Settings: the settings panel's component — music and effects toggles and the look sensitivity.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// The settings panel (the game's own Settings, not the engine's configuration values).
class Settings : public platform::Component {
 public:
  platform::Ref<platform::Toggle> musicToggle;
  platform::Ref<platform::Toggle> sfxToggle;
  platform::Ref<platform::Slider> rotationSlide;

  void Start() override;

  void OnMusicToggleChanged(bool isOn);
  void OnSfxToggleChanged(bool isOn);
  void OnRotationChanged(float value);

  static void Describe(platform::ClassBuilder<Settings>& b);
};
