/*
 * Turns a component's play, stop, mute and volume calls into voices held by the engine's
 * AudioSystem. The source keeps only the id of its main voice; whether that voice still plays is
 * asked of the system each time. Enabling and disabling the component start and stop the sound.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace platform {

bool AudioSource::CanPlay(const char* what) const {
  // An object still being built counts as active when its own flags and its parents' say so.
  bool active = !IsDestroyed() && Enabled();
  // Walks up to the root, since one inactive, destroyed or destroy-queued ancestor is enough to
  // silence the source.
  for (const SceneObject* o = &Object(); active && o; o = o->Parent()) {
    active = o->ActiveSelf() && !o->IsDestroyed() && !o->IsDestroyQueued();
  }
  if (!active) {
    GetLog().Warning(std::string(what) + " on the disabled audio source '" + Object().Name() +
                     "' is ignored");
  }
  return active;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioSystem& audio = GetEngine().Audio();
  // The old voice stops even when clip is null. An id whose voice has already ended is ignored by
  // StopVoice.
  if (main_ != 0) audio.StopVoice(main_);
  main_ = 0;
  if (clip) {
    main_ = audio.StartVoice(*this, *clip, VoiceKind::Main, 1.0f);
    hasPlayed_ = true;
  }
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    GetLog().Warning("PlayOneShot without a clip on '" + Object().Name() + "'");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  // The id is not kept, so IsPlaying and PlaybackTime take no notice of one-shots.
  GetEngine().Audio().StartVoice(*this, *oneShot, VoiceKind::OneShot, volumeScale);
  hasPlayed_ = true;
}

void AudioSource::Stop() {
  main_ = 0;
  if (hasPlayed_) GetEngine().Audio().StopVoicesOf(*this);
}

bool AudioSource::IsPlaying() const {
  // main_ keeps its id after the clip has played out, so a nonzero id alone does not mean sound.
  return main_ != 0 && GetEngine().Audio().FindVoice(main_) != nullptr;
}

float AudioSource::PlaybackTime() const {
  const Voice* v = main_ != 0 ? GetEngine().Audio().FindVoice(main_) : nullptr;
  return v ? static_cast<float>(v->elapsed) : 0.0f;
}

void AudioSource::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  if (hasPlayed_) GetEngine().Audio().RefreshSource(*this);
}

void AudioSource::SetVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume_ == volume) return;
  volume_ = volume;
  if (hasPlayed_) GetEngine().Audio().RefreshSource(*this);
}

void AudioSource::OnEnable() {
  // Runs at every enable, not just the first.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace platform
