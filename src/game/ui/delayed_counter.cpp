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

void DelayedCounter::Start() { /* unbuilt */
}
platform::Routine DelayedCounter::Count(bool, int, int) { /* unbuilt */
  co_return;
}
void DelayedCounter::StartCounting(bool, int, int, std::function<void()>) { /* unbuilt */
}
void DelayedCounter::Describe(platform::ClassBuilder<DelayedCounter>& b) {
  b.Field("ParticleObj", &DelayedCounter::ParticleObj).Field("animator", &DelayedCounter::animator);
}
