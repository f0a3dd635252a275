#include "game/cleaning/blood_stain_script.h"

#include "game/scene/game_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/animator.h"
#include "platform/render/assets.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

void BloodStainScript::Start() { /* unbuilt */
}
bool BloodStainScript::IsCleaned() const { /* unbuilt */
  return false;
}
void BloodStainScript::MakeObjectUndetectable() { /* unbuilt */
}
void BloodStainScript::SetObjectAlpha(float) { /* unbuilt */
}
float BloodStainScript::Alpha() const { /* unbuilt */
  return 0.0f;
}
void BloodStainScript::ResetObject() { /* unbuilt */
}
std::string BloodStainScript::GenerateUniqueObjectID() const { /* unbuilt */
  return {};
}
void BloodStainScript::LoadProgress() { /* unbuilt */
}
void BloodStainScript::SaveProgress() { /* unbuilt */
}
void BloodStainScript::ResetProgress() { /* unbuilt */
}
float BloodStainScript::Clean(float) { /* unbuilt */
  return 0.0f;
}
void BloodStainScript::Describe(platform::ClassBuilder<BloodStainScript>& b) {
  b.Field("Arrow", &BloodStainScript::Arrow)
      .Field("Highlighter", &BloodStainScript::Highlighter)
      .Field("cleaningRate", &BloodStainScript::cleaningRate)
      .Field("dirtinessModifier", &BloodStainScript::dirtinessModifier)
      .Field("objectID", &BloodStainScript::objectID)
      .Method("MakeObjectUndetectable", &BloodStainScript::MakeObjectUndetectable)
      .Method("SetObjectAlpha", &BloodStainScript::SetObjectAlpha)
      .Method("ResetObject", &BloodStainScript::ResetObject)
      .Method("LoadProgress", &BloodStainScript::LoadProgress)
      .Method("SaveProgress", &BloodStainScript::SaveProgress)
      .Method("ResetProgress", &BloodStainScript::ResetProgress);
}
