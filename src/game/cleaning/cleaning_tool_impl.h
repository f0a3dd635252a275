// The members of CleaningTool<Tool>, included by the three tool sources only (each instantiates
// the base for its own class).
#pragma once

#include <algorithm>

#include "game/app/sound_manager.h"
#include "game/cleaning/blood_color_selection.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/cleaning_tool.h"
#include "game/cleaning/progress_key_checks.h"
#include "game/cleaning/water_bucket_script.h"
#include "game/core/game_data.h"
#include "game/missions/mission_script.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/scene/tool_selector.h"
#include "platform/engine.h"
#include "platform/io/format.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace cleaning_tool_detail {

inline void SetActiveIfSet(const platform::Ref<platform::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// For components such as buttons, which are switched through the object that carries them. A plain
// object reference picks the non-template overload above.
template <class Control>
void SetActiveIfSet(const platform::Ref<Control>& control, bool active) {
  if (control) control->Object().SetActive(active);
}

}  // namespace cleaning_tool_detail

template <class Tool>
GameManager* CleaningTool<Tool>::Manager() {
  // Looks for the controller again on each call until one is found, then keeps the reference.
  if (!manager_) manager_.Reset(GameManager::Find(GetEngine()));
  return manager_.Get();
}

template <class Tool>
ToolSelector* CleaningTool<Tool>::PlayerTools() {
  GameManager* manager = Manager();
  return manager != nullptr ? manager->_playerTools.Get() : nullptr;
}

template <class Tool>
std::string CleaningTool<Tool>::Key() {
  // The tool's ID keeps the stored dirt of the tools apart: two tools with the same ID would
  // overwrite each other's value.
  return Self().toolID + ProgressKeys::kDirtiness;
}

template <class Tool>
void CleaningTool<Tool>::StartTool() {
  Tool& tool = Self();
  CheckToolId(*this, tool.toolID);
  if constexpr (Tool::kFillsUp) {
    GameManager* manager = Manager();
    if (manager != nullptr && manager->_bloodColorSelection && tool._DirtyParticles) {
      if (auto* particles =
              tool._DirtyParticles->template GetComponentInChildren<platform::ParticleSystem>(
                  true)) {
        particles->startColor = manager->_bloodColorSelection->LoadSelectedColor();
      }
    }
  }
  tool.LoadProgress();
}

template <class Tool>
void CleaningTool<Tool>::ToolStep() {
  Tool& tool = Self();
  // A tool that is not on offer does not touch the hands' animation at all, so WithdrawClean has
  // to switch the cleaning animation off itself.
  if (!tool._isEnable) return;
  if (!tool.Held()) {
    if (ToolSelector* hands = PlayerTools()) tool.Animate(*hands, false);
    return;
  }
  // Clean comes before ShowParticles reads isDirty, so a tool that fills up in this step shows the
  // dirty particles at once.
  tool.Clean();
  if (ToolSelector* hands = PlayerTools()) tool.Animate(*hands, true);
  if constexpr (Tool::kFillsUp) ShowParticles();
}

// Runs every frame while the tool is held, so it acts only when the wanted effect is not active
// yet. The other effect goes off in the same step, which keeps the two from showing together.
template <class Tool>
void CleaningTool<Tool>::ShowParticles() {
  Tool& tool = Self();
  using cleaning_tool_detail::SetActiveIfSet;
  if (tool.isDirty) {
    if (tool._DirtyParticles && !tool._DirtyParticles->ActiveSelf()) {
      tool._DirtyParticles->SetActive(true);
      SetActiveIfSet(tool._CleanParticles, false);
    }
  } else if (tool._CleanParticles && !tool._CleanParticles->ActiveSelf()) {
    tool._CleanParticles->SetActive(true);
    SetActiveIfSet(tool._DirtyParticles, false);
  }
}

template <class Tool>
void CleaningTool<Tool>::HideParticles() {
  Tool& tool = Self();
  cleaning_tool_detail::SetActiveIfSet(tool._CleanParticles, false);
  cleaning_tool_detail::SetActiveIfSet(tool._DirtyParticles, false);
}

// One cleaning step: it takes the stain from the scene controller, lets it be cleaned and passes
// the result on as dirt. A stain that is already clean is reported to the mission instead and adds
// no dirt.
template <class Tool>
void CleaningTool<Tool>::CleanStain() {
  Tool& tool = Self();
  GameManager* manager = Manager();
  BloodStainScript* stain = manager != nullptr ? manager->_stain.Get() : nullptr;
  // A full tool stops here until it is washed or its capacity grows. With capacity 0 even an empty
  // tool stops, as 0 < 0 is false.
  if (stain == nullptr || !(tool.currentDirtiness < tool.maxDirtiness)) {
    GetLog().Info("objectToClean is null, or tool is dirty");
    return;
  }
  if (stain->IsCleaned()) {
    // Reported once: a stain already made undetectable (by an earlier frame, at its start or by
    // the clean-stains reward) is not counted again.
    // The task is counted (and saved) before the stain is stored as reported: a game stopped
    // between the two can at worst count this stain twice, never leave the job short of one.
    if (!stain->IsUndetectable()) {
      if (MissionScript* mission = manager->CurrentMission.Get()) {
        mission->UpdateMissionTasks(TaskType::RemoveStain, 1);
      }
      stain->MakeObjectUndetectable();
    }
    GetLog().Info("Object is fully cleaned, no more dirt accumulation.");
    return;
  }
  // The dirt follows what the stain returns for this step, not the tool's cleaning power directly.
  const float done = stain->Clean(tool.cleaningPower);
  tool.AccumulateDirt(done, stain->dirtinessModifier);
}

template <class Tool>
void CleaningTool<Tool>::TakeUpDirt(float cleaningDone, float dirtinessModifier) {
  Tool& tool = Self();
  // With dirt 95 of 100, powerFactor 2, 4 cleaned and modifier 1, this gives 95 + 2 * 4 * 1 = 103.
  // The clamp below makes it 100, so the fraction is 1 and the tool counts as full.
  const float taken = tool.currentDirtiness + tool.powerFactor * cleaningDone * dirtinessModifier;
  tool.currentDirtiness = std::max(0.0f, std::min(taken, tool.maxDirtiness));
  tool.dirtPercentage = DirtFraction(tool.currentDirtiness, tool.maxDirtiness);
  SetToolBar(GetEngine(), tool.dirtPercentage);
  if constexpr (Tool::kFillsUp) {
    tool.isDirty = tool.currentDirtiness >= tool.maxDirtiness;
    // CleanStain turns a full tool away, so cleaning does not come back here until there is room
    // for dirt again.
    if (tool.isDirty) {
      cleaning_tool_detail::SetActiveIfSet(tool.CleanBtnArrow, false);
      tool.OnFull();
      if (GameManager* manager = Manager()) manager->EnableToolDirty();
    }
  } else {
    GetLog().Info("dirtPercentage is " + platform::FormatFloat(tool.dirtPercentage));
  }
  // Saved on every call, so the stored dirt keeps up with each step and not only with the end of a
  // hold.
  SaveDirt();
}

template <class Tool>
void CleaningTool<Tool>::ApplyCapacity() {
  Tool& tool = Self();
  // Changes maxDirtiness alone. The fraction and the bar keep their old values until LoadDirt or
  // TakeUpDirt works them out again, and isDirty until CheckFull or TakeUpDirt does.
  tool.maxDirtiness = static_cast<float>(tool.CapacityFromRecord(GameData::Instance(GetEngine())));
}

// Needs maxDirtiness to be set already, since the fraction is worked out from it: call
// ApplyCapacity first. Whether the loaded dirt makes the tool full is for CheckFull to decide.
template <class Tool>
void CleaningTool<Tool>::LoadDirt() {
  Tool& tool = Self();
  const std::string key = Key();
  if (PrefHas(GetEngine(), key)) {
    tool.currentDirtiness = PrefFloat(GetEngine(), key, 0.0f);
    if constexpr (Tool::kFillsUp) tool.OnLoaded();
  } else {
    tool.currentDirtiness = 0.0f;
  }
  tool.dirtPercentage = DirtFraction(tool.currentDirtiness, tool.maxDirtiness);
  SetToolBar(GetEngine(), tool.dirtPercentage);
}

template <class Tool>
void CleaningTool<Tool>::SaveDirt() {
  SavePrefFloat(GetEngine(), Key(), Self().currentDirtiness);
}

// Judges the dirt and capacity as they stand, for use after either has changed without cleaning.
// Unlike TakeUpDirt it does not call OnFull, and it leaves an indication already showing in place;
// ResetDirt takes that away.
template <class Tool>
void CleaningTool<Tool>::CheckFull() {
  Tool& tool = Self();
  tool.isDirty = tool.currentDirtiness >= tool.maxDirtiness;
  if (!tool.isDirty) return;
  cleaning_tool_detail::SetActiveIfSet(tool.CleanBtnArrow, false);
  if (GameManager* manager = Manager()) manager->EnableToolDirty();
}

template <class Tool>
void CleaningTool<Tool>::OfferClean() {
  Tool& tool = Self();
  // Lets ToolStep run; cleaning itself still waits for the held flag.
  tool._isEnable = true;
  cleaning_tool_detail::SetActiveIfSet(tool.CleanBtn, true);
  if constexpr (Tool::kFillsUp) {
    // A full tool still gets its button, but no arrow or dimming, because it could not clean if
    // the player followed the prompt.
    if (ToolTutorialDone(GetEngine()) || tool.isDirty) return;
    cleaning_tool_detail::SetActiveIfSet(tool.CleanBtnArrow, true);
    DimForToolPrompt(GetEngine());
  }
}

template <class Tool>
void CleaningTool<Tool>::WithdrawClean() {
  Tool& tool = Self();
  // Read before the flag is cleared, because the sound check further down needs to know whether
  // this tool was in use.
  const bool wasHeld = tool.Held();
  tool.Held() = false;
  tool._isEnable = false;
  if (ToolSelector* hands = PlayerTools()) tool.Animate(*hands, false);
  cleaning_tool_detail::SetActiveIfSet(tool.CleanBtn, false);
  if constexpr (Tool::kFillsUp) {
    // Only this tool's own cleaning sound: the probe withdraws the offer on every look-away,
    // and another job's loop (the sink's water) must play on.
    if (SoundManager* sound = SoundManager::Find(GetEngine()); sound != nullptr && wasHeld) {
      sound->StopSfxLoop();
    }
    HideParticles();
    // Outside the tutorial the dark background is left alone, since it belongs to the UI and other
    // prompts use it too.
    if (!InToolTutorial(GetEngine())) return;
    cleaning_tool_detail::SetActiveIfSet(tool.CleanBtnArrow, false);
    EndToolPromptDimming(GetEngine());
  }
}

template <class Tool>
void CleaningTool<Tool>::OfferWash() {
  Tool& tool = Self();
  // A tool without dirt has nothing to wash off, so it gets neither button nor prompt.
  if (!(tool.currentDirtiness > 0.0f)) return;
  cleaning_tool_detail::SetActiveIfSet(tool.WashBtn, true);
  if (ToolTutorialDone(GetEngine())) return;
  cleaning_tool_detail::SetActiveIfSet(tool.WashBtnArrow, true);
  DimForToolPrompt(GetEngine());
}

template <class Tool>
void CleaningTool<Tool>::WithdrawWash() {
  cleaning_tool_detail::SetActiveIfSet(Self().WashBtn, false);
}

template <class Tool>
void CleaningTool<Tool>::Hold(bool held) {
  Tool& tool = Self();
  if constexpr (Tool::kFillsUp) {
    SoundManager* sound = SoundManager::Find(GetEngine());
    if (held) {
      if (sound != nullptr) sound->PlaySfxLoop(tool.LoopClip(*sound));
    } else {
      if (sound != nullptr) sound->StopSfxLoop();
      HideParticles();
    }
  }
  // ToolStep reads this flag each frame: when set it cleans, when clear it goes back to the idle
  // animation.
  tool.Held() = held;
}

// Starts the wash and hands the tool's object to the bucket. This function does not change the
// dirt; ResetDirt is the step that clears it.
template <class Tool>
void CleaningTool<Tool>::WashInBucket() {
  Tool& tool = Self();
  if (ToolSelector* hands = PlayerTools()) tool.AnimateWash(*hands);
  tool.OnWashed();
  GameManager* manager = Manager();
  if (manager == nullptr || !manager->_waterBucket) {
    GetLog().Warning("No water bucket to wash the tool in");
    return;
  }
  manager->_waterBucket->WashTool(Object());
}

// Undoes the full state as a whole: dirt, fraction, bar, indication and flag. The wash button goes
// too, as OfferWash shows it only for a tool with dirt.
template <class Tool>
void CleaningTool<Tool>::ResetDirt() {
  Tool& tool = Self();
  tool.currentDirtiness = 0.0f;
  tool.dirtPercentage = 0.0f;
  SetToolBar(GetEngine(), 0.0f);
  if constexpr (Tool::kFillsUp) {
    if (GameManager* manager = Manager()) manager->DisableToolDirty();
    cleaning_tool_detail::SetActiveIfSet(tool.WashBtn, false);
    tool.isDirty = false;
  }
  // Stores the 0, otherwise the next LoadDirt would bring the old dirt back.
  SaveDirt();
}
