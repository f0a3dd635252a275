// Audio sources through the audio system: voices, one-shots, looping, mute, the global pause and
// what the recording mixer writes down.
#include <gtest/gtest.h>

#include <memory>

#include "common/test_world.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace {

using platform::AudioClip;
using platform::AudioEventKind;
using platform::AudioSource;
using platform::AudioSystem;
using platform::RecordingMixer;
using platform::SceneObject;

// Gives each test the engine's audio system with two clips, "splash" of 1 s and "theme" of 2 s.
// Tests move the audio clock themselves through Play and then compare voices and recorded events
// with those lengths.
class AudioTest : public crewtest::TestWorld {
 protected:
  AudioTest()
      : audio(engine.Audio()),
        splash(&audio.AddClip(AudioClip{"splash", "sounds/splash.wav", 1.0f})),
        music(&audio.AddClip(AudioClip{"theme", "sounds/theme.ogg", 2.0f})) {}

  // A source that does not play by itself.
  AudioSource& MakeSource(const std::string& name, const AudioClip* clip = nullptr) {
    AudioSource& s = Make(name).AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = clip;
    return s;
  }
  // Advances the audio clock in frames of 1/60 s (the engine's frame loop does this in a game).
  void Play(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.6 s becomes 36 frames even if the float product
    // falls just below 36.
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) audio.Advance(1.0f / 60);
  }
  // Usable only while a recording mixer is installed; Recorder returns null once another mixer
  // takes its place.
  RecordingMixer& Rec() { return *audio.Recorder(); }

  // Must stay declared before the clips: members are initialised in this order, and both clips are
  // added through it.
  AudioSystem& audio;
  const AudioClip* splash;
  const AudioClip* music;
};

TEST_F(AudioTest, ClipsAreFoundByNameAtAStableAddress) {
  EXPECT_EQ(audio.FindClip("splash"), splash);
  EXPECT_EQ(audio.FindClip("nope"), nullptr);
  // Adding a known name updates the clip in place, so pointers held by sources stay valid and see
  // the new length.
  const AudioClip& again = audio.AddClip(AudioClip{"splash", "sounds/splash2.wav", 3.0f});
  EXPECT_EQ(&again, splash);
  EXPECT_FLOAT_EQ(splash->length, 3.0f);
}

TEST_F(AudioTest, OneShotsOverlapAndAreRecorded) {
  AudioSource& sfx = MakeSource("Sfx");
  sfx.SetVolume(0.8f);
  sfx.PlayOneShot(splash);
  Play(0.5f);
  sfx.PlayOneShot(splash, 0.5f);
  sfx.PlayOneShot(music);
  EXPECT_EQ(audio.VoiceCount(), 3u) << "one-shots do not cut each other off";
  EXPECT_FALSE(sfx.IsPlaying()) << "IsPlaying is about the main voice";

  // The clock now stands at 1.1 s. The first splash ended at 1.0, the second runs to 1.5 and the
  // theme to 2.5, which gives the counts 2, 1 and 0 in the checks below.
  Play(0.6f);
  EXPECT_EQ(audio.VoiceCount(), 2u) << "the first splash has played out";
  Play(1.0f);
  EXPECT_EQ(audio.VoiceCount(), 1u);
  Play(1.0f);
  EXPECT_EQ(audio.VoiceCount(), 0u);

  EXPECT_EQ(Rec().Joined(),
            "OneShot:Sfx/splash OneShot:Sfx/splash OneShot:Sfx/theme "
            "End:Sfx/splash End:Sfx/splash End:Sfx/theme");
  const auto& e = Rec().Events();
  EXPECT_FLOAT_EQ(e[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(e[1].volume, 0.4f) << "source volume times the one-shot's scale";
  EXPECT_NEAR(e[1].time, 0.5, 1e-4);
  EXPECT_NEAR(e[3].time, 1.0, 1.0 / 60 + 1e-4) << "ends on the audio clock at the clip's length";
}

TEST_F(AudioTest, PlayRestartsTheMainVoice) {
  AudioSource& src = MakeSource("Radio", splash);
  src.Play();
  Play(0.6f);
  EXPECT_NEAR(src.PlaybackTime(), 0.6f, 1e-3f);
  // Playing again stops the old main voice before starting a new one, hence the Stop between the
  // two Play events.
  src.Play();
  EXPECT_TRUE(src.IsPlaying());
  EXPECT_NEAR(src.PlaybackTime(), 0.0f, 1e-6f);
  EXPECT_EQ(Rec().Joined(), "Play:Radio/splash Stop:Radio/splash Play:Radio/splash");
  Play(0.6f);
  EXPECT_TRUE(src.IsPlaying()) << "1.2 s after the first Play, 0.6 s into the restart";
  // This brings the restarted voice to 1.1 s, past the clip's 1 s.
  Play(0.5f);
  EXPECT_FALSE(src.IsPlaying());

  // Play with no clip just stops the main voice.
  src.Play();
  src.clip = nullptr;
  src.Play();
  EXPECT_FALSE(src.IsPlaying());
  EXPECT_EQ(audio.VoiceCount(), 0u);
}

TEST_F(AudioTest, NonLoopingSourceStopsAfterItsLength) {
  AudioSource& src = MakeSource("Door", music);
  src.Play();
  // 1.95 s is 117 frames, just short of the 2 s clip; the 0.1 s further down crosses its end.
  Play(1.95f);
  EXPECT_TRUE(src.IsPlaying());
  EXPECT_EQ(Rec().Count(AudioEventKind::End), 0u);
  Play(0.1f);
  EXPECT_FALSE(src.IsPlaying());
  EXPECT_FLOAT_EQ(src.PlaybackTime(), 0.0f);
  // Running out is recorded as End, while being cut off is recorded as Stop.
  EXPECT_EQ(Rec().Joined(), "Play:Door/theme End:Door/theme");
}

TEST_F(AudioTest, LoopingSourceKeepsPlayingUntilStopped) {
  AudioSource& src = MakeSource("Counter", splash);
  src.loop = true;
  src.Play();
  // Ten full rounds of the 1 s clip plus 0.25 s. Wrapping records no event, as the Joined check
  // below shows.
  Play(10.25f);
  EXPECT_TRUE(src.IsPlaying());
  EXPECT_NEAR(src.PlaybackTime(), 0.25f, 1e-2f) << "the position wraps at the clip's length";
  src.Stop();
  EXPECT_FALSE(src.IsPlaying());
  EXPECT_EQ(Rec().Joined(), "Loop:Counter/splash Stop:Counter/splash");

  // The loop flag is taken when Play starts the voice.
  src.loop = false;
  src.Play();
  // Setting the flag after Play doesn't turn the running voice into a loop, so it ends at 1 s.
  src.loop = true;
  Play(1.1f);
  EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioTest, StopEndsOneShotsToo) {
  AudioSource& src = MakeSource("Sink", music);
  src.Play();
  src.PlayOneShot(splash);
  AudioSource& other = MakeSource("Other");
  other.PlayOneShot(splash);
  src.Stop();
  EXPECT_EQ(audio.VoiceCount(), 1u) << "only the other source's one-shot is left";
  // One Stop for the main voice and one for its one-shot.
  EXPECT_EQ(Rec().Count(AudioEventKind::Stop), 2u);
}

TEST_F(AudioTest, MuteIsRecordedAndCarriedByNewVoices) {
  AudioSource& src = MakeSource("Music", music);
  src.loop = true;
  src.Play();
  src.SetMute(true);
  // Repeating the same state records nothing, so a single Mute appears.
  src.SetMute(true);
  src.PlayOneShot(splash);
  // Unmuting is recorded once per live voice. Two are playing by now, while Mute found just the
  // theme.
  src.SetMute(false);
  EXPECT_EQ(Rec().Joined(),
            "Loop:Music/theme Mute:Music/theme OneShot:Music/splash Unmute:Music/theme "
            "Unmute:Music/splash");
  EXPECT_TRUE(Rec().Events()[2].muted) << "a one-shot of a muted source starts muted";
  EXPECT_TRUE(src.IsPlaying()) << "muting does not stop anything";

  AudioSource& quiet = MakeSource("Quiet", splash);
  quiet.SetMute(true);
  quiet.Play();
  EXPECT_TRUE(Rec().Events().back().muted);
}

TEST_F(AudioTest, GlobalPauseFreezesPlayback) {
  AudioSource& src = MakeSource("Music", splash);
  src.Play();
  Play(0.5f);
  audio.SetPaused(true);
  EXPECT_TRUE(audio.IsPaused());
  // Advancing while paused moves the clock but not the voices.
  Play(10.0f);
  EXPECT_TRUE(src.IsPlaying());
  EXPECT_NEAR(src.PlaybackTime(), 0.5f, 1e-3f);
  src.PlayOneShot(splash);
  Play(3.0f);
  EXPECT_EQ(audio.VoiceCount(), 2u) << "a voice started while paused waits too";

  audio.SetPaused(false);
  Play(0.4f);
  EXPECT_TRUE(src.IsPlaying());
  // The splash has now had 0.5 + 0.4 + 0.2 = 1.1 s of unpaused time and is over. The one-shot has
  // had 0.6 s and still plays, so there is one End event.
  Play(0.2f);
  EXPECT_FALSE(src.IsPlaying());
  EXPECT_EQ(Rec().Joined(), "Play:Music/splash Pause OneShot:Music/splash Resume End:Music/splash");
  // 0.5 s played, 13 s paused and the remaining 0.5 s put the end at 14.0 on the clock.
  EXPECT_NEAR(Rec().Events().back().time, 14.0, 0.02) << "the clock runs on while paused";
}

TEST_F(AudioTest, SourcesPlayOnlyWhileEnabledOnAnActiveObject) {
  AudioSource& src = MakeSource("Truck", music);
  src.loop = true;
  src.Play();
  src.PlayOneShot(splash);
  src.Object().SetActive(false);
  EXPECT_FALSE(src.IsPlaying());
  EXPECT_EQ(audio.VoiceCount(), 0u) << "deactivating the object stops its voices";

  // Play on an inactive object starts no voice and leaves a message naming the source.
  src.Play();
  EXPECT_FALSE(src.IsPlaying());
  EXPECT_TRUE(engine.GetLog().Contains("disabled audio source 'Truck'"));

  src.playOnAwake = true;
  src.Object().SetActive(true);
  EXPECT_TRUE(src.IsPlaying()) << "playOnAwake plays when enabled again";
  src.SetEnabled(false);
  EXPECT_FALSE(src.IsPlaying());

  // Destroying the object ends its voices.
  src.SetEnabled(true);
  engine.Destroy(&src.Object());
  Frames(1);
  EXPECT_EQ(audio.VoiceCount(), 0u);
  Play(0.1f);
  // The last event is a Stop, not an End: the looping voice was cut off by the destruction.
  EXPECT_EQ(Rec().Events().back().kind, AudioEventKind::Stop);
}

// Replacing the mixer in mid-game must not lose anything: the new one is told of playing voices,
// the pause and the master volume.
TEST_F(AudioTest, AnInstalledMixerIsToldTheCurrentState) {
  // Counts calls; stands in for the device mixer of the desktop build.
  struct CountingMixer : platform::Mixer {
    int plays = 0, stops = 0;
    bool paused = false;
    // Starts at a value that isn't a real volume, so the 0.5 below proves the new mixer was told.
    float master = -1;
    void Play(const platform::Voice&) override { ++plays; }
    void Stop(const platform::Voice&) override { ++stops; }
    void SetMute(const platform::Voice&, bool) override {}
    void SetVolume(const platform::Voice&, float) override {}
    void SetPaused(bool p) override { paused = p; }
    void SetMasterVolume(float v) override { master = v; }
  };
  AudioSource& src = MakeSource("Music", music);
  src.loop = true;
  src.Play();
  // Volume and pause are set before the swap, so the new mixer can learn them only from the
  // handover.
  audio.SetMasterVolume(0.5f);
  audio.SetPaused(true);

  auto owned = std::make_unique<CountingMixer>();
  // Ownership moves into the audio system, so this plain pointer is kept for reading the counters
  // and isn't used after the mixer is replaced again.
  CountingMixer* mixer = owned.get();
  audio.SetMixer(std::move(owned));
  EXPECT_EQ(audio.Recorder(), nullptr);
  EXPECT_EQ(mixer->plays, 1) << "the playing loop carries on in the new mixer";
  EXPECT_TRUE(mixer->paused);
  EXPECT_FLOAT_EQ(mixer->master, 0.5f);
  // Later calls go to the new mixer, even during the pause.
  src.Stop();
  EXPECT_EQ(mixer->stops, 1);

  audio.SetMixer(nullptr);
  ASSERT_NE(audio.Recorder(), nullptr) << "null puts a recording mixer back";
}

}  // namespace
