// SafeHouseFinish: shows the wall and floor finishes in use on the safe house.
#pragma once

#include <vector>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// The walls and floors of the safe house take the texture of the finish in use (the entry of the
// game record's Walls and Floors marked inUse; texture i belongs to catalogue entry i). Applied
// on the scene's first frame and whenever the store selects a finish.
class SafeHouseFinish : public platform::Component {
 public:
  std::vector<platform::Ref<platform::SceneObject>> Walls;  // with their children
  std::vector<platform::Ref<platform::SceneObject>> Floors;
  std::vector<const platform::Texture*> WallTextures;
  std::vector<const platform::Texture*> FloorTextures;

  void Start() override;
  void ShowFinishes();

  static void Describe(platform::ClassBuilder<SafeHouseFinish>& b);
};
