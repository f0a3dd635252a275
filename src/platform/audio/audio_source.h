// AudioSource: a component that plays clips: one main voice and overlapping one-shots.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/scene/component.h"

namespace platform {

// Plays clips through the engine's AudioSystem. Play starts (or restarts) the main voice with
// clip and loop as they are at that moment; PlayOneShot adds a voice that overlaps everything
// else. Playing needs the component enabled on an active object. Disabling it (or deactivating
// its object) stops all its voices; enabling it plays clip when playOnAwake is set.
class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  bool loop = false;
  bool playOnAwake = true;

  // Restarts the main voice with clip (stops it when clip is null).
  void Play();
  // Plays a clip once over whatever is playing, at volume times volumeScale.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  // Stops the main voice and the one-shots.
  void Stop();
  // True while the main voice plays: a non-looping clip until its length has passed on the
  // audio clock, a looping one until stopped.
  bool IsPlaying() const;
  // Seconds into the main voice's clip (0 when not playing).
  float PlaybackTime() const;

  bool IsMuted() const { return mute_; }
  void SetMute(bool mute);
  float Volume() const { return volume_; }
  // Clamped to 0..1; applies to the voices playing too.
  void SetVolume(float volume);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CanPlay(const char* what) const;

  VoiceId main_ = 0;
  bool mute_ = false;
  float volume_ = 1.0f;
  bool hasPlayed_ = false;  // some voice was started (settings made before that need no mixer)
};

}  // namespace platform
