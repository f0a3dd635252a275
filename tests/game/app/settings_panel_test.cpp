// The settings panel: its toggles show and change the sound manager's mute choices, its slider
// the stored look sensitivity.
#include "game/app/settings_panel.h"

#include <gtest/gtest.h>

#include "common/test_world.h"
#include "game/app/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace {

using platform::SceneObject;

// Builds the sound manager and the panel separately, so a test can store choices before either
// exists or leave the manager out. The pointers stay null until the matching Make method has run.
class SettingsTest : public crewtest::TestWorld {
 protected:
  // Set before anything is built, since the manager reads the stored mute choices when it is
  // created. Being in memory, they start empty for each test.
  SettingsTest() { engine.SetPrefs(platform::Prefs::OpenInMemory(engine.GetLog())); }

  void MakeSoundManager() {
    // The sources are attached inside the callback, so the manager has them when it wakes.
    engine.Construct("Sound", nullptr, [&](SceneObject& root) {
      sound = &root.AddComponent<SoundManager>();
      sound->musicSource = &Make("Music", &root).AddComponent<platform::AudioSource>();
      sound->sfxSource = &Make("Sfx", &root).AddComponent<platform::AudioSource>();
    });
  }
  // The panel with its controls; it starts on the next frame.
  void MakePanel() {
    SceneObject& panel = Make("SettingsPanel");
    musicToggle = &Make("Music", &panel).AddComponent<platform::Toggle>();
    sfxToggle = &Make("Sfx", &panel).AddComponent<platform::Toggle>();
    slider = &Make("Sensitivity", &panel).AddComponent<platform::Slider>();
    // The values the tests use (17, 30.5, 42 and 20) all lie within this range.
    slider->minValue = 1.0f;
    slider->maxValue = 50.0f;
    settings = &panel.AddComponent<Settings>();
    // Assigning the controls after AddComponent is early enough, because the panel first uses them
    // when it starts on the next frame.
    settings->musicToggle = musicToggle;
    settings->sfxToggle = sfxToggle;
    settings->rotationSlide = slider;
  }

  platform::Prefs& Prefs() { return *engine.GetPrefs(); }

  SoundManager* sound = nullptr;
  Settings* settings = nullptr;
  platform::Toggle* musicToggle = nullptr;
  platform::Toggle* sfxToggle = nullptr;
  platform::Slider* slider = nullptr;
};

TEST_F(SettingsTest, FirstOpeningShowsSoundOnAndTheDefaultSensitivity) {
  MakeSoundManager();
  MakePanel();
  Frames(1);
  EXPECT_TRUE(musicToggle->IsOn());
  EXPECT_TRUE(sfxToggle->IsOn());
  EXPECT_FLOAT_EQ(slider->Value(), 17.0f);
  // Setting the controls to the current choices must not come back as a change by the player,
  // which would write keys here.
  EXPECT_TRUE(Prefs().Keys().empty()) << "showing the choices stores nothing";
}

TEST_F(SettingsTest, ThePanelShowsTheChoicesMadeBefore) {
  // Stored before the manager and the panel are made, as both take up stored values when they
  // begin.
  Prefs().SetInt("MusicMuted", 1);
  Prefs().SetFloat("Sensitivity", 30.5f);
  MakeSoundManager();
  MakePanel();
  Frames(1);
  // The toggle shows sound on, the preference stores muted, so the two are opposite: a stored 1
  // means the toggle is off.
  EXPECT_FALSE(musicToggle->IsOn());
  EXPECT_TRUE(sfxToggle->IsOn());
  EXPECT_FLOAT_EQ(slider->Value(), 30.5f);
  EXPECT_FALSE(Prefs().HasKey("SfxMuted"));
}

TEST_F(SettingsTest, TogglesAndSliderStoreTheNewChoice) {
  MakeSoundManager();
  MakePanel();
  Frames(1);
  musicToggle->SetIsOn(false);
  EXPECT_TRUE(sound->isMusicMuted);
  // The fallback of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(Prefs().GetInt("MusicMuted", -1), 1);
  sfxToggle->SetIsOn(false);
  EXPECT_TRUE(sound->isSfxMuted);
  EXPECT_EQ(Prefs().GetInt("SfxMuted", -1), 1);
  musicToggle->SetIsOn(true);
  EXPECT_FALSE(sound->isMusicMuted);
  EXPECT_EQ(Prefs().GetInt("MusicMuted", -1), 0);

  slider->SetValue(42.0f);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("Sensitivity", 0.0f), 42.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 42.0f);
}

// A toggle bound to the panel by the scene as well: each change arrives twice and still leaves
// the manager with the toggle's state.
TEST_F(SettingsTest, AChangeThatArrivesTwiceKeepsTheToggleState) {
  MakeSoundManager();
  MakePanel();
  // A second route to the same handler, next to the panel's own. A handler that flipped the flag
  // would mute on the first arrival and unmute on the second; taking the value passed in ends
  // muted both times.
  musicToggle->onValueChanged.ConnectContentBinding(
      *settings, [this](bool isOn) { settings->OnMusicToggleChanged(isOn); });
  Frames(1);
  musicToggle->SetIsOn(false);
  EXPECT_TRUE(sound->isMusicMuted);
  EXPECT_EQ(Prefs().GetInt("MusicMuted", -1), 1);
}

TEST_F(SettingsTest, WithoutASoundManagerTheTogglesChangeNothing) {
  MakePanel();
  Frames(1);
  musicToggle->SetIsOn(false);
  sfxToggle->SetIsOn(false);
  // The mute choices are stored through the manager, so without one the toggles leave no key
  // behind.
  EXPECT_FALSE(Prefs().HasKey("MusicMuted"));
  slider->SetValue(20.0f);  // the sensitivity is the panel's own
  EXPECT_FLOAT_EQ(Prefs().GetFloat("Sensitivity", 0.0f), 20.0f);
}

}  // namespace
