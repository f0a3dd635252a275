// MissionButtonScript: one job button of the job board.
#pragma once

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// Fills its texts and icon from a job.
class MissionButtonScript : public platform::Component {
 public:
  platform::Ref<platform::Text> nameTxt;
  platform::Ref<platform::Text> rewardTxt;
  platform::Ref<platform::Text> distanceTxt;
  platform::Ref<platform::Image> iconImg;
  platform::Ref<platform::SceneObject> NewObj;
  platform::Ref<platform::SceneObject> Arrow;

  void Init(const JobValues& job);

  static void Describe(platform::ClassBuilder<MissionButtonScript>& b);
};
