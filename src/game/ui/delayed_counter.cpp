/*
 * Counts a number up on a text label, with sound, particles and a blink where they are set, and
 * reports the end through a callback. CountOn prepares a label and hands over to StartCounting,
 * which replaces a running count with a new Count routine; Finish then sets the exact end value
 * and runs the callback. The handle and callback are held once per counter, so the callback of a
 * replaced count is dropped without being run.
 */
#include "game/ui/delayed_counter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/animator.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

void DelayedCounter::Start() {
  TakeOwnParts();
}

// Fills only empty references, so a label or audio source set beforehand is kept.
void DelayedCounter::TakeOwnParts() {
  taken_ = true;
  if (!textUi) textUi = Object().GetComponent<platform::Text>();
  if (!audioSfx) audioSfx = Object().GetComponent<platform::AudioSource>();
}

void DelayedCounter::StartCounting(bool iscash, int start, int end,
                                   std::function<void()> callback) {
  // A count may be asked for before Start has run, for instance just after CountOn has activated
  // the object.
  if (!taken_) TakeOwnParts();
  StopRoutine(count_);
  count_ = {};
  onComplete = std::move(callback);
  if (ParticleObj) ParticleObj->SetActive(true);
  count_ = StartRoutine(Count(iscash, start, end));
  // On an inactive object no count can run; the figure still reaches its end, so whatever
  // waits for it (the result panel's buttons) still comes.
  if (!count_) Finish(iscash, end);
}

platform::Routine DelayedCounter::Count(bool iscash, int start, int end) {
  // Aims at about 50 steps but never less than 1 per step: 0 to 1000 gives a stride of 20, while 0
  // to 30 gives 0.6, raised to 1. The cast cuts fractions, so 0 to 125 gives 2.5 and a stride of
  // 2. The subtraction is done in double because the int difference could overflow.
  const float step = std::max(
      static_cast<float>(static_cast<double>(end) - static_cast<double>(start)) / 50.0f, 1.0f);
  const int stride = static_cast<int>(step);
  if (audioSfx) {
    audioSfx->loop = true;
    audioSfx->Play();
  }
  // Widened so that a count near the top of the int range cannot overflow.
  for (long long counter = start; counter <= end; counter += stride) {
    if (textUi) textUi->text = FigureText(iscash, static_cast<int>(counter));
    if (animator) animator->SetTrigger("BLINK");
    co_await platform::WaitRealSeconds{countingDelay};
  }
  // Cleared before Finish, whose callback may start a new count here; clearing it afterwards would
  // wipe that new count's handle.
  count_ = {};
  Finish(iscash, end);
}

void DelayedCounter::Finish(bool iscash, int end) {
  // The loop can stop short of the end: from 0 to 125 by 2 it last shows 124. With end below start
  // it shows nothing, and this line writes the only figure.
  if (textUi) textUi->text = FigureText(iscash, end);
  if (audioSfx) audioSfx->Stop();
  if (ParticleObj) ParticleObj->SetActive(false);
  // Taken out first: the callback may start the next count on this same counter.
  std::function<void()> done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done();
}

void DelayedCounter::Describe(platform::ClassBuilder<DelayedCounter>& b) {
  b.Field("ParticleObj", &DelayedCounter::ParticleObj)
      .Field("countingDelay", &DelayedCounter::countingDelay)
      .Field("animator", &DelayedCounter::animator)
      .Field("audioSfx", &DelayedCounter::audioSfx);
}

std::string DelayedCounter::FigureText(bool iscash, int value) {
  return (iscash ? "+$" : "+") + std::to_string(value);
}

void DelayedCounter::CountOn(const platform::Ref<platform::Text>& label, bool showParent,
                             bool iscash, int from, int to, std::function<void()> then) {
  platform::SceneObject* object = label ? &label->Object() : nullptr;
  // With showParent only the parent is activated; the label object's own active flag stays as it
  // is.
  if (object != nullptr && showParent) {
    if (platform::SceneObject* parent = object->Parent()) parent->SetActive(true);
  } else if (object != nullptr) {
    object->SetActive(true);
  }
  if (auto* counter = object != nullptr ? object->GetComponent<DelayedCounter>() : nullptr) {
    counter->StartCounting(iscash, from, to, std::move(then));
    return;
  }
  if (label) {
    label->text = FigureText(iscash, to);
    label->GetLog().Warning("The result figure '" + object->Name() + "' has no DelayedCounter");
  }
  // Reached with an empty label too: nothing is shown, but the caller's sequence still goes on.
  if (then) then();
}
