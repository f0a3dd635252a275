#include "game/cleaning/water_bucket_script.h"

#include "game/cleaning/mop_script.h"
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

void WaterBucketScript::Start() { /* unbuilt */
}
void WaterBucketScript::AccumulateDirt(float) { /* unbuilt */
}
void WaterBucketScript::UpdateWaterState() { /* unbuilt */
}
void WaterBucketScript::EnableParticles() { /* unbuilt */
}
void WaterBucketScript::DisableParticles() { /* unbuilt */
}
void WaterBucketScript::ReplaceWater() { /* unbuilt */
}
void WaterBucketScript::GetProgress() { /* unbuilt */
}
void WaterBucketScript::LoadProgress() { /* unbuilt */
}
void WaterBucketScript::SaveProgress() { /* unbuilt */
}
void WaterBucketScript::WashTool(platform::SceneObject&) { /* unbuilt */
}
void WaterBucketScript::Describe(platform::ClassBuilder<WaterBucketScript>& b) {
  b.Field("waterSplashParticles", &WaterBucketScript::waterSplashParticles)
      .Field("maxDirtiness", &WaterBucketScript::maxDirtiness)
      .Field("currentDirtiness", &WaterBucketScript::currentDirtiness)
      .Field("waterRenderer", &WaterBucketScript::waterRenderer)
      .Field("cleanWaterColor", &WaterBucketScript::cleanWaterColor)
      .Field("dirtyWaterColor", &WaterBucketScript::dirtyWaterColor)
      .Field("mopScript", &WaterBucketScript::mopScript)
      .Field("spongeScript", &WaterBucketScript::spongeScript)
      .Field("bucketID", &WaterBucketScript::bucketID)
      .Field("isDirty", &WaterBucketScript::isDirty)
      .Method("AccumulateDirt", &WaterBucketScript::AccumulateDirt)
      .Method("UpdateWaterState", &WaterBucketScript::UpdateWaterState)
      .Method("EnableParticles", &WaterBucketScript::EnableParticles)
      .Method("DisableParticles", &WaterBucketScript::DisableParticles)
      .Method("ReplaceWater", &WaterBucketScript::ReplaceWater)
      .Method("GetProgress", &WaterBucketScript::GetProgress)
      .Method("LoadProgress", &WaterBucketScript::LoadProgress)
      .Method("SaveProgress", &WaterBucketScript::SaveProgress);
}
