// HeroHandlerScript: the computer's hero page with its three tabs: skills, fame and missions.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class HeroFameScript;
class HeroSkillsScript;

// Switches the hero page's tabs; the chosen tab's button is drawn larger.
class HeroHandlerScript : public platform::Component {
 public:
  platform::Ref<platform::Button> SkillsBtn;
  platform::Ref<platform::Button> FameBtn;
  platform::Ref<platform::Button> MissionsBtn;
  platform::Ref<HeroSkillsScript> SkillsPanel;
  platform::Ref<HeroFameScript> FamePanel;
  platform::Ref<platform::SceneObject> MissionsPanel;

  void Start() override;  // the skills tab's listener

  void Init();
  void EnableSkills();
  void EnableFame();
  void EnableMissions();
  void DisableAllPanels();

  static void Describe(platform::ClassBuilder<HeroHandlerScript>& b);
};
