// SdlMixer: plays the engine's voices on the sound device through SDL_mixer.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/mixer.h"

namespace platform {
class Log;
}

namespace crewsdl {

// How a voice is played on the device.
enum class VoiceRoute { None, Music, Loop, Pool };

// The device mixer. Clips are files of the content folder (AudioClip::path), loaded on first use
// and kept; a clip that cannot be loaded logs one error and stays silent.
//
// Routing: a main voice of a clip under a "music" folder ("sounds/music/theme.ogg") streams as
// the music track (one at a time, the newest wins); any other looping main voice takes the loop
// channel (a pool channel if the loop channel is busy with another voice); one-shots and the
// other main voices overlap on a pool of channels, the oldest cut when all are busy. Voices end
// on the engine's clock: Finished lets the sound play out, Stop cuts it.
class SdlMixer : public platform::Mixer {
 public:
  static constexpr int kPoolChannels = 16;

  // Opens the sound device. With no device: null, and one warning in the log.
  static std::unique_ptr<SdlMixer> Open(const std::string& contentDir, platform::Log& log);
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  void Play(const platform::Voice& voice) override;
  void Stop(const platform::Voice& voice) override;
  void Finished(const platform::Voice& voice) override;
  void SetMute(const platform::Voice& voice, bool muted) override;
  void SetVolume(const platform::Voice& voice, float volume) override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override;

  // Where a voice the engine still has is playing (None once stopped, finished or cut).
  VoiceRoute RouteOf(platform::VoiceId id) const;
  // True while the device is sounding that voice.
  bool IsSounding(platform::VoiceId id) const;

 private:
  struct Impl;
  explicit SdlMixer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace crewsdl
