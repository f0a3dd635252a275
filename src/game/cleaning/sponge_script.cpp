#include "game/cleaning/sponge_script.h"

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

void SpongeScript::Start() { /* unbuilt */
}
void SpongeScript::Update() { /* unbuilt */
}
void SpongeScript::SetPower() { /* unbuilt */
}
void SpongeScript::GetProgress() { /* unbuilt */
}
void SpongeScript::LoadProgress() { /* unbuilt */
}
void SpongeScript::SaveProgress() { /* unbuilt */
}
void SpongeScript::EnableSponge() { /* unbuilt */
}
void SpongeScript::DisableSponge() { /* unbuilt */
}
void SpongeScript::EnableSpongeWash() { /* unbuilt */
}
void SpongeScript::DisableSpongeWash() { /* unbuilt */
}
void SpongeScript::DoSponge(bool) { /* unbuilt */
}
void SpongeScript::Clean() { /* unbuilt */
}
void SpongeScript::AccumulateDirt(float, float) { /* unbuilt */
}
void SpongeScript::WashSponge() { /* unbuilt */
}
void SpongeScript::ResetToolDirtiness() { /* unbuilt */
}
void SpongeScript::Describe(platform::ClassBuilder<SpongeScript>& b) {
  b.Field("_CleanParticles", &SpongeScript::_CleanParticles)
      .Field("_DirtyParticles", &SpongeScript::_DirtyParticles)
      .Field("CleanBtn", &SpongeScript::CleanBtn)
      .Field("CleanBtnArrow", &SpongeScript::CleanBtnArrow)
      .Field("WashBtn", &SpongeScript::WashBtn)
      .Field("WashBtnArrow", &SpongeScript::WashBtnArrow)
      .Field("Sponge", &SpongeScript::Sponge)
      .Field("dirtPercentage", &SpongeScript::dirtPercentage)
      .Field("maxDirtiness", &SpongeScript::maxDirtiness)
      .Field("powerFactor", &SpongeScript::powerFactor)
      .Field("cleaningPower", &SpongeScript::cleaningPower)
      .Field("toolID", &SpongeScript::toolID)
      .Field("currentDirtiness", &SpongeScript::currentDirtiness)
      .Field("isDirty", &SpongeScript::isDirty)
      .Method("SetPower", &SpongeScript::SetPower)
      .Method("GetProgress", &SpongeScript::GetProgress)
      .Method("LoadProgress", &SpongeScript::LoadProgress)
      .Method("SaveProgress", &SpongeScript::SaveProgress)
      .Method("EnableSponge", &SpongeScript::EnableSponge)
      .Method("DisableSponge", &SpongeScript::DisableSponge)
      .Method("EnableSpongeWash", &SpongeScript::EnableSpongeWash)
      .Method("DisableSpongeWash", &SpongeScript::DisableSpongeWash)
      .Method("DoSponge", &SpongeScript::DoSponge)
      .Method("Clean", &SpongeScript::Clean)
      .Method("WashSponge", &SpongeScript::WashSponge)
      .Method("ResetToolDirtiness", &SpongeScript::ResetToolDirtiness);
}
