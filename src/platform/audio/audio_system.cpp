/*
 * Owns the clips and the list of live voices, and mirrors each change to that list to the mixer.
 * Sources start and stop voices here, and Advance ends them by clip length on the system's own
 * clock, whatever the mixer does. The list is brought up to date before the mixer is called, and
 * the mixer gets copies, so it may call back in. Each slot watches its source's life token,
 * because a voice can outlast its source.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace platform {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  mixer_ = std::make_unique<RecordingMixer>([this] { return clock_; });
}

AudioSystem::~AudioSystem() = default;

const AudioClip& AudioSystem::AddClip(AudioClip clip) {
  // The key is copied into the map before clip is moved from, and a new name starts with an empty
  // slot.
  auto& slot = clips_[clip.name];
  if (slot) {
    *slot = std::move(clip);  // keep the address: sources hold pointers
  } else {
    slot = std::make_unique<AudioClip>(std::move(clip));
  }
  return *slot;
}

const AudioClip* AudioSystem::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

void AudioSystem::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  mixer_->SetPaused(paused);
}

void AudioSystem::SetMasterVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == masterVolume_) return;
  masterVolume_ = volume;
  mixer_->SetMasterVolume(volume);
}

void AudioSystem::SetMixer(std::unique_ptr<Mixer> mixer) {
  // Assigning destroys the old mixer without sending it a Stop for its voices.
  mixer_ = mixer ? std::move(mixer) : std::make_unique<RecordingMixer>([this] { return clock_; });
  mixer_->SetMasterVolume(masterVolume_);
  // The pause state goes first, so that voices handed over during a pause stay silent.
  mixer_->SetPaused(paused_);
  for (const Slot& s : voices_) {
    if (!s.life.expired()) mixer_->Play(s.voice);
  }
}

RecordingMixer* AudioSystem::Recorder() {
  return dynamic_cast<RecordingMixer*>(mixer_.get());
}

void AudioSystem::Advance(float dt) {
  if (dt <= 0.0f) return;
  // The clock moves on during a pause; only the voices stand still.
  clock_ += dt;
  if (paused_) return;
  // Take the ended voices out first, then tell the mixer (it may ask about the voices).
  std::vector<Voice> finished, orphaned;
  for (Slot& s : voices_) {
    Voice& v = s.voice;
    if (s.life.expired()) {
      // The source is gone, so the mixer must not be handed its address.
      v.source = nullptr;
      orphaned.push_back(v);
      continue;
    }
    v.elapsed += dt;
    const double length = v.clip ? v.clip->length : 0.0;
    if (v.loop) {
      // Carries the overshoot into the next pass: with a length of 2 s, 1.9 + 0.5 = 2.4 becomes
      // 0.4. A loop of zero length is left to count up.
      if (length > 0.0 && v.elapsed >= length) v.elapsed = std::fmod(v.elapsed, length);
    } else if (v.elapsed >= length) {
      // Clamping gives the mixer the exact end time and still meets the >= test in the erase
      // below.
      v.elapsed = length;
      finished.push_back(v);
    }
  }
  if (finished.empty() && orphaned.empty()) return;
  // This test must select the same voices as the loop above; otherwise a voice would be reported
  // but kept, or vanish without the mixer hearing of it.
  std::erase_if(voices_, [](const Slot& s) {
    const double length = s.voice.clip ? s.voice.clip->length : 0.0;
    return s.life.expired() || (!s.voice.loop && s.voice.elapsed >= length);
  });
  for (const Voice& v : orphaned) mixer_->Stop(v);
  for (const Voice& v : finished) mixer_->Finished(v);
}

std::vector<Voice> AudioSystem::Voices() const {
  std::vector<Voice> out;
  out.reserve(voices_.size());
  for (const Slot& s : voices_) out.push_back(s.voice);
  return out;
}

VoiceId AudioSystem::StartVoice(const AudioSource& source, const AudioClip& clip, VoiceKind kind,
                                float volumeScale) {
  Slot s;
  s.voice.id = nextVoice_++;
  s.voice.kind = kind;
  s.voice.source = &source;
  s.voice.sourceName = source.Object().Name();
  s.voice.clip = &clip;
  // The loop flag is read once, here, so changing it on the source affects only the next Play.
  // One-shots do not loop, whatever the flag says.
  s.voice.loop = kind == VoiceKind::Main && source.loop;
  s.voice.muted = source.IsMuted();
  // Negative scales become 0, but there is no upper limit: volume 0.8 with scale 2 gives 1.6.
  s.scale = std::max(0.0f, volumeScale);
  s.voice.volume = source.Volume() * s.scale;
  s.life = source.Life();
  voices_.push_back(s);
  // Passes the local copy, which stays valid if the mixer's call back changes voices_.
  mixer_->Play(s.voice);
  return s.voice.id;
}

void AudioSystem::StopVoice(VoiceId id) {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Slot& s) { return s.voice.id == id; });
  if (it == voices_.end()) return;
  // Copied because the erase destroys the slot before the mixer is told.
  const Voice v = it->voice;
  voices_.erase(it);
  mixer_->Stop(v);
}

void AudioSystem::StopVoicesOf(const AudioSource& source) {
  std::vector<Voice> stopped;
  for (const Slot& s : voices_) {
    if (s.voice.source == &source) stopped.push_back(s.voice);
  }
  if (stopped.empty()) return;
  std::erase_if(voices_, [&](const Slot& s) { return s.voice.source == &source; });
  for (const Voice& v : stopped) mixer_->Stop(v);
}

const Voice* AudioSystem::FindVoice(VoiceId id) const {
  for (const Slot& s : voices_) {
    // Points into the vector, so it holds only until a voice is started or removed.
    if (s.voice.id == id) return &s.voice;
  }
  return nullptr;
}

void AudioSystem::RefreshSource(const AudioSource& source) {
  // Copies go to the mixer so that it may call back in safely.
  std::vector<std::pair<Voice, int>> changes;  // 1: mute, 2: volume
  for (Slot& s : voices_) {
    Voice& v = s.voice;
    if (v.source != &source) continue;
    if (v.muted != source.IsMuted()) {
      v.muted = source.IsMuted();
      changes.emplace_back(v, 1);
    }
    // The stored scale keeps a one-shot's ratio: with scale 0.5, a source volume of 0.6 gives 0.3.
    const float volume = source.Volume() * s.scale;
    if (v.volume != volume) {
      v.volume = volume;
      // A voice that changed in both ways is listed twice, mute first.
      changes.emplace_back(v, 2);
    }
  }
  for (const auto& [v, what] : changes) {
    if (what == 1) {
      mixer_->SetMute(v, v.muted);
    } else {
      mixer_->SetVolume(v, v.volume);
    }
  }
}

}  // namespace platform
