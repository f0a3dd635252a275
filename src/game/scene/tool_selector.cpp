#include "game/scene/tool_selector.h"

#include "game/ui/delayed_counter.h"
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

void ToolSelector::Start() { /* unbuilt */
}
void ToolSelector::SetMopTexture() { /* unbuilt */
}
void ToolSelector::SetTrashBinTexture() { /* unbuilt */
}
void ToolSelector::SetWasherTexture() { /* unbuilt */
}
void ToolSelector::SetBucketTexture() { /* unbuilt */
}
void ToolSelector::ResetAnimStates() { /* unbuilt */
}
void ToolSelector::SetHands() { /* unbuilt */
}
void ToolSelector::PickSponge() { /* unbuilt */
}
void ToolSelector::PickMop() { /* unbuilt */
}
void ToolSelector::PickTrash() { /* unbuilt */
}
void ToolSelector::PickWaterBucket() { /* unbuilt */
}
void ToolSelector::PickWasher() { /* unbuilt */
}
void ToolSelector::EnableWasher() { /* unbuilt */
}
void ToolSelector::DoSponge() { /* unbuilt */
}
void ToolSelector::StopSponge() { /* unbuilt */
}
void ToolSelector::DoMop() { /* unbuilt */
}
void ToolSelector::StopMop() { /* unbuilt */
}
void ToolSelector::DoWash() { /* unbuilt */
}
void ToolSelector::StopWash() { /* unbuilt */
}
void ToolSelector::WashSponge() { /* unbuilt */
}
void ToolSelector::WashMop() { /* unbuilt */
}
void ToolSelector::Trash() { /* unbuilt */
}
void ToolSelector::SetSpongeTexture() { /* unbuilt */
}
void ToolSelector::Describe(platform::ClassBuilder<ToolSelector>& b) {
  b.Field("_handsAnimator", &ToolSelector::_handsAnimator)
      .Field("_mopAnimator", &ToolSelector::_mopAnimator)
      .Field("_washerAnimator", &ToolSelector::_washerAnimator)
      .Field("WaterBucket", &ToolSelector::WaterBucket)
      .Field("Washer", &ToolSelector::Washer)
      .Field("Sponge", &ToolSelector::Sponge)
      .Field("Mop", &ToolSelector::Mop)
      .Field("TrashBin", &ToolSelector::TrashBin)
      .Field("WaterBucketObj", &ToolSelector::WaterBucketObj)
      .Field("WasherObj", &ToolSelector::WasherObj)
      .Field("SpongeTextures", &ToolSelector::SpongeTextures)
      .Field("MopTextures", &ToolSelector::MopTextures)
      .Field("TrashBinTextures", &ToolSelector::TrashBinTextures)
      .Field("WaterBucketTextures", &ToolSelector::WaterBucketTextures)
      .Field("WasherTextures", &ToolSelector::WasherTextures)
      .Method("SetMopTexture", &ToolSelector::SetMopTexture)
      .Method("SetTrashBinTexture", &ToolSelector::SetTrashBinTexture)
      .Method("SetWasherTexture", &ToolSelector::SetWasherTexture)
      .Method("SetBucketTexture", &ToolSelector::SetBucketTexture)
      .Method("ResetAnimStates", &ToolSelector::ResetAnimStates)
      .Method("SetHands", &ToolSelector::SetHands)
      .Method("PickSponge", &ToolSelector::PickSponge)
      .Method("PickMop", &ToolSelector::PickMop)
      .Method("PickTrash", &ToolSelector::PickTrash)
      .Method("PickWaterBucket", &ToolSelector::PickWaterBucket)
      .Method("PickWasher", &ToolSelector::PickWasher)
      .Method("EnableWasher", &ToolSelector::EnableWasher)
      .Method("DoSponge", &ToolSelector::DoSponge)
      .Method("StopSponge", &ToolSelector::StopSponge)
      .Method("DoMop", &ToolSelector::DoMop)
      .Method("StopMop", &ToolSelector::StopMop)
      .Method("DoWash", &ToolSelector::DoWash)
      .Method("StopWash", &ToolSelector::StopWash)
      .Method("WashSponge", &ToolSelector::WashSponge)
      .Method("WashMop", &ToolSelector::WashMop)
      .Method("Trash", &ToolSelector::Trash);
}
