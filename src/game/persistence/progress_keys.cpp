#include "game/persistence/progress_keys.h"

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

std::string ObjectIdOf(const platform::SceneObject&) { /* unbuilt */
  return {};
}
std::string ToolUnlockKey(int) { /* unbuilt */
  return {};
}
std::string JobCompletedKey(int, const std::string&) { /* unbuilt */
  return {};
}
std::string CutsceneKey(int, const std::string&) { /* unbuilt */
  return {};
}
bool IsFailedRestart(platform::Engine&) { /* unbuilt */
  return false;
}
int PrefInt(platform::Engine&, const std::string&, int fallback) { /* unbuilt */
  return fallback;
}
float PrefFloat(platform::Engine&, const std::string&, float fallback) { /* unbuilt */
  return fallback;
}
std::string PrefString(platform::Engine&, const std::string&,
                       const std::string& fallback) { /* unbuilt */
  return fallback;
}
bool PrefHas(platform::Engine&, const std::string&) { /* unbuilt */
  return false;
}
void SavePrefInt(platform::Engine&, const std::string&, int) { /* unbuilt */
}
void SavePrefFloat(platform::Engine&, const std::string&, float) { /* unbuilt */
}
void SavePrefString(platform::Engine&, const std::string&, const std::string&) { /* unbuilt */
}
void DeletePref(platform::Engine&, const std::string&) { /* unbuilt */
}
