#include "platform/audio/audio_system.h"

namespace platform {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) { (void)engine_; }
AudioSystem::~AudioSystem() = default;

}  // namespace platform
