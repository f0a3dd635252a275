// The sound manager: music at random from its tracks, one-shot effects, the single looping
// effect, and the player's mute choices with their stored values.
#include "game/app/sound_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/test_world.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/prefs/prefs.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::SceneObject;

class SoundManagerTest : public crewtest::TestWorld {
 protected:
  SoundManagerTest() { engine.SetPrefs(platform::Prefs::OpenInMemory(engine.GetLog())); }

  const AudioClip& Clip(const std::string& name, float length) {
    return engine.Audio().AddClip({name, name + ".ogg", length});
  }

  // A sound manager with its three sources (children named Music, Sfx and Loop) and three music
  // tracks, built whole before it wakes, as a scene builds it.
  SoundManager& MakeSoundManager(const std::string& name = "Sound") {
    SoundManager* made = nullptr;
    engine.Construct(name, nullptr, [&](SceneObject& root) {
      auto source = [&](const char* child) {
        AudioSource& s = engine.CreateObject(child, &root).AddComponent<AudioSource>();
        s.playOnAwake = false;
        return &s;
      };
      made = &root.AddComponent<SoundManager>();
      made->musicSource = source("Music");
      made->sfxSource = source("Sfx");
      made->sfxSourceLoop = source("Loop");
      made->Bgs = {&Clip("track0", 120), &Clip("track1", 120), &Clip("track2", 120)};
      made->click = &Clip("click", 0.2f);
      made->mopping = &Clip("mopping", 1.0f);
      made->sponging = &Clip("sponging", 1.0f);
    });
    return *made;
  }

  platform::Prefs& Prefs() { return *engine.GetPrefs(); }
  // What is playing now, oldest first: "source:clip", with "(muted)" and "(loop)" marks.
  std::string Playing() {
    std::string out;
    for (const platform::Voice& v : engine.Audio().Voices()) {
      if (!out.empty()) out += ' ';
      out += v.sourceName + ":" + (v.clip ? v.clip->name : "-");
      if (v.muted) out += "(muted)";
      if (v.loop) out += "(loop)";
    }
    return out;
  }
};

TEST_F(SoundManagerTest, FirstRunPlaysATrackWithNothingMuted) {
  SoundManager& sound = MakeSoundManager();
  EXPECT_FALSE(sound.isMusicMuted);
  EXPECT_FALSE(sound.isSfxMuted);
  EXPECT_EQ(SoundManager::Find(engine), &sound);
  EXPECT_TRUE(sound.Object().IsPersistent());
  ASSERT_TRUE(sound.musicSource->IsPlaying());
  EXPECT_FALSE(sound.musicSource->IsMuted());
  EXPECT_FALSE(sound.sfxSource->IsMuted());
  EXPECT_FALSE(Prefs().HasKey(SoundManager::MusicMutePref));  // nothing is stored by starting

  // Each track can be picked, and only those.
  std::set<std::string> picked;
  for (int i = 0; i < 60; ++i) {
    sound.PlayBg();
    ASSERT_NE(sound.musicSource->clip, nullptr);
    picked.insert(sound.musicSource->clip->name);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"track0", "track1", "track2"}));

  sound.Bgs.clear();
  sound.PlayBg();  // no tracks: the music goes on as it was
  EXPECT_TRUE(sound.musicSource->IsPlaying());
}

TEST_F(SoundManagerTest, StoredChoicesAreAppliedAtCreation) {
  Prefs().SetInt("MusicMuted", 1);
  Prefs().SetInt("SfxMuted", 1);
  SoundManager& sound = MakeSoundManager();
  EXPECT_TRUE(sound.isMusicMuted);
  EXPECT_TRUE(sound.isSfxMuted);
  EXPECT_FALSE(sound.musicSource->IsPlaying());  // muted music starts nothing
  EXPECT_TRUE(sound.musicSource->IsMuted());
  EXPECT_TRUE(sound.sfxSource->IsMuted());
  EXPECT_TRUE(sound.sfxSourceLoop->IsMuted());
  sound.PlaySfx(sound.click);
  sound.PlaySfxLoop(sound.mopping);
  EXPECT_EQ(Playing(), "");
}

TEST_F(SoundManagerTest, ALaterSoundManagerDestroysItselfAndLeavesTheMusicAlone) {
  SoundManager& first = MakeSoundManager();
  const std::size_t starts = engine.Audio().Recorder()->Count(platform::AudioEventKind::Play);
  const platform::Ref<SoundManager> second(&MakeSoundManager("Sound (copy)"));
  Frames(1);
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_EQ(SoundManager::Find(engine), &first);
  EXPECT_EQ(engine.Audio().Recorder()->Count(platform::AudioEventKind::Play), starts);
  EXPECT_TRUE(first.musicSource->IsPlaying());
}

TEST_F(SoundManagerTest, OneShotsOverlapAndAMissingClipIsReported) {
  SoundManager& sound = MakeSoundManager();
  sound.musicSource->Stop();
  sound.PlaySfx(sound.click);
  sound.PlaySfx(sound.click);
  EXPECT_EQ(Playing(), "Sfx:click Sfx:click");

  sound.PlaySfx(nullptr);
  EXPECT_TRUE(engine.GetLog().Contains("SFX Clip is null!", platform::LogLevel::Error));
  EXPECT_EQ(engine.Audio().VoiceCount(), 2u);
}

TEST_F(SoundManagerTest, OnlyOneLoopPlaysAtATime) {
  SoundManager& sound = MakeSoundManager();
  sound.musicSource->Stop();
  sound.PlaySfxLoop(sound.mopping);
  sound.PlaySfxLoop(sound.sponging);  // ignored while the mop's loop plays
  Seconds(3.0f);                      // longer than the clip: it loops
  EXPECT_EQ(Playing(), "Loop:mopping(loop)");

  sound.StopSfxLoop();
  EXPECT_EQ(Playing(), "");
  EXPECT_EQ(sound.sfxSourceLoop->clip, nullptr);
  EXPECT_FALSE(sound.sfxSourceLoop->loop);
  sound.StopSfxLoop();  // nothing playing: nothing to do

  sound.PlaySfxLoop(sound.sponging);
  EXPECT_EQ(Playing(), "Loop:sponging(loop)");
}

TEST_F(SoundManagerTest, SwitchingEffectsOffSilencesARunningLoop) {
  SoundManager& sound = MakeSoundManager();
  sound.musicSource->Stop();
  sound.PlaySfxLoop(sound.mopping);
  sound.ToggleSfxMute(1);
  EXPECT_EQ(Playing(), "Loop:mopping(muted)(loop)") << "it goes on until stopped, unheard";
  sound.PlaySfx(sound.click);
  EXPECT_EQ(engine.Audio().VoiceCount(), 1u);

  sound.ToggleSfxMute(0);
  EXPECT_EQ(Playing(), "Loop:mopping(loop)");
}

// The mute choices take the stored value, so a choice that reaches the manager twice (a toggle
// bound in the scene as well as in code, say) leaves flag and store agreeing.
TEST_F(SoundManagerTest, MuteChoicesFollowTheValueAndAreStored) {
  SoundManager& sound = MakeSoundManager();
  for (int repeat = 0; repeat < 2; ++repeat) {
    sound.ToggleMusicMute(1);
    sound.ToggleSfxMute(1);
    EXPECT_TRUE(sound.isMusicMuted);
    EXPECT_TRUE(sound.isSfxMuted);
    EXPECT_TRUE(sound.musicSource->IsMuted());
    EXPECT_TRUE(sound.sfxSource->IsMuted());
    EXPECT_EQ(Prefs().GetInt("MusicMuted", -1), 1);
    EXPECT_EQ(Prefs().GetInt("SfxMuted", -1), 1);
  }
  for (int repeat = 0; repeat < 2; ++repeat) {
    sound.ToggleMusicMute(0);
    sound.ToggleSfxMute(0);
    EXPECT_FALSE(sound.isMusicMuted);
    EXPECT_FALSE(sound.isSfxMuted);
    EXPECT_FALSE(sound.musicSource->IsMuted());
    EXPECT_EQ(Prefs().GetInt("MusicMuted", -1), 0);
    EXPECT_EQ(Prefs().GetInt("SfxMuted", -1), 0);
  }
}

TEST_F(SoundManagerTest, MusicSwitchedBackOnPlaysATrackUnlessOneIsPlaying) {
  Prefs().SetInt("MusicMuted", 1);
  SoundManager& sound = MakeSoundManager();
  ASSERT_FALSE(sound.musicSource->IsPlaying());
  sound.ToggleMusicMute(0);
  EXPECT_TRUE(sound.musicSource->IsPlaying());
  EXPECT_FALSE(sound.musicSource->IsMuted());

  // Muted and unmuted again while the track plays: the same track carries on.
  const std::size_t starts = engine.Audio().Recorder()->Count(platform::AudioEventKind::Play);
  sound.ToggleMusicMute(1);
  sound.ToggleMusicMute(0);
  EXPECT_EQ(engine.Audio().Recorder()->Count(platform::AudioEventKind::Play), starts);
}

TEST_F(SoundManagerTest, ACutsceneGivesTheMusicBackAsThePlayerLeftIt) {
  SoundManager& sound = MakeSoundManager();
  sound.MuteBg();
  EXPECT_TRUE(sound.musicSource->IsMuted());
  sound.UnmuteBg();
  EXPECT_FALSE(sound.musicSource->IsMuted());

  sound.ToggleMusicMute(1);  // the player switched music off while a track played
  sound.MuteBg();
  sound.UnmuteBg();
  EXPECT_TRUE(sound.musicSource->IsMuted());
  EXPECT_TRUE(sound.musicSource->IsPlaying());
}

}  // namespace
