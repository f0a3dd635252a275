#include "game/app/settings_panel.h"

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

void Settings::Start() { /* unbuilt */
}
void Settings::OnMusicToggleChanged(bool) { /* unbuilt */
}
void Settings::OnSfxToggleChanged(bool) { /* unbuilt */
}
void Settings::OnRotationChanged(float) { /* unbuilt */
}
void Settings::Describe(platform::ClassBuilder<Settings>& b) {
  b.Field("musicToggle", &Settings::musicToggle)
      .Field("sfxToggle", &Settings::sfxToggle)
      .Field("rotationSlide", &Settings::rotationSlide)
      .Method("OnMusicToggleChanged", &Settings::OnMusicToggleChanged)
      .Method("OnSfxToggleChanged", &Settings::OnSfxToggleChanged)
      .Method("OnRotationChanged", &Settings::OnRotationChanged);
}
