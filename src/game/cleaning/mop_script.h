// MopScript: the mop, which takes up the dirt of the stains it cleans until it is full.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// The mop: cleans "GroundStain" stains.
class MopScript : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> _CleanParticles;
  platform::Ref<platform::SceneObject> _DirtyParticles;
  platform::Ref<platform::Button> CleanBtn;
  platform::Ref<platform::SceneObject> CleanBtnArrow;
  platform::Ref<platform::Button> WashBtn;
  platform::Ref<platform::SceneObject> WashBtnArrow;
  bool Mop = false;  // the clean action is held
  bool _isEnable = false;
  float dirtPercentage = 0.0f;
  float maxDirtiness = 100.0f;
  float powerFactor = 1.0f;
  float cleaningPower = 1.0f;
  std::string toolID;
  float currentDirtiness = 0.0f;
  bool isDirty = false;

  void Start() override;
  void Update() override;  // the tool step

  void SetPower();
  void GetProgress();
  void LoadProgress();
  void SaveProgress();
  void EnableMop();
  void DisableMop();
  void EnableMopWash();
  void DisableMopWash();
  void DoMop(bool _mop);
  void Clean();
  void AccumulateDirt(float cleaningDone, float dirtinessModifier);
  void WashMop();
  void ResetToolDirtiness();

  static void Describe(platform::ClassBuilder<MopScript>& b);
};
