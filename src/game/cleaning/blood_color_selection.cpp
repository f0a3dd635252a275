#include "game/cleaning/blood_color_selection.h"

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

void BloodColorSelection::Start() { /* unbuilt */
}
platform::Color BloodColorSelection::LoadSelectedColor() { /* unbuilt */
  return {};
}
void BloodColorSelection::SelectColor(const platform::Color&) { /* unbuilt */
}
std::string BloodColorSelection::GetColor(const platform::Color&) const { /* unbuilt */
  return {};
}
void BloodColorSelection::EnableOutline(const platform::Color&) { /* unbuilt */
}
void BloodColorSelection::SelectRed() { /* unbuilt */
}
void BloodColorSelection::SelectBlue() { /* unbuilt */
}
void BloodColorSelection::SelectYellow() { /* unbuilt */
}
void BloodColorSelection::SelectGreen() { /* unbuilt */
}
void BloodColorSelection::Describe(platform::ClassBuilder<BloodColorSelection>& b) {
  b.Field("redButton", &BloodColorSelection::redButton)
      .Field("BlueButton", &BloodColorSelection::BlueButton)
      .Field("yellowButton", &BloodColorSelection::yellowButton)
      .Field("greenButton", &BloodColorSelection::greenButton)
      .Method("SelectRed", &BloodColorSelection::SelectRed)
      .Method("SelectBlue", &BloodColorSelection::SelectBlue)
      .Method("SelectYellow", &BloodColorSelection::SelectYellow)
      .Method("SelectGreen", &BloodColorSelection::SelectGreen);
}
