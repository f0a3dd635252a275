// The SDL_mixer device mixer on SDL's dummy audio driver: routing of music, the loop channel and
// the one-shot pool, stopping, clips that fail to load, and a missing device.
#include "sdl/audio_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/sdl_test_support.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

using crewsdl::SdlMixer;
using crewsdl::VoiceRoute;
using platform::AudioClip;
using platform::Voice;
using platform::VoiceKind;

// A silent mono 8-bit WAV of the given length.
void WriteWav(const std::string& path, int seconds) {
  // One byte per sample, so the data size is rate times seconds: 10 seconds give 80000 bytes.
  const std::uint32_t rate = 8000;
  const std::uint32_t bytes = rate * static_cast<std::uint32_t>(seconds);
  std::ofstream f(path, std::ios::binary);
  // Both helpers write the integer's bytes as they lie in memory, so the header comes out in WAV's
  // little-endian order on a little-endian host.
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte chunk header: the 44 header bytes less 8 are 36, so a
  // 10-second file says 80036.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second, equal to the sample rate because a mono 8-bit frame is one byte.
  u32(rate);
  u16(1);
  u16(8);
  f.write("data", 4);
  u32(bytes);
  // 8-bit PCM is unsigned, so silence is the midpoint 0x80; zeros would be a constant full
  // negative level.
  const std::vector<char> silence(bytes, static_cast<char>(0x80));
  f.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// The dummy audio driver for one test, and a content folder with two effects and a music track.
class SdlMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before Open, which picks the driver; override priority also beats an
    // SDL_AUDIODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // An ofstream creates no folders, so both levels must exist before the clips are written.
    std::filesystem::create_directories(content.Path() / "sounds" / "music");
    // Ten seconds far outlast a test, so a voice that is gone was stopped or replaced, not played
    // to its end.
    WriteWav(content / "sounds/click.wav", 10);
    WriteWav(content / "sounds/mopping.wav", 10);
    WriteWav(content / "sounds/music/theme.wav", 10);
    log.SetEcho(false);
    mixer = SdlMixer::Open(content.Path().string(), log);
    ASSERT_NE(mixer, nullptr) << "the dummy audio driver did not open: " << log.Lines().back().text;
  }
  void TearDown() override {
    // Closes the device while the driver hint still holds. Does nothing when a test has already
    // moved the mixer away.
    mixer.reset();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }

  // The voice keeps only the clip's address, so the clip must outlive it. Ids count up from 1
  // within each test.
  Voice MakeVoice(const AudioClip& clip, VoiceKind kind, bool loop = false) {
    Voice v;
    v.id = nextId++;
    v.kind = kind;
    v.clip = &clip;
    v.loop = loop;
    return v;
  }

  crewtest::ScratchFolder content;
  platform::Log log;
  std::unique_ptr<SdlMixer> mixer;
  platform::VoiceId nextId = 1;
  const AudioClip click{"click", "sounds/click.wav", 10};
  const AudioClip mopping{"mopping", "sounds/mopping.wav", 10};
  const AudioClip theme{"theme", "sounds/music/theme.wav", 10};
  // SetUp writes no file at this path, which is what makes loading fail.
  const AudioClip missing{"gone", "sounds/gone.wav", 1};
};

TEST_F(SdlMixerTest, MusicLoopAndOneShotsTakeTheirOwnRoutes) {
  // The track and the loop are both Main voices; they differ in the loop flag and in the clip's
  // folder.
  const Voice music = MakeVoice(theme, VoiceKind::Main);
  const Voice loop = MakeVoice(mopping, VoiceKind::Main, true);
  const Voice shot1 = MakeVoice(click, VoiceKind::OneShot);
  const Voice shot2 = MakeVoice(click, VoiceKind::OneShot);
  for (const Voice* v : {&music, &loop, &shot1, &shot2}) mixer->Play(*v);
  EXPECT_EQ(mixer->RouteOf(music.id), VoiceRoute::Music);
  EXPECT_EQ(mixer->RouteOf(loop.id), VoiceRoute::Loop);
  EXPECT_EQ(mixer->RouteOf(shot1.id), VoiceRoute::Pool);
  EXPECT_EQ(mixer->RouteOf(shot2.id), VoiceRoute::Pool);
  for (const Voice* v : {&music, &loop, &shot1, &shot2}) EXPECT_TRUE(mixer->IsSounding(v->id));

  // A second loop while the first runs overlaps on the pool; a new music track replaces the old.
  const Voice loop2 = MakeVoice(mopping, VoiceKind::Main, true);
  mixer->Play(loop2);
  EXPECT_EQ(mixer->RouteOf(loop2.id), VoiceRoute::Pool);
  const Voice music2 = MakeVoice(theme, VoiceKind::Main);
  mixer->Play(music2);
  EXPECT_EQ(mixer->RouteOf(music.id), VoiceRoute::None);
  EXPECT_EQ(mixer->RouteOf(music2.id), VoiceRoute::Music);
  // Replacing the track must leave the loop channel running.
  EXPECT_TRUE(mixer->IsSounding(loop.id));
}

TEST_F(SdlMixerTest, StopCutsAndPausedVoicesWait) {
  const Voice loop = MakeVoice(mopping, VoiceKind::Main, true);
  mixer->Play(loop);
  mixer->Stop(loop);
  EXPECT_EQ(mixer->RouteOf(loop.id), VoiceRoute::None);
  EXPECT_FALSE(mixer->IsSounding(loop.id));
  // The loop channel is free again.
  const Voice next = MakeVoice(mopping, VoiceKind::Main, true);
  mixer->Play(next);
  EXPECT_EQ(mixer->RouteOf(next.id), VoiceRoute::Loop);
  // Mute, volume and pause change how it sounds, not whether the engine's voice is there.
  mixer->SetMute(next, true);
  mixer->SetVolume(next, 0.5f);
  mixer->SetPaused(true);
  const Voice shot = MakeVoice(click, VoiceKind::OneShot);
  // Started during the pause: the voice gets its channel at once and must still be there after
  // resuming.
  mixer->Play(shot);
  EXPECT_EQ(mixer->RouteOf(shot.id), VoiceRoute::Pool);
  mixer->SetPaused(false);
  EXPECT_TRUE(mixer->IsSounding(shot.id));
  EXPECT_TRUE(mixer->IsSounding(next.id));
}

TEST_F(SdlMixerTest, AFullPoolCutsTheOldestOneShot) {
  std::vector<Voice> shots;
  // One shot more than the pool has channels, so the last can only start by taking the first
  // one's.
  for (int i = 0; i < SdlMixer::kPoolChannels + 1; ++i) {
    shots.push_back(MakeVoice(click, VoiceKind::OneShot));
    mixer->Play(shots.back());
  }
  EXPECT_EQ(mixer->RouteOf(shots.front().id), VoiceRoute::None);
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(mixer->IsSounding(shots[i].id)) << i;
}

TEST_F(SdlMixerTest, AClipThatDoesNotLoadLogsOneErrorAndStaysSilent) {
  const Voice a = MakeVoice(missing, VoiceKind::OneShot);
  const Voice b = MakeVoice(missing, VoiceKind::Main, true);
  mixer->Play(a);
  mixer->Play(b);
  EXPECT_EQ(mixer->RouteOf(a.id), VoiceRoute::None);
  EXPECT_EQ(mixer->RouteOf(b.id), VoiceRoute::None);
  // Two voices of different kinds share the broken clip, yet the second attempt adds no further
  // error.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("sounds/gone.wav", platform::LogLevel::Error));
}

TEST_F(SdlMixerTest, PlaysWhatTheEnginesSourcesPlay) {
  platform::Engine engine(platform::EngineOptions{.dataFolder = {}, .echoLog = false});
  // Taken before the move empties the fixture's pointer; the engine owns the mixer from then on,
  // so this is valid only while the engine keeps it.
  SdlMixer* device = mixer.get();
  engine.Audio().SetMixer(std::move(mixer));
  const AudioClip& loopClip = engine.Audio().AddClip(mopping);
  const AudioClip& shotClip = engine.Audio().AddClip(click);
  auto& source = engine.CreateObject("Sfx").AddComponent<platform::AudioSource>();
  // Leaves the two explicit calls below as the only voices, which the count of 2 relies on.
  source.playOnAwake = false;
  source.clip = &loopClip;
  source.loop = true;
  source.Play();
  source.PlayOneShot(&shotClip);
  engine.Tick(1.0f / 60.0f);
  // A copy of the list, so the ids can still be looked up on the device after the source is
  // switched off.
  std::vector<Voice> voices = engine.Audio().Voices();
  ASSERT_EQ(voices.size(), 2u);
  // The looping Play came first and the one-shot second, and the list is expected in that order.
  EXPECT_EQ(device->RouteOf(voices[0].id), VoiceRoute::Loop);
  EXPECT_EQ(device->RouteOf(voices[1].id), VoiceRoute::Pool);
  // Switching the source off stops both on the device.
  source.SetEnabled(false);
  EXPECT_FALSE(device->IsSounding(voices[0].id));
  EXPECT_FALSE(device->IsSounding(voices[1].id));
  engine.DestroyAll();
}

TEST(SdlMixerOpen, NoDeviceLogsOneWarningAndGivesNoMixer) {
  // A driver name SDL does not know makes opening fail even on a machine with sound. No fixture
  // here, since its SetUp insists on a working device.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  platform::Log log;
  log.SetEcho(false);
  EXPECT_EQ(SdlMixer::Open("", log), nullptr);
  // Hints are process-wide, so this one is cleared before the remaining checks and cannot reach
  // later tests.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("plays on silently", platform::LogLevel::Warning));
}

}  // namespace
