#include "game/app/sound_manager.h"

#include "game/core/singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/animator.h"
#include "platform/render/assets.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

void SoundManager::Awake() { /* unbuilt */
}
void SoundManager::PlaySfxLoop(const platform::AudioClip*) { /* unbuilt */
}
void SoundManager::StopSfxLoop() { /* unbuilt */
}
void SoundManager::PlayBg() { /* unbuilt */
}
void SoundManager::MuteBg() { /* unbuilt */
}
void SoundManager::UnmuteBg() { /* unbuilt */
}
void SoundManager::ToggleMusicMute(int) { /* unbuilt */
}
void SoundManager::ToggleSfxMute(int) { /* unbuilt */
}
void SoundManager::UpdateMusicMute() { /* unbuilt */
}
void SoundManager::UpdateSfxMute() { /* unbuilt */
}
void SoundManager::PlaySfx(const platform::AudioClip*) { /* unbuilt */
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
