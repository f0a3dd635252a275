// WashScript: the pressure washer, which cleans stains and keeps count of the dirt it took up.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// The pressure washer: cleans like the mop; no full state, no particles.
class WashScript : public platform::Component {
 public:
  platform::Ref<platform::Button> CleanBtn;
  bool Wash = false;  // the clean action is held
  bool _isEnable = false;
  float dirtPercentage = 0.0f;
  float maxDirtiness = 100.0f;
  float powerFactor = 1.0f;
  float cleaningPower = 1.0f;
  std::string toolID;
  float currentDirtiness = 0.0f;

  void Start() override;
  void Update() override;

  void SetPower();
  void GetProgress();
  void LoadProgress();
  void SaveProgress();
  void EnableWash();
  void DisableWash();
  void DoWash(bool _wash);
  void Clean();
  void AccumulateDirt(float cleaningDone, float dirtinessModifier);
  void ResetToolDirtiness();

  static void Describe(platform::ClassBuilder<WashScript>& b);
};
