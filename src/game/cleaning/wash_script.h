// WashScript: the pressure washer, which cleans stains and keeps count of the dirt it took up.
#pragma once

#include <string>

#include "game/cleaning/cleaning_tool.h"
#include "platform/fwd.h"
#include "platform/scene/ref.h"

class GameData;

// The pressure washer: cleans "GroundStain" stains like the mop, with no full indication, no
// particles and no wash button (only the sink cleans it). Its capacity follows the equipped
// washer's power (the record's WasherPower); its dirt is stored under toolID + "_Dirtiness".
class WashScript : public CleaningTool<WashScript> {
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

  void Start() override;   // stored dirt
  void Update() override;  // the tool step

  // Capacity = the record's WasherPower.
  void SetPower();
  // On selection: the same as LoadProgress.
  void GetProgress();
  // Takes the capacity from the record, then the stored dirt (and the dirt bar), so that
  // selecting the washer also picks up a washer bought since.
  void LoadProgress();
  void SaveProgress();
  void EnableWash();
  void DisableWash();
  void DoWash(bool _wash);
  void Clean();
  void AccumulateDirt(float cleaningDone, float dirtinessModifier);
  void ResetToolDirtiness();

  static void Describe(platform::ClassBuilder<WashScript>& b);

 private:
  friend class CleaningTool<WashScript>;
  static constexpr bool kFillsUp = false;
  bool& Held() { return Wash; }
  void Animate(ToolSelector& hands, bool cleaning);
  int CapacityFromRecord(const GameData& record) const;
};
