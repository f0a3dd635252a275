/*
 * Turns the engine's voice calls into SDL_mixer calls and keeps the records that tie a voice id to
 * what sounds on the device. Play picks the music track, the loop channel or a pool channel and
 * records the voice in voices, with the reverse link in musicVoice or owner. Stop, Finished and a
 * newer sound that takes the place all go through Drop, which clears both links together. An id of
 * 0 in owner or musicVoice means that nobody holds the place. Open comes first, since it allocates
 * the channels that Impl's tables are indexed by.
 */
#include "sdl/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/log.h"

namespace crewsdl {

namespace {

// Channel 0 is the loop channel and 1 to kPoolChannels are the pool, so a table indexed by channel
// needs kPoolChannels + 1 entries.
constexpr int kLoopChannel = 0;
constexpr int kPoolTag = 1;

// Clamped first, so no volume leaves SDL_mixer's 0 to 128 scale: 0.5 gives 64 and 1.7 gives 128.
int ToMixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// True when some folder of the path is called "music".
bool IsMusicPath(const std::string& path) {
  // Only text closed by a slash is compared, in lower case, so "Sounds/Music/a.ogg" matches while
  // a file called "music" does not.
  std::string folder;
  for (char ch : path) {
    if (ch == '/' || ch == '\\') {
      if (folder == "music") return true;
      folder.clear();
    } else {
      folder += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
  }
  return false;
}

}  // namespace

struct SdlMixer::Impl {
  struct Playing {
    VoiceRoute route = VoiceRoute::None;
    int channel = -1;
    bool muted = false;
    float volume = 1.0f;
  };

  Impl(std::string dir, platform::Log& l) : contentDir(std::move(dir)), log(l) {}

  std::string FullPath(const std::string& path) const {
    if (path.empty() || path.front() == '/' || contentDir.empty()) return path;
    return contentDir + "/" + path;
  }

  Mix_Chunk* Chunk(const platform::AudioClip& clip) {
    auto it = chunks.find(clip.path);
    if (it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(FullPath(clip.path).c_str());
    if (!chunk) LoadFailed(clip);
    // A failed load is stored as null too, so later plays return silently instead of trying the
    // file and logging again.
    chunks.emplace(clip.path, chunk);
    return chunk;
  }

  Mix_Music* Track(const platform::AudioClip& clip) {
    auto it = tracks.find(clip.path);
    if (it != tracks.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(FullPath(clip.path).c_str());
    if (!music) LoadFailed(clip);
    tracks.emplace(clip.path, music);
    return music;
  }

  void LoadFailed(const platform::AudioClip& clip) {
    log.Error("cannot load the sound '" + clip.path + "' of clip '" + clip.name +
              "': " + Mix_GetError());
  }

  int ChannelVolume(const Playing& p) const { return p.muted ? 0 : ToMixVolume(p.volume); }
  // Mix_MasterVolume acts on channels only, so the master share is multiplied in here: volume 0.5
  // with master 0.5 gives 32 of 128.
  int MusicVolume(const Playing& p) const { return p.muted ? 0 : ToMixVolume(p.volume * master); }

  void Apply(const Playing& p) {
    if (p.route == VoiceRoute::Music) {
      Mix_VolumeMusic(MusicVolume(p));
    } else if (p.channel >= 0) {
      Mix_Volume(p.channel, ChannelVolume(p));
    }
  }

  // Forgets a voice; cut also silences it.
  void Drop(platform::VoiceId id, bool cut) {
    auto it = voices.find(id);
    if (it == voices.end()) return;
    // Copied because the erase destroys the entry that the rest of the method still needs.
    const Playing p = it->second;
    voices.erase(it);
    if (p.route == VoiceRoute::Music) {
      if (musicVoice == id) {
        musicVoice = 0;
        if (cut) Mix_HaltMusic();
      }
    } else if (p.channel >= 0 && owner[static_cast<std::size_t>(p.channel)] == id) {
      owner[static_cast<std::size_t>(p.channel)] = 0;
      if (cut) Mix_HaltChannel(p.channel);
    }
  }

  // Gives a channel to a voice, dropping the voice it had.
  void Own(int channel, platform::VoiceId id) {
    const platform::VoiceId previous = owner[static_cast<std::size_t>(channel)];
    // No cut is needed: the Mix_PlayChannel that follows in Play replaces whatever the channel
    // still sounds.
    if (previous != 0 && previous != id) Drop(previous, false);
    owner[static_cast<std::size_t>(channel)] = id;
  }

  // A free pool channel, else the one whose sound started first (cut).
  int PoolChannel() {
    int ch = Mix_GroupAvailable(kPoolTag);
    if (ch >= 0) return ch;
    // All are busy, so the lowest play number marks the oldest: with channel 1 at 20 and channel 2
    // at 5, channel 2 is halted and reused.
    ch = 1;
    for (int i = 2; i <= kPoolChannels; ++i) {
      if (started[static_cast<std::size_t>(i)] < started[static_cast<std::size_t>(ch)]) ch = i;
    }
    Mix_HaltChannel(ch);
    return ch;
  }

  std::string contentDir;
  platform::Log& log;
  std::unordered_map<std::string, Mix_Chunk*> chunks;  // null: failed to load
  std::unordered_map<std::string, Mix_Music*> tracks;
  // The voice on each channel, 0 for none; a channel may go on sounding after Finished has cleared
  // its owner.
  std::vector<platform::VoiceId> owner = std::vector<platform::VoiceId>(kPoolChannels + 1, 0);
  // When each channel's sound started, in plays made (SDL_mixer's own clock ties within a tick).
  std::vector<std::uint64_t> started = std::vector<std::uint64_t>(kPoolChannels + 1, 0);
  std::uint64_t plays = 0;
  std::unordered_map<platform::VoiceId, Playing> voices;
  platform::VoiceId musicVoice = 0;
  bool paused = false;
  float master = 1.0f;
};

std::unique_ptr<SdlMixer> SdlMixer::Open(const std::string& contentDir, platform::Log& log) {
  auto silent = [&log](const std::string& why) {
    log.Warning("no sound device could be opened (" + why + "); the game plays on silently");
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Copied before the clean-up calls, which could replace SDL's error text.
    const std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent(why);
  }
  Mix_AllocateChannels(kPoolChannels + 1);
  Mix_ReserveChannels(1);  // the loop channel is only ever asked for by number
  Mix_GroupChannels(1, kPoolChannels, kPoolTag);
  return std::unique_ptr<SdlMixer>(new SdlMixer(std::make_unique<Impl>(contentDir, log)));
}

SdlMixer::SdlMixer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixer::~SdlMixer() {
  // Playback stops before the clips it reads are freed, and they are freed while the device is
  // still open.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, chunk] : impl_->chunks) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  for (auto& [path, music] : impl_->tracks) {
    if (music) Mix_FreeMusic(music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::Play(const platform::Voice& voice) {
  Impl& m = *impl_;
  // Playing an id again cuts its earlier sound, even if the new clip then turns out not to load.
  m.Drop(voice.id, true);
  if (!voice.clip) return;
  Impl::Playing p;
  p.muted = voice.muted;
  p.volume = voice.volume;
  if (voice.kind == platform::VoiceKind::Main && IsMusicPath(voice.clip->path)) {
    Mix_Music* track = m.Track(*voice.clip);
    if (!track) return;
    // Comes after the load, so a track that cannot be loaded leaves the present music playing.
    if (m.musicVoice != 0) m.Drop(m.musicVoice, true);
    p.route = VoiceRoute::Music;
    Mix_VolumeMusic(m.MusicVolume(p));
    if (Mix_PlayMusic(track, voice.loop ? -1 : 1) != 0) {
      m.log.Error("cannot play the music '" + voice.clip->path + "': " + Mix_GetError());
      return;
    }
    if (voice.elapsed > 0.0) Mix_SetMusicPosition(voice.elapsed);
    // SetPaused reaches only what is playing when it is called, so a sound started during a pause
    // is paused here.
    if (m.paused) Mix_PauseMusic();
    m.musicVoice = voice.id;
    m.voices[voice.id] = p;
    return;
  }
  Mix_Chunk* chunk = m.Chunk(*voice.clip);
  if (!chunk) return;
  int ch = -1;
  if (voice.kind == platform::VoiceKind::Main && voice.loop) {
    const platform::VoiceId holder = m.owner[kLoopChannel];
    // The channel also counts as free when its holder's sound has run out on the device before the
    // engine reported the voice finished; Own then drops that holder.
    if (holder == 0 || !Mix_Playing(kLoopChannel)) {
      ch = kLoopChannel;
      p.route = VoiceRoute::Loop;
    }
  }
  if (ch < 0) {
    ch = m.PoolChannel();
    p.route = VoiceRoute::Pool;
  }
  p.channel = ch;
  m.Own(ch, voice.id);
  // Set before the start, so the sound does not begin at the previous voice's volume.
  Mix_Volume(ch, m.ChannelVolume(p));
  if (Mix_PlayChannel(ch, chunk, voice.loop ? -1 : 0) < 0) {
    // The voice is not in voices yet, so only the owner link has to be undone.
    m.owner[static_cast<std::size_t>(ch)] = 0;
    m.log.Error("cannot play the sound '" + voice.clip->path + "': " + Mix_GetError());
    return;
  }
  m.started[static_cast<std::size_t>(ch)] = ++m.plays;
  if (m.paused) Mix_Pause(ch);
  m.voices[voice.id] = p;
}

void SdlMixer::Stop(const platform::Voice& voice) {
  impl_->Drop(voice.id, true);
}

void SdlMixer::Finished(const platform::Voice& voice) {
  impl_->Drop(voice.id, false);
}

void SdlMixer::SetMute(const platform::Voice& voice, bool muted) {
  auto it = impl_->voices.find(voice.id);
  if (it == impl_->voices.end()) return;
  // Mute and volume are kept apart, so unmuting brings back the last volume set, even one set
  // while muted.
  it->second.muted = muted;
  impl_->Apply(it->second);
}

void SdlMixer::SetVolume(const platform::Voice& voice, float volume) {
  auto it = impl_->voices.find(voice.id);
  if (it == impl_->voices.end()) return;
  it->second.volume = volume;
  impl_->Apply(it->second);
}

void SdlMixer::SetPaused(bool paused) {
  impl_->paused = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void SdlMixer::SetMasterVolume(float volume) {
  impl_->master = std::clamp(volume, 0.0f, 1.0f);
  Mix_MasterVolume(ToMixVolume(impl_->master));
  // Channels follow Mix_MasterVolume by themselves, but the music volume has the master share
  // worked in and must be set again.
  if (auto it = impl_->voices.find(impl_->musicVoice); it != impl_->voices.end()) {
    impl_->Apply(it->second);
  }
}

VoiceRoute SdlMixer::RouteOf(platform::VoiceId id) const {
  auto it = impl_->voices.find(id);
  return it == impl_->voices.end() ? VoiceRoute::None : it->second.route;
}

bool SdlMixer::IsSounding(platform::VoiceId id) const {
  auto it = impl_->voices.find(id);
  if (it == impl_->voices.end()) return false;
  // At most one recorded voice has the Music route, so the device-wide answer is that voice's.
  // SDL_mixer counts paused sound as playing.
  if (it->second.route == VoiceRoute::Music) return Mix_PlayingMusic() != 0;
  return it->second.channel >= 0 && Mix_Playing(it->second.channel) != 0;
}

}  // namespace crewsdl
