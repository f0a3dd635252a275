/*
 * Plays the end of a list entry: the icon is scaled to 1, then tick, particle and collect sound
 * come together and the entry switches its object off.
 */
#include "game/minigame/ui_object.h"

#include "game/minigame/game_manager_fh.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_manager.h"

namespace {

constexpr float kLeaveDelay = 1.0f;

}  // namespace

void UiObject::Done() {
  // The tween can outlive the entry, so the callback holds a Ref and does nothing once the entry
  // is gone.
  platform::Ref<UiObject> self(this);
  auto tick = [self] {
    UiObject* entry = self.Get();
    if (entry == nullptr) return;
    if (entry->Tick) entry->Tick->SetActive(true);
    if (entry->Particle) entry->Particle->SetActive(true);
    if (GameManagerFH* hunt = GameManagerFH::Instance(entry->GetEngine()))
      hunt->PlayObjectCollect();
    entry->DisableObject(kLeaveDelay);
  };
  // Without its icon the entry is ticked at once.
  if (!Icon) {
    tick();
    return;
  }
  // With AnimationDelay 0.5 the scaling starts after 1 s and ends at 1.5 s; the entry goes at 2.5
  // s.
  GetEngine()
      .Tweens()
      .Scale(*Icon, platform::Vector3(1.0f), AnimationDelay)
      .SetDelay(2.0f * AnimationDelay)
      .OnComplete(tick);
}

void UiObject::DisableObject(float delay) {
  Invoke([this] { Object().SetActive(false); }, delay);
}

void UiObject::Describe(platform::ClassBuilder<UiObject>& b) {
  b.Field("Icon", &UiObject::Icon)
      .Field("Name", &UiObject::Name)
      .Field("Tick", &UiObject::Tick)
      .Field("Particle", &UiObject::Particle)
      .Field("AnimationDelay", &UiObject::AnimationDelay, {0.0, 60.0})
      .Method("Done", &UiObject::Done)
      .Method("DisableObject", &UiObject::DisableObject);
}
