/*
 * Gives the shared CleaningTool steps the names that content and other scripts call, so nearly all
 * the work happens in the base template. The washer's own part is where its capacity comes from
 * and how the hands move; both hooks are private and open to the base through the friend
 * declaration. Selecting the washer runs GetProgress, which hands over to LoadProgress.
 */
#include "game/cleaning/wash_script.h"

#include "game/cleaning/cleaning_tool_impl.h"
#include "platform/content/registry.h"

void WashScript::Start() {
  StartTool();
}

void WashScript::Update() {
  ToolStep();
}

void WashScript::SetPower() {
  ApplyCapacity();
}

void WashScript::GetProgress() {
  LoadProgress();
}

void WashScript::LoadProgress() {
  // The capacity goes first, so that the dirt is loaded with the limit of the washer now equipped
  // already in place.
  SetPower();
  LoadDirt();
}

void WashScript::SaveProgress() {
  SaveDirt();
}

void WashScript::EnableWash() {
  OfferClean();
}

void WashScript::DisableWash() {
  WithdrawClean();
}

void WashScript::DoWash(bool _wash) {
  Hold(_wash);
}

void WashScript::Clean() {
  CleanStain();
}

void WashScript::AccumulateDirt(float cleaningDone, float dirtinessModifier) {
  TakeUpDirt(cleaningDone, dirtinessModifier);
}

void WashScript::ResetToolDirtiness() {
  ResetDirt();
}

void WashScript::Animate(ToolSelector& hands, bool cleaning) {
  if (cleaning) {
    hands.DoWash();
  } else {
    hands.StopWash();
  }
}

int WashScript::CapacityFromRecord(const GameData& record) const {
  return record.WasherPower;
}

// _isEnable is not listed, so content cannot set it by name.
void WashScript::Describe(platform::ClassBuilder<WashScript>& b) {
  b.Field("CleanBtn", &WashScript::CleanBtn)
      .Field("Wash", &WashScript::Wash)
      .Field("dirtPercentage", &WashScript::dirtPercentage)
      .Field("maxDirtiness", &WashScript::maxDirtiness, {0.0, 1.0e6})
      .Field("powerFactor", &WashScript::powerFactor, {0.0, 1000.0})
      .Field("cleaningPower", &WashScript::cleaningPower, {0.0, 1000.0})
      .Field("toolID", &WashScript::toolID)
      .Field("currentDirtiness", &WashScript::currentDirtiness, {0.0, 1.0e6})
      .Method("SetPower", &WashScript::SetPower)
      .Method("GetProgress", &WashScript::GetProgress)
      .Method("LoadProgress", &WashScript::LoadProgress)
      .Method("SaveProgress", &WashScript::SaveProgress)
      .Method("EnableWash", &WashScript::EnableWash)
      .Method("DisableWash", &WashScript::DisableWash)
      .Method("DoWash", &WashScript::DoWash)
      .Method("Clean", &WashScript::Clean)
      .Method("ResetToolDirtiness", &WashScript::ResetToolDirtiness);
}
