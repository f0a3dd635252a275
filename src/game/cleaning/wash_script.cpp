#include "game/cleaning/wash_script.h"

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

void WashScript::Start() { /* unbuilt */
}
void WashScript::Update() { /* unbuilt */
}
void WashScript::SetPower() { /* unbuilt */
}
void WashScript::GetProgress() { /* unbuilt */
}
void WashScript::LoadProgress() { /* unbuilt */
}
void WashScript::SaveProgress() { /* unbuilt */
}
void WashScript::EnableWash() { /* unbuilt */
}
void WashScript::DisableWash() { /* unbuilt */
}
void WashScript::DoWash(bool) { /* unbuilt */
}
void WashScript::Clean() { /* unbuilt */
}
void WashScript::AccumulateDirt(float, float) { /* unbuilt */
}
void WashScript::ResetToolDirtiness() { /* unbuilt */
}
void WashScript::Describe(platform::ClassBuilder<WashScript>& b) {
  b.Field("CleanBtn", &WashScript::CleanBtn)
      .Field("Wash", &WashScript::Wash)
      .Field("dirtPercentage", &WashScript::dirtPercentage)
      .Field("maxDirtiness", &WashScript::maxDirtiness)
      .Field("powerFactor", &WashScript::powerFactor)
      .Field("cleaningPower", &WashScript::cleaningPower)
      .Field("toolID", &WashScript::toolID)
      .Field("currentDirtiness", &WashScript::currentDirtiness)
      .Method("SetPower", &WashScript::SetPower)
      .Method("GetProgress", &WashScript::GetProgress)
      .Method("LoadProgress", &WashScript::LoadProgress)
      .Method("SaveProgress", &WashScript::SaveProgress)
      .Method("EnableWash", &WashScript::EnableWash)
      .Method("DisableWash", &WashScript::DisableWash)
      .Method("DoWash", &WashScript::DoWash)
      .Method("Clean", &WashScript::Clean)
      .Method("ResetToolDirtiness", &WashScript::ResetToolDirtiness);
}
