// Mixer: the interface audio sources play through, and the recording mixer of headless runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"

namespace platform {

class AudioSource;

using VoiceId = std::uint64_t;

// A source's main voice (Play) or one of its overlapping one-shots (PlayOneShot).
enum class VoiceKind { Main, OneShot };

// One sound being played by a source.
struct Voice {
  VoiceId id = 0;
  VoiceKind kind = VoiceKind::Main;
  const AudioSource* source = nullptr;  // valid for the duration of a mixer call
  std::string sourceName;               // the source's object name when the voice started
  const AudioClip* clip = nullptr;
  bool loop = false;
  bool muted = false;
  float volume = 1.0f;   // source volume times the one-shot's scale; the master volume is apart
  double elapsed = 0.0;  // seconds played (within the current pass when looping)
};

// Where the audio system sends its voices: the desktop back end plays them on the device, the
// recording mixer writes them down. Voices end on the engine's clock (AudioSystem::Advance):
// Finished tells the mixer a voice has reached its end there; Stop cuts one short. Voices started
// while paused stay silent until SetPaused(false).
class Mixer {
 public:
  virtual ~Mixer() = default;
  virtual void Play(const Voice& voice) = 0;
  virtual void Stop(const Voice& voice) = 0;
  virtual void Finished(const Voice&) {}
  virtual void SetMute(const Voice& voice, bool muted) = 0;
  virtual void SetVolume(const Voice& voice, float volume) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void SetMasterVolume(float volume) = 0;
};

// What happened to a voice, as the recording mixer writes it down. Play and Loop are a main
// voice starting without and with looping.
enum class AudioEventKind {
  Play,
  Loop,
  OneShot,
  Stop,
  End,
  Mute,
  Unmute,
  Volume,
  Pause,
  Resume,
  MasterVolume
};

// One recorded mixer call. Pause, Resume and MasterVolume have no source or clip.
struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  std::string source;
  std::string clip;
  double time = 0.0;  // the audio clock (seconds advanced) when it happened
  float volume = 1.0f;
  bool muted = false;
  VoiceId voice = 0;
};

const char* ToString(AudioEventKind kind);

// The default mixer: plays nothing and records every call, most recent kCapacity kept.
class RecordingMixer : public Mixer {
 public:
  static constexpr std::size_t kCapacity = 4096;

  // clock gives the time stamped on each event (none: 0).
  explicit RecordingMixer(std::function<double()> clock = {}) : clock_(std::move(clock)) {}

  void Play(const Voice& voice) override;
  void Stop(const Voice& voice) override;
  void Finished(const Voice& voice) override;
  void SetMute(const Voice& voice, bool muted) override;
  void SetVolume(const Voice& voice, float volume) override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override;

  const std::deque<AudioEvent>& Events() const { return events_; }
  // Events dropped because more than kCapacity were recorded.
  std::size_t Dropped() const { return dropped_; }
  void Clear();
  // "Kind:source/clip" for each event (or just "Kind"), space separated.
  std::string Joined() const;
  // How many events of a kind name this clip (any clip when empty).
  std::size_t Count(AudioEventKind kind, const std::string& clip = {}) const;

 private:
  void Record(AudioEventKind kind, const Voice* voice, float volume, bool muted);

  std::function<double()> clock_;
  std::deque<AudioEvent> events_;
  std::size_t dropped_ = 0;
};

}  // namespace platform
