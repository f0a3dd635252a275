// SpongeScript: the sponge, which takes up the dirt of the stains it cleans until it is full.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// The sponge: cleans "GroundStain" and "SpongeStain" stains.
class SpongeScript : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> _CleanParticles;
  platform::Ref<platform::SceneObject> _DirtyParticles;
  platform::Ref<platform::Button> CleanBtn;
  platform::Ref<platform::SceneObject> CleanBtnArrow;
  platform::Ref<platform::Button> WashBtn;
  platform::Ref<platform::SceneObject> WashBtnArrow;
  bool Sponge = false;  // the clean action is held
  bool _isEnable = false;
  float dirtPercentage = 0.0f;
  float maxDirtiness = 100.0f;
  float powerFactor = 1.0f;
  float cleaningPower = 1.0f;
  std::string toolID;
  float currentDirtiness = 0.0f;
  bool isDirty = false;

  void Start() override;
  void Update() override;

  void SetPower();
  void GetProgress();
  void LoadProgress();
  void SaveProgress();
  void EnableSponge();
  void DisableSponge();
  void EnableSpongeWash();
  void DisableSpongeWash();
  void DoSponge(bool _sponge);
  void Clean();
  void AccumulateDirt(float cleaningDone, float dirtinessModifier);
  void WashSponge();
  void ResetToolDirtiness();

  static void Describe(platform::ClassBuilder<SpongeScript>& b);
};
