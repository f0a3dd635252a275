/*
 * Writes a job's name, icon, reward and distance into one list button, overwriting what an earlier
 * job left there.
 */
#include "game/missions/mission_button_script.h"

#include <string>

#include "game/missions/mission_support.h"
#include "platform/content/registry.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// Arrow and NewObj are left alone; JobSelection shows one of them after this call.
void MissionButtonScript::Init(const JobValues& job) {
  missions::SetText(nameTxt, job.name);
  if (platform::Image* icon = iconImg.Get()) icon->sprite = job.icon;
  // A reward of 500 reads "+500$", and a distance of 40 reads "[40M]".
  missions::SetText(rewardTxt, "+" + std::to_string(job.reward) + "$");
  missions::SetText(distanceTxt, "[" + std::to_string(job.distance) + "M]");
}

void MissionButtonScript::Describe(platform::ClassBuilder<MissionButtonScript>& b) {
  b.Field("nameTxt", &MissionButtonScript::nameTxt)
      .Field("rewardTxt", &MissionButtonScript::rewardTxt)
      .Field("distanceTxt", &MissionButtonScript::distanceTxt)
      .Field("iconImg", &MissionButtonScript::iconImg)
      .Field("NewObj", &MissionButtonScript::NewObj)
      .Field("Arrow", &MissionButtonScript::Arrow);
}
