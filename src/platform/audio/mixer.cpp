/*
 * Writes each mixer call down as an event instead of making sound, so that a run's audio can be
 * checked afterwards as text or by count. The overrides all go through Record, which stamps the
 * time and bounds the log.
 */
#include "platform/audio/mixer.h"

namespace platform {

const char* ToString(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play:
      return "Play";
    case AudioEventKind::Loop:
      return "Loop";
    case AudioEventKind::OneShot:
      return "OneShot";
    case AudioEventKind::Stop:
      return "Stop";
    case AudioEventKind::End:
      return "End";
    case AudioEventKind::Mute:
      return "Mute";
    case AudioEventKind::Unmute:
      return "Unmute";
    case AudioEventKind::Volume:
      return "Volume";
    case AudioEventKind::Pause:
      return "Pause";
    case AudioEventKind::Resume:
      return "Resume";
    case AudioEventKind::MasterVolume:
      return "MasterVolume";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "?";
}

void RecordingMixer::Record(AudioEventKind kind, const Voice* voice, float volume, bool muted) {
  AudioEvent e;
  e.kind = kind;
  e.time = clock_ ? clock_() : 0.0;
  e.volume = volume;
  e.muted = muted;
  if (voice) {
    e.source = voice->sourceName;
    // Names are copied, so the event stays readable after the voice and its clip are gone.
    e.clip = voice->clip ? voice->clip->name : std::string();
    e.voice = voice->id;
  }
  events_.push_back(std::move(e));
  // The oldest event makes room: after 4097 calls, 4096 remain and dropped_ is 1.
  if (events_.size() > kCapacity) {
    events_.pop_front();
    ++dropped_;
  }
}

void RecordingMixer::Play(const Voice& v) {
  // The one-shot test comes first, so a one-shot is never written down as Play or Loop.
  const AudioEventKind kind = v.kind == VoiceKind::OneShot ? AudioEventKind::OneShot
                              : v.loop                     ? AudioEventKind::Loop
                                                           : AudioEventKind::Play;
  Record(kind, &v, v.volume, v.muted);
}

void RecordingMixer::Stop(const Voice& v) {
  Record(AudioEventKind::Stop, &v, v.volume, v.muted);
}

void RecordingMixer::Finished(const Voice& v) {
  Record(AudioEventKind::End, &v, v.volume, v.muted);
}

void RecordingMixer::SetMute(const Voice& v, bool muted) {
  // Records the muted argument, not v.muted, so the event holds the state asked for even if the
  // voice differs.
  Record(muted ? AudioEventKind::Mute : AudioEventKind::Unmute, &v, v.volume, muted);
}

void RecordingMixer::SetVolume(const Voice& v, float volume) {
  Record(AudioEventKind::Volume, &v, volume, v.muted);
}

void RecordingMixer::SetPaused(bool paused) {
  // Volume 1 and unmuted are mere fillers here, as a pause belongs to no voice.
  Record(paused ? AudioEventKind::Pause : AudioEventKind::Resume, nullptr, 1.0f, false);
}

void RecordingMixer::SetMasterVolume(float volume) {
  Record(AudioEventKind::MasterVolume, nullptr, volume, false);
}

void RecordingMixer::Clear() {
  events_.clear();
  dropped_ = 0;
}

std::string RecordingMixer::Joined() const {
  std::string out;
  for (const AudioEvent& e : events_) {
    if (!out.empty()) out += ' ';
    out += ToString(e.kind);
    // Gives text such as "Play:Door/creak Pause". The slash stays when just one of the two names
    // is empty.
    if (!e.source.empty() || !e.clip.empty()) out += ':' + e.source + '/' + e.clip;
  }
  return out;
}

std::size_t RecordingMixer::Count(AudioEventKind kind, const std::string& clip) const {
  std::size_t n = 0;
  for (const AudioEvent& e : events_) {
    // An empty clip name also counts events that have no clip. Events already dropped from the log
    // are not counted.
    if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
  }
  return n;
}

}  // namespace platform
