#include "game/cleaning/mop_script.h"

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

void MopScript::Start() { /* unbuilt */
}
void MopScript::Update() { /* unbuilt */
}
void MopScript::GetProgress() { /* unbuilt */
}
void MopScript::LoadProgress() { /* unbuilt */
}
void MopScript::SaveProgress() { /* unbuilt */
}
void MopScript::EnableMop() { /* unbuilt */
}
void MopScript::DisableMop() { /* unbuilt */
}
void MopScript::EnableMopWash() { /* unbuilt */
}
void MopScript::DisableMopWash() { /* unbuilt */
}
void MopScript::DoMop(bool) { /* unbuilt */
}
void MopScript::Clean() { /* unbuilt */
}
void MopScript::AccumulateDirt(float, float) { /* unbuilt */
}
void MopScript::WashMop() { /* unbuilt */
}
void MopScript::ResetToolDirtiness() { /* unbuilt */
}
void MopScript::SetPower() { /* unbuilt */
}
void MopScript::Describe(platform::ClassBuilder<MopScript>& b) {
  b.Field("_CleanParticles", &MopScript::_CleanParticles)
      .Field("_DirtyParticles", &MopScript::_DirtyParticles)
      .Field("CleanBtn", &MopScript::CleanBtn)
      .Field("CleanBtnArrow", &MopScript::CleanBtnArrow)
      .Field("WashBtn", &MopScript::WashBtn)
      .Field("WashBtnArrow", &MopScript::WashBtnArrow)
      .Field("Mop", &MopScript::Mop)
      .Field("dirtPercentage", &MopScript::dirtPercentage)
      .Field("maxDirtiness", &MopScript::maxDirtiness)
      .Field("powerFactor", &MopScript::powerFactor)
      .Field("cleaningPower", &MopScript::cleaningPower)
      .Field("toolID", &MopScript::toolID)
      .Field("currentDirtiness", &MopScript::currentDirtiness)
      .Field("isDirty", &MopScript::isDirty)
      .Method("GetProgress", &MopScript::GetProgress)
      .Method("LoadProgress", &MopScript::LoadProgress)
      .Method("SaveProgress", &MopScript::SaveProgress)
      .Method("EnableMop", &MopScript::EnableMop)
      .Method("DisableMop", &MopScript::DisableMop)
      .Method("EnableMopWash", &MopScript::EnableMopWash)
      .Method("DisableMopWash", &MopScript::DisableMopWash)
      .Method("DoMop", &MopScript::DoMop)
      .Method("Clean", &MopScript::Clean)
      .Method("WashMop", &MopScript::WashMop)
      .Method("ResetToolDirtiness", &MopScript::ResetToolDirtiness);
}
