#include "game/store/safe_house_finish.h"

#include <string>

#include "game/core/game_data.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/assets.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace {

// The index of the entry in use, or -1 when none is.
int InUseIndex(const SharedList<StoreProduct>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].inUse) return static_cast<int>(i);
  }
  return -1;
}

// Every renderer of the objects and their children takes the texture of the finish in use;
// nothing changes while no finish is in use or the scene has no texture for it.
void Apply(platform::Log& log, const std::vector<platform::Ref<platform::SceneObject>>& objects,
           const std::vector<const platform::Texture*>& textures, int index, const char* what) {
  if (index < 0) return;
  if (index >= static_cast<int>(textures.size()) || textures[index] == nullptr) {
    log.Warning(std::string("No texture for the safe house's ") + what + " finish " +
                std::to_string(index));
    return;
  }
  for (const auto& object : objects) {
    if (!object) continue;
    for (platform::MeshRenderer* renderer :
         object->GetComponentsInChildren<platform::MeshRenderer>(true)) {
      renderer->GetMaterial().mainTexture = textures[index];
    }
  }
}

}  // namespace

void SafeHouseFinish::Start() {
  ShowFinishes();
}

void SafeHouseFinish::ShowFinishes() {
  const GameData& data = GameData::Instance(GetEngine());
  Apply(GetLog(), Walls, WallTextures, InUseIndex(data.Walls), "wall");
  Apply(GetLog(), Floors, FloorTextures, InUseIndex(data.Floors), "floor");
}

void SafeHouseFinish::Describe(platform::ClassBuilder<SafeHouseFinish>& b) {
  b.Field("Walls", &SafeHouseFinish::Walls)
      .Field("Floors", &SafeHouseFinish::Floors)
      .Field("WallTextures", &SafeHouseFinish::WallTextures)
      .Field("FloorTextures", &SafeHouseFinish::FloorTextures)
      .Method("ShowFinishes", &SafeHouseFinish::ShowFinishes);
}
