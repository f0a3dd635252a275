// Small steps shared by the mission classes: showing an optional object, playing a sound of the
// sound manager, and reaching the current mission.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/ref.h"

namespace platform {
struct AudioClip;
}  // namespace platform

class MissionScript;
class SoundManager;

namespace missions {

// A clip field of the sound manager (&SoundManager::click).
using SoundClip = const platform::AudioClip* SoundManager::*;

// Sets the object active or inactive; an unset reference is skipped.
void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown);
// Sets the label's text; an unset label is skipped.
void SetText(const platform::Ref<platform::Text>& label, const std::string& text);
// Plays a one-shot effect of the sound manager, if there is one.
void PlaySound(platform::Engine& engine, SoundClip clip);
// The mission being played (GameManager::CurrentMission), or null.
MissionScript* CurrentMission(platform::Engine& engine);

}  // namespace missions
