// MopScript: the mop, which takes up the dirt of the stains it cleans until it is full.
#pragma once

#include <string>

#include "game/cleaning/cleaning_tool.h"
#include "platform/fwd.h"
#include "platform/scene/ref.h"

class GameData;
class SoundManager;

// The mop: cleans "GroundStain" stains; its capacity is the record's MopPower + ExtraMopPower;
// its dirt is stored under toolID + "_Dirtiness". Washed in the water bucket or at the sink.
class MopScript : public CleaningTool<MopScript> {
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

  void Start() override;   // wash button listener, particle colour, stored dirt
  void Update() override;  // the tool step

  void SetPower();
  // On selection: capacity from the record, the stored dirt (and the dirt bar), the full check.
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

 private:
  friend class CleaningTool<MopScript>;
  static constexpr bool kFillsUp = true;
  bool& Held() { return Mop; }
  void Animate(ToolSelector& hands, bool cleaning);
  void AnimateWash(ToolSelector& hands);
  const platform::AudioClip* LoopClip(const SoundManager& sound) const;
  int CapacityFromRecord(const GameData& record) const;
  void OnFull() {}
  void OnWashed() {}
  void OnLoaded();
};
