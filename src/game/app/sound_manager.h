// SoundManager: every sound of the game — background music, one-shot effects by named clip, and
// one looping effect at a time — with the player's mute choices.
#pragma once

#include <vector>

#include "game/core/singleton.h"
#include "platform/fwd.h"
#include "platform/scene/ref.h"

// Persistent singleton, reached through SoundManager::Instance(engine) (or Find).
class SoundManager : public SingletonDoNotDestroy<SoundManager> {
 public:
  static constexpr const char* MusicMutePref = "MusicMuted";
  static constexpr const char* SfxMutePref = "SfxMuted";

  platform::Ref<platform::AudioSource> musicSource;
  platform::Ref<platform::AudioSource> sfxSource;
  platform::Ref<platform::AudioSource> sfxSourceLoop;
  bool isMusicMuted = false;
  bool isSfxMuted = false;
  std::vector<const platform::AudioClip*> Bgs;
  const platform::AudioClip* click = nullptr;
  const platform::AudioClip* buy = nullptr;
  const platform::AudioClip* panelPop = nullptr;
  const platform::AudioClip* missionAppear = nullptr;
  const platform::AudioClip* pickTool = nullptr;
  const platform::AudioClip* taskappear = nullptr;
  const platform::AudioClip* taskComplete = nullptr;
  const platform::AudioClip* missionPop = nullptr;
  const platform::AudioClip* missionComplete = nullptr;
  const platform::AudioClip* missionFail = nullptr;
  const platform::AudioClip* computerOnOff = nullptr;
  const platform::AudioClip* HiddenCollect = nullptr;
  const platform::AudioClip* mopping = nullptr;
  const platform::AudioClip* washMop = nullptr;
  const platform::AudioClip* sponging = nullptr;
  const platform::AudioClip* washSponge = nullptr;
  const platform::AudioClip* collectTrash = nullptr;
  const platform::AudioClip* changeWater = nullptr;
  const platform::AudioClip* deadPacking = nullptr;
  const platform::AudioClip* dropDead = nullptr;
  const platform::AudioClip* washer = nullptr;

  void Awake() override;  // registers (or destroys a later copy), mute flags, music

  void PlaySfx(const platform::AudioClip* clip);
  void PlaySfxLoop(const platform::AudioClip* clip);
  void StopSfxLoop();
  void PlayBg();
  void MuteBg();
  void UnmuteBg();
  void ToggleMusicMute(int val);
  void ToggleSfxMute(int val);
  void UpdateMusicMute();
  void UpdateSfxMute();

  static void Describe(platform::ClassBuilder<SoundManager>& b);
};
