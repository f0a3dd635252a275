// AudioSystem: audio clips by name, the global pause, and the mixer the sources play through.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"

namespace platform {

class Engine;
class AudioSource;

// The engine's audio state: clips, the voices the sources are playing, the global pause and
// master volume, and the mixer. Voices run on unscaled time: the frame loop calls Advance with
// each frame's real seconds, which ends the voices that have played out. By default a
// RecordingMixer writes every mixer call down; the desktop back end installs a device mixer.
class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Clips by name; the returned address stays valid for the system's life (re-adding a name
  // updates the clip in place).
  const AudioClip& AddClip(AudioClip clip);
  const AudioClip* FindClip(const std::string& name) const;
  const std::map<std::string, std::unique_ptr<AudioClip>>& Clips() const { return clips_; }

  // Global pause: while paused no voice advances (IsPlaying answers stay as they are).
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  // 0..1, applied by the mixer on top of every voice's volume.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }

  // Installs a mixer (null: a fresh recording mixer). It is told the pause, the master volume and
  // the voices playing now.
  void SetMixer(std::unique_ptr<Mixer> mixer);
  Mixer& GetMixer() { return *mixer_; }
  // The installed mixer if it is a recording one, else null.
  RecordingMixer* Recorder();

  // Moves the audio clock by dt real seconds and ends the voices that have played out.
  void Advance(float unscaledDt);
  // Seconds advanced so far, paused time included (the recording mixer's time stamps).
  double Clock() const { return clock_; }

  // The live voices, oldest first.
  std::vector<Voice> Voices() const;
  std::size_t VoiceCount() const { return voices_.size(); }

  // --- used by AudioSource -----------------------------------------------------------------------
  VoiceId StartVoice(const AudioSource& source, const AudioClip& clip, VoiceKind kind,
                     float volumeScale);
  void StopVoice(VoiceId id);
  void StopVoicesOf(const AudioSource& source);
  const Voice* FindVoice(VoiceId id) const;
  // Passes a source's mute flag and volume on to its voices.
  void RefreshSource(const AudioSource& source);

 private:
  struct Slot {
    Voice voice;
    float scale = 1.0f;              // one-shot volume scale
    std::weak_ptr<const bool> life;  // the source's; expired once it is destroyed
  };

  Engine& engine_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::vector<Slot> voices_;
  std::unique_ptr<Mixer> mixer_;
  bool paused_ = false;
  float masterVolume_ = 1.0f;
  double clock_ = 0.0;
  VoiceId nextVoice_ = 1;
};

}  // namespace platform
