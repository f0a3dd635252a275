/*
 * Enters the component classes of the missions area in the registry, each under a string name that
 * is written out separately, so renaming a class does not change the name it is registered by.
 */
#include "game/register.h"

#include "game/missions/job_selection.h"
#include "game/missions/mission_button_script.h"
#include "game/missions/mission_script.h"
#include "game/missions/task_script.h"
#include "game/missions/tutorial_manager.h"
#include "game/missions/use_tools_tutorial_script.h"
#include "platform/content/registry.h"

void RegisterMissionsArea(platform::ComponentRegistry& registry) {
  registry.Register<JobSelection>("JobSelection");
  registry.Register<MissionButtonScript>("MissionButtonScript");
  registry.Register<MissionScript>("MissionScript");
  registry.Register<TaskScript>("TaskScript");
  registry.Register<TutorialManager>("TutorialManager");
  registry.Register<UseToolsTutorialScript>("UseToolsTutorialScript");
}
