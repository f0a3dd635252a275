#include "game/missions/tutorial_manager.h"

#include "game/app/swipe_detector.h"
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

void TutorialManager::Start() { /* unbuilt */
}
void TutorialManager::EnableProps() { /* unbuilt */
}
void TutorialManager::DisableProps() { /* unbuilt */
}
void TutorialManager::Init() { /* unbuilt */
}
void TutorialManager::Describe(platform::ClassBuilder<TutorialManager>& b) {
  b.Field("_swipe", &TutorialManager::_swipe)
      .Field("Props", &TutorialManager::Props)
      .Method("EnableProps", &TutorialManager::EnableProps)
      .Method("DisableProps", &TutorialManager::DisableProps);
}
