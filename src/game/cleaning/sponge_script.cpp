/*
 * Gives the sponge its own part of the cleaning work: its animations, looping sound, capacity
 * formula and what happens when it is full or washed. The public methods mostly forward to general
 * tool calls under sponge names, for instance Clean to CleanStain and WashSponge to WashInBucket.
 * Start connects the wash button and starts the tool, and Update then runs ToolStep each frame.
 * Stored progress is brought in by GetProgress, which depends on the order of its three calls.
 */
#include "game/cleaning/sponge_script.h"

#include "game/cleaning/cleaning_tool_impl.h"
#include "game/cleaning/object_mover.h"
#include "platform/content/registry.h"

void SpongeScript::Start() {
  // The button is optional: without one no listener is connected, and WashSponge can still be
  // called directly or through its registered method.
  if (WashBtn) WashBtn->onClick.Connect(*this, [this] { WashSponge(); });
  StartTool();
}

void SpongeScript::Update() {
  ToolStep();
}

void SpongeScript::SetPower() {
  ApplyCapacity();
}

// The full check comes last because it has to judge the loaded dirt against the capacity just
// applied; checking earlier would use stale values.
void SpongeScript::GetProgress() {
  SetPower();
  LoadProgress();
  CheckFull();
}

void SpongeScript::LoadProgress() {
  LoadDirt();
}

void SpongeScript::SaveProgress() {
  SaveDirt();
}

void SpongeScript::EnableSponge() {
  OfferClean();
}

void SpongeScript::DisableSponge() {
  WithdrawClean();
}

void SpongeScript::EnableSpongeWash() {
  OfferWash();
}

void SpongeScript::DisableSpongeWash() {
  WithdrawWash();
}

void SpongeScript::DoSponge(bool _sponge) {
  Hold(_sponge);
}

void SpongeScript::Clean() {
  CleanStain();
}

void SpongeScript::AccumulateDirt(float cleaningDone, float dirtinessModifier) {
  TakeUpDirt(cleaningDone, dirtinessModifier);
}

void SpongeScript::WashSponge() {
  WashInBucket();
}

void SpongeScript::ResetToolDirtiness() {
  ResetDirt();
}

void SpongeScript::Animate(ToolSelector& hands, bool cleaning) {
  if (cleaning) {
    hands.DoSponge();
  } else {
    hands.StopSponge();
  }
}

void SpongeScript::AnimateWash(ToolSelector& hands) {
  hands.WashSponge();
}

const platform::AudioClip* SpongeScript::LoopClip(const SoundManager& sound) const {
  return sound.sponging;
}

// The sum of the base and the extra power: 40 and 10 give a capacity of 50.
int SpongeScript::CapacityFromRecord(const GameData& record) const {
  return record.SpongePower + record.ExtraSpongePower;
}

// Clears the mover's bucketDroped flag; with no ObjectMover in the engine nothing happens.
void SpongeScript::OnFull() {
  if (ObjectMover* mover = ObjectMover::Find(GetEngine())) mover->bucketDroped = false;
}

// Clears the manager's check flag, and is skipped when there is no GameManager.
void SpongeScript::OnWashed() {
  if (GameManager* manager = Manager()) manager->check = false;
}

// _isEnable and AccumulateDirt are not registered here, so they are reached from C++ only.
void SpongeScript::Describe(platform::ClassBuilder<SpongeScript>& b) {
  b.Field("_CleanParticles", &SpongeScript::_CleanParticles)
      .Field("_DirtyParticles", &SpongeScript::_DirtyParticles)
      .Field("CleanBtn", &SpongeScript::CleanBtn)
      .Field("CleanBtnArrow", &SpongeScript::CleanBtnArrow)
      .Field("WashBtn", &SpongeScript::WashBtn)
      .Field("WashBtnArrow", &SpongeScript::WashBtnArrow)
      .Field("Sponge", &SpongeScript::Sponge)
      .Field("dirtPercentage", &SpongeScript::dirtPercentage)
      .Field("maxDirtiness", &SpongeScript::maxDirtiness, {0.0, 1.0e6})
      .Field("powerFactor", &SpongeScript::powerFactor, {0.0, 1000.0})
      .Field("cleaningPower", &SpongeScript::cleaningPower, {0.0, 1000.0})
      .Field("toolID", &SpongeScript::toolID)
      .Field("currentDirtiness", &SpongeScript::currentDirtiness, {0.0, 1.0e6})
      .Field("isDirty", &SpongeScript::isDirty)
      .Method("SetPower", &SpongeScript::SetPower)
      .Method("GetProgress", &SpongeScript::GetProgress)
      .Method("LoadProgress", &SpongeScript::LoadProgress)
      .Method("SaveProgress", &SpongeScript::SaveProgress)
      .Method("EnableSponge", &SpongeScript::EnableSponge)
      .Method("DisableSponge", &SpongeScript::DisableSponge)
      .Method("EnableSpongeWash", &SpongeScript::EnableSpongeWash)
      .Method("DisableSpongeWash", &SpongeScript::DisableSpongeWash)
      .Method("DoSponge", &SpongeScript::DoSponge)
      .Method("Clean", &SpongeScript::Clean)
      .Method("WashSponge", &SpongeScript::WashSponge)
      .Method("ResetToolDirtiness", &SpongeScript::ResetToolDirtiness);
}
