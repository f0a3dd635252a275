// PickInitialTools: a starter tool lying in the safe house; picking it up unlocks the tool.
#pragma once

#include <string>

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// On the parent of the starter tool's object (the child carries the tag "ToolToPick").
class PickInitialTools : public platform::Component {
 public:
  platform::Ref<platform::Button> _Pick;  // shared by all starter tools
  bool EnableHand = false;
  std::string objectID;
  TaskType Type = TaskType::CollectSponge;
  const platform::AudioClip* voice = nullptr;

  void OnEnable() override;  // id and load

  void EnablePickButton();
  void DisablePickButton();
  void Collect();
  void PlayExtraSound();
  std::string GenerateUniqueObjectID() const;
  void LoadProgress();
  void SaveProgress();

  static void Describe(platform::ClassBuilder<PickInitialTools>& b);
};
