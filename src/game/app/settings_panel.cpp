/*
 * Fills two toggles and a slider from the stored choices, then passes each later change on to the
 * sound manager or the game manager. Listeners are connected after the controls have their
 * starting values, so the handlers run for later changes. The toggles mean "on" while the sound
 * manager keeps "muted", so the value is inverted in both directions. The sound manager stores the
 * mute choices itself; the sensitivity is stored here.
 */
#include "game/app/settings_panel.h"

#include "game/app/sound_manager.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace {
constexpr float kDefaultSensitivity = 17.0f;
}

void Settings::Start() {
  platform::Engine& engine = GetEngine();
  // The toggles show the manager's choices before any listener is attached, so this stores
  // nothing.
  if (const SoundManager* sound = SoundManager::Find(engine)) {
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(!sound->isMusicMuted);
    if (sfxToggle) sfxToggle->SetIsOnWithoutNotify(!sound->isSfxMuted);
  }
  if (musicToggle) musicToggle->onValueChanged.Connect(*this, &Settings::OnMusicToggleChanged);
  if (sfxToggle) sfxToggle->onValueChanged.Connect(*this, &Settings::OnSfxToggleChanged);

  const float sensitivity = PrefFloat(engine, ProgressKeys::kSensitivity, kDefaultSensitivity);
  if (rotationSlide) rotationSlide->SetValueWithoutNotify(sensitivity);
  // Setting the slider silently does not run OnRotationChanged, so the loaded value has to be
  // handed to the game manager here.
  if (GameManager* game = GameManager::Find(engine)) game->ChangeRotation(sensitivity);
  if (rotationSlide) rotationSlide->onValueChanged.Connect(*this, &Settings::OnRotationChanged);
}

void Settings::OnMusicToggleChanged(bool isOn) {
  // On (true) becomes 0, not muted; off becomes 1, the value the sound manager reads as muted.
  if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->ToggleMusicMute(isOn ? 0 : 1);
}

void Settings::OnSfxToggleChanged(bool isOn) {
  if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->ToggleSfxMute(isOn ? 0 : 1);
}

void Settings::OnRotationChanged(float value) {
  platform::Engine& engine = GetEngine();
  // Written back without a notification, so the slider follows a value that came from elsewhere
  // and this handler is not entered again.
  if (rotationSlide) rotationSlide->SetValueWithoutNotify(value);
  SavePrefFloat(engine, ProgressKeys::kSensitivity, value);
  if (GameManager* game = GameManager::Find(engine)) game->ChangeRotation(value);
}

void Settings::Describe(platform::ClassBuilder<Settings>& b) {
  b.Field("musicToggle", &Settings::musicToggle)
      .Field("sfxToggle", &Settings::sfxToggle)
      .Field("rotationSlide", &Settings::rotationSlide)
      .Method("OnMusicToggleChanged", &Settings::OnMusicToggleChanged)
      .Method("OnSfxToggleChanged", &Settings::OnSfxToggleChanged)
      .Method("OnRotationChanged", &Settings::OnRotationChanged);
}
