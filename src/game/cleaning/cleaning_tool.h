// CleaningTool<Tool>: what the mop, the sponge and the pressure washer share — the cleaning step
// on the stain in view, the dirt they take up and store, their clean and wash buttons — plus the
// tutorial dimming that the tools and the trash bin show next to their action buttons.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class GameManager;
class ToolSelector;

// dirt ÷ capacity; with a capacity that is not above 0, 1 when there is dirt, else 0.
float DirtFraction(float dirt, float capacity);
// Sets the scene controller's shared dirt bar, when there is one.
void SetToolBar(platform::Engine& engine, float fill);
// Dims the screen at 0.35 behind a tutorial prompt; once the dimming is open, the UI's tools
// button stops taking presses.
void DimForToolPrompt(platform::Engine& engine);
// Ends that dimming: the UI's tools button back under its controls panel, the dimming closed.
void EndToolPromptDimming(platform::Engine& engine);
// True while the tool tutorial of the first job runs (the record's Tutorial and CollectTools
// set, UseToolTutorial still clear): the disable operations then end the dimming.
bool InToolTutorial(platform::Engine& engine);
// The record's UseToolTutorial flag: set once the tool tutorial is over.
bool ToolTutorialDone(platform::Engine& engine);

// Base of the three cleaning tools; Tool is the tool class itself. Each tool keeps its own
// fields under its own names (currentDirtiness, maxDirtiness, CleanBtn, ... and its held flag
// Mop, Sponge or Wash) and gives the base a few hooks:
//   bool& Held();                                   the held flag
//   void Animate(ToolSelector&, bool cleaning);     the cleaning animation on or off
//   int CapacityFromRecord(const GameData&) const;  power + extra of the equipped product
//   static constexpr bool kFillsUp;                 mop and sponge: full state, particles,
//                                                   wash button and arrows; the washer: none
// and, for the tools that fill up:
//   void AnimateWash(ToolSelector&);                the wash animation
//   const AudioClip* LoopClip(const SoundManager&); the looping sound while held
//   void OnFull();                                  what else happens when it becomes full
//   void OnWashed();                                what else happens when it is washed
//   void OnLoaded();                                what else happens when stored dirt loads
template <class Tool>
class CleaningTool : public platform::Component {
 protected:
  // The scene controller (found once it exists; null when the scene has none).
  GameManager* Manager();
  ToolSelector* PlayerTools();

  void StartTool();  // particle colour, stored dirt
  void ToolStep();   // the every-frame step
  void CleanStain();
  void TakeUpDirt(float cleaningDone, float dirtinessModifier);
  void ApplyCapacity();  // capacity from the record
  void LoadDirt();
  void SaveDirt();
  void CheckFull();  // isDirty from dirt and capacity; the full indication when so
  void OfferClean();
  void WithdrawClean();
  void OfferWash();
  void WithdrawWash();
  void Hold(bool held);
  void WashInBucket();
  void ResetDirt();

 private:
  Tool& Self() { return static_cast<Tool&>(*this); }
  std::string Key();
  void ShowParticles();
  void HideParticles();

  platform::Ref<GameManager> manager_;
};
