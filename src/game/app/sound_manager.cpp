/*
 * Plays music, one-shot effects and a single looping effect through three audio sources, under two
 * mute flags that mirror the stored preferences. A flag works in two ways: it keeps new sounds
 * from starting, and the Update methods copy it to the sources to silence what is already playing.
 * Awake loads the flags before anything reads them, and the Toggle methods then change flag,
 * preference and source together. Each source is optional, and a missing one is skipped.
 */
#include "game/app/sound_manager.h"

#include <cstddef>

#include "game/persistence/progress_keys.h"
#include "platform/app/random.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/engine.h"

void SoundManager::Awake() {
  if (!RegisterSingleton()) return;  // a later copy: its object is on its way out
  platform::Engine& engine = GetEngine();
  // Only a stored 1 means muted; with nothing stored the default 0 leaves the sound on. Both flags
  // must be loaded before the calls below, which read them.
  isMusicMuted = PrefInt(engine, MusicMutePref, 0) == 1;
  isSfxMuted = PrefInt(engine, SfxMutePref, 0) == 1;
  UpdateMusicMute();
  UpdateSfxMute();
  PlayBg();
}

// A null clip is logged as an error even while effects are muted, because that check comes first.
void SoundManager::PlaySfx(const platform::AudioClip* clip) {
  if (clip == nullptr) {
    GetLog().Error("SFX Clip is null!");
    return;
  }
  if (isSfxMuted || !sfxSource) return;
  sfxSource->PlayOneShot(clip);
}

void SoundManager::PlaySfxLoop(const platform::AudioClip* clip) {
  if (clip == nullptr) {
    GetLog().Error("SFX Clip is null!");
    return;
  }
  // A loop that is already playing wins: a request for another clip is dropped until StopSfxLoop
  // has run. Repeated calls for the same clip therefore do not restart it.
  if (isSfxMuted || !sfxSourceLoop || sfxSourceLoop->IsPlaying()) return;
  sfxSourceLoop->clip = clip;
  sfxSourceLoop->loop = true;
  sfxSourceLoop->Play();
}

void SoundManager::StopSfxLoop() {
  if (!sfxSourceLoop || !sfxSourceLoop->IsPlaying()) return;
  sfxSourceLoop->loop = false;
  sfxSourceLoop->Stop();
  // The clip is released only after the stop, so the source is no longer playing it when the
  // reference goes.
  sfxSourceLoop->clip = nullptr;
}

void SoundManager::PlayBg() {
  // With music muted no track is started at all, so after a muted start the source stays idle
  // until ToggleMusicMute calls this again.
  if (isMusicMuted || !musicSource || Bgs.empty()) return;
  // The size is the upper bound and must itself never be drawn: with three tracks the valid
  // indexes are 0, 1 and 2. The empty list was turned away above.
  const int index = GetEngine().GetRandom().Range(0, static_cast<int>(Bgs.size()));
  musicSource->clip = Bgs[static_cast<std::size_t>(index)];
  musicSource->Play();
}

// Silences the source without touching the flag or the preference, which is what lets UnmuteBg
// restore the player's own choice.
void SoundManager::MuteBg() {
  if (musicSource) musicSource->SetMute(true);
}

// The end of a cutscene gives the music back as the player left it: still muted when the player
// switched music off.
void SoundManager::UnmuteBg() {
  UpdateMusicMute();
}

// The flag takes the stored value (1 = muted), so flag and preferences cannot drift apart however
// often the same choice arrives. Music switched back on starts a track when none is playing.
void SoundManager::ToggleMusicMute(int val) {
  isMusicMuted = val == 1;
  SavePrefInt(GetEngine(), MusicMutePref, val);
  UpdateMusicMute();
  // The flag must already be updated here, since PlayBg returns at once while it says muted. A
  // track that is still playing is left to carry on.
  if (!isMusicMuted && musicSource && !musicSource->IsPlaying()) PlayBg();
}

void SoundManager::ToggleSfxMute(int val) {
  isSfxMuted = val == 1;
  SavePrefInt(GetEngine(), SfxMutePref, val);
  UpdateSfxMute();
}

void SoundManager::UpdateMusicMute() {
  if (musicSource) musicSource->SetMute(isMusicMuted);
}

// Effects off silences the looping effect too, not only the one-shots.
void SoundManager::UpdateSfxMute() {
  if (sfxSource) sfxSource->SetMute(isSfxMuted);
  if (sfxSourceLoop) sfxSourceLoop->SetMute(isSfxMuted);
}

void SoundManager::Describe(platform::ClassBuilder<SoundManager>& b) {
  b.Field("musicSource", &SoundManager::musicSource)
      .Field("sfxSource", &SoundManager::sfxSource)
      .Field("sfxSourceLoop", &SoundManager::sfxSourceLoop)
      .Field("isMusicMuted", &SoundManager::isMusicMuted)
      .Field("isSfxMuted", &SoundManager::isSfxMuted)
      .Field("Bgs", &SoundManager::Bgs)
      .Field("click", &SoundManager::click)
      .Field("buy", &SoundManager::buy)
      .Field("panelPop", &SoundManager::panelPop)
      .Field("missionAppear", &SoundManager::missionAppear)
      .Field("pickTool", &SoundManager::pickTool)
      .Field("taskappear", &SoundManager::taskappear)
      .Field("taskComplete", &SoundManager::taskComplete)
      .Field("missionPop", &SoundManager::missionPop)
      .Field("missionComplete", &SoundManager::missionComplete)
      .Field("missionFail", &SoundManager::missionFail)
      .Field("computerOnOff", &SoundManager::computerOnOff)
      .Field("HiddenCollect", &SoundManager::HiddenCollect)
      .Field("mopping", &SoundManager::mopping)
      .Field("washMop", &SoundManager::washMop)
      .Field("sponging", &SoundManager::sponging)
      .Field("washSponge", &SoundManager::washSponge)
      .Field("collectTrash", &SoundManager::collectTrash)
      .Field("changeWater", &SoundManager::changeWater)
      .Field("deadPacking", &SoundManager::deadPacking)
      .Field("dropDead", &SoundManager::dropDead)
      .Field("washer", &SoundManager::washer)
      .Method("StopSfxLoop", &SoundManager::StopSfxLoop)
      .Method("PlayBg", &SoundManager::PlayBg)
      .Method("MuteBg", &SoundManager::MuteBg)
      .Method("UnmuteBg", &SoundManager::UnmuteBg)
      .Method("ToggleMusicMute", &SoundManager::ToggleMusicMute)
      .Method("ToggleSfxMute", &SoundManager::ToggleSfxMute)
      .Method("UpdateMusicMute", &SoundManager::UpdateMusicMute)
      .Method("UpdateSfxMute", &SoundManager::UpdateSfxMute);
}
