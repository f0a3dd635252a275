#include "game/store/hero_handler_script.h"

#include "game/store/store_controller.h"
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

void HeroHandlerScript::EnableSkills() { /* unbuilt */
}
void HeroHandlerScript::Describe(platform::ClassBuilder<HeroHandlerScript>& b) {
  b.Method("EnableSkills", &HeroHandlerScript::EnableSkills);
}
