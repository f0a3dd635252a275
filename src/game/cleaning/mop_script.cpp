/*
 * Fits the mop onto the shared CleaningTool template. The public methods hand over to the base's
 * steps under the mop's own names, while the private hooks supply what is particular to the mop:
 * its animations, its sound loop and its capacity. Selecting the tool goes through GetProgress,
 * which sets the capacity, loads the dirt and then checks for a full mop.
 */
#include "game/cleaning/mop_script.h"

#include "game/cleaning/cleaning_tool_impl.h"
#include "platform/content/registry.h"

void MopScript::Start() {
  // The wash button is optional; without one, WashMop can still be called directly.
  if (WashBtn) WashBtn->onClick.Connect(*this, [this] { WashMop(); });
  StartTool();
}

void MopScript::Update() {
  ToolStep();
}

void MopScript::SetPower() {
  ApplyCapacity();
}

void MopScript::GetProgress() {
  // The order matters: the full check comes last so that it sees the capacity and the dirt just
  // loaded, not those of an earlier selection.
  SetPower();
  LoadProgress();
  CheckFull();
}

void MopScript::LoadProgress() {
  LoadDirt();
}

void MopScript::SaveProgress() {
  SaveDirt();
}

void MopScript::EnableMop() {
  OfferClean();
}

void MopScript::DisableMop() {
  WithdrawClean();
}

void MopScript::EnableMopWash() {
  OfferWash();
}

void MopScript::DisableMopWash() {
  WithdrawWash();
}

void MopScript::DoMop(bool _mop) {
  Hold(_mop);
}

void MopScript::Clean() {
  CleanStain();
}

void MopScript::AccumulateDirt(float cleaningDone, float dirtinessModifier) {
  TakeUpDirt(cleaningDone, dirtinessModifier);
}

void MopScript::WashMop() {
  WashInBucket();
}

void MopScript::ResetToolDirtiness() {
  ResetDirt();
}

void MopScript::Animate(ToolSelector& hands, bool cleaning) {
  // Called with false, this stops the mopping animation, so the end of cleaning needs a call as
  // well as its start.
  if (cleaning) {
    hands.DoMop();
  } else {
    hands.StopMop();
  }
}

void MopScript::AnimateWash(ToolSelector& hands) {
  hands.WashMop();
}

const platform::AudioClip* MopScript::LoopClip(const SoundManager& sound) const {
  return sound.mopping;
}

int MopScript::CapacityFromRecord(const GameData& record) const {
  // The two parts add up: a MopPower of 100 with an ExtraMopPower of 20 gives a capacity of 120.
  return record.MopPower + record.ExtraMopPower;
}

void MopScript::OnLoaded() {
  GetLog().Info("mop dirtiness is" + platform::FormatFloat(currentDirtiness));
}

void MopScript::Describe(platform::ClassBuilder<MopScript>& b) {
  // The strings are the names under which members are registered, so renaming a C++ member need
  // not change them. _isEnable and AccumulateDirt are not registered here.
  b.Field("_CleanParticles", &MopScript::_CleanParticles)
      .Field("_DirtyParticles", &MopScript::_DirtyParticles)
      .Field("CleanBtn", &MopScript::CleanBtn)
      .Field("CleanBtnArrow", &MopScript::CleanBtnArrow)
      .Field("WashBtn", &MopScript::WashBtn)
      .Field("WashBtnArrow", &MopScript::WashBtnArrow)
      .Field("Mop", &MopScript::Mop)
      .Field("dirtPercentage", &MopScript::dirtPercentage)
      .Field("maxDirtiness", &MopScript::maxDirtiness, {0.0, 1.0e6})
      .Field("powerFactor", &MopScript::powerFactor, {0.0, 1000.0})
      .Field("cleaningPower", &MopScript::cleaningPower, {0.0, 1000.0})
      .Field("toolID", &MopScript::toolID)
      .Field("currentDirtiness", &MopScript::currentDirtiness, {0.0, 1.0e6})
      .Field("isDirty", &MopScript::isDirty)
      .Method("SetPower", &MopScript::SetPower)
      .Method("GetProgress", &MopScript::GetProgress)
      .Method("LoadProgress", &MopScript::LoadProgress)
      .Method("SaveProgress", &MopScript::SaveProgress)
      .Method("EnableMop", &MopScript::EnableMop)
      .Method("DisableMop", &MopScript::DisableMop)
      .Method("EnableMopWash", &MopScript::EnableMopWash)
      .Method("DisableMopWash", &MopScript::DisableMopWash)
      .Method("DoMop", &MopScript::DoMop)
      .Method("Clean", &MopScript::Clean)
      .Method("WashMop", &MopScript::WashMop)
      .Method("ResetToolDirtiness", &MopScript::ResetToolDirtiness);
}
