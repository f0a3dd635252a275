/*
 * Looks up optional scene objects and managers for the mission classes and quietly does nothing,
 * or returns null, when one is absent.
 */
#include "game/missions/mission_support.h"

#include "game/app/sound_manager.h"
#include "game/missions/mission_script.h"
#include "game/scene/game_manager.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace missions {

void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (platform::SceneObject* target = object.Get()) target->SetActive(shown);
}

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (platform::Text* target = label.Get()) target->text = text;
}

// The clip is a pointer to member, resolved on the manager found here, so callers name a clip
// without holding a manager.
void PlaySound(platform::Engine& engine, SoundClip clip) {
  if (SoundManager* sound = SoundManager::Find(engine)) sound->PlaySfx(sound->*clip);
}

MissionScript* CurrentMission(platform::Engine& engine) {
  GameManager* game = GameManager::Find(engine);
  return game != nullptr ? game->CurrentMission.Get() : nullptr;
}

}  // namespace missions
