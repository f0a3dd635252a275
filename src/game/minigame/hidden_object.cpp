/*
 * Tells a tap on an item from a drag or a pinch and hands a tapped item to the hunt. The press
 * stores its starting point and starts a routine that updates the travel and the finger flag each
 * frame; the release stops it, takes one last sample and calls Find only if both still fit a tap.
 * Find then asks the hunt whether finds are allowed and the name is listed before it gives the
 * item over.
 */
#include "game/minigame/hidden_object.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "game/minigame/game_manager_fh.h"
#include "game/minigame/pan_zoom.h"
#include "platform/app/random.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace {

constexpr std::string_view kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kNameLength = 5;

// The items' own generator, one per engine, seeded from the engine's.
struct HiddenObjectRandom {
  std::optional<platform::Random> generator;
};

}  // namespace

platform::Random& HiddenObject::random(platform::Engine& engine) {
  HiddenObjectRandom& shared = engine.Context<HiddenObjectRandom>();
  // The seed is drawn on first use only, so later items carry on the same sequence. It is never
  // negative, so the cast keeps its value.
  if (!shared.generator) {
    shared.generator.emplace(
        static_cast<std::uint32_t>(engine.GetRandom().Range(0, std::numeric_limits<int>::max())));
  }
  return *shared.generator;
}

void HiddenObject::Awake() {
  if (outline) outline->SetActive(false);
}

// A press on the item: the pointer is followed until it lets go, to tell a tap from a drag.
void HiddenObject::OnMouseDown() {
  const platform::Input& input = GetEngine().GetInput();
  pressAt_ = input.MousePosition();
  travel_ = 0.0f;
  twoFingers_ = input.TouchCount() >= 2;
  // An earlier routine must end before its handle is overwritten, or two of them would write the
  // same travel.
  StopRoutine(press_);
  press_ = StartRoutine(FollowPress());
}

platform::Routine HiddenObject::FollowPress() {
  for (;;) {
    co_await platform::NextFrame{};
    const platform::Input& input = GetEngine().GetInput();
    // Letting go anywhere ends the loop, so a press released away from the item leaves no routine
    // running.
    if (!input.GetMouseButton(0)) break;
    // The farthest distance is kept, not the current one: a pointer that goes 30 pixels out and
    // comes back still has a travel of 30.
    travel_ = std::max(travel_, glm::length(input.MousePosition() - pressAt_));
    twoFingers_ = twoFingers_ || input.TouchCount() >= 2;
  }
  press_ = {};
}

void HiddenObject::OnMouseUpAsButton() {
  StopRoutine(press_);
  press_ = {};
  platform::Engine& engine = GetEngine();
  const platform::Input& input = engine.GetInput();
  // The pointer may have moved since the routine's last frame, so the release point counts too.
  travel_ = std::max(travel_, glm::length(input.MousePosition() - pressAt_));
  if (twoFingers_ || input.TouchCount() >= 2) return;
  if (travel_ >= PanZoom::TapSlop(engine)) return;
  Find();
}

void HiddenObject::Find() {
  if (!m_CanDetect) return;
  GameManagerFH* hunt = GameManagerFH::Instance(GetEngine());
  if (hunt == nullptr || !hunt->CanFind()) return;
  if (!hunt->ExistInCurrentList(m_ObjectName)) return;
  // Cleared before the hand-over, so another tap on this item stops at the first check.
  m_CanDetect = false;
  hunt->RemoveHiddenFromList(*this);
}

const platform::Sprite* HiddenObject::GetSprite() const {
  const auto* renderer = GetComponent<platform::SpriteRenderer>();
  return renderer != nullptr ? renderer->sprite : nullptr;
}

std::string HiddenObject::GenerateRandomName() {
  platform::Random& generator = random(GetEngine());
  std::string name;
  for (int i = 0; i < kNameLength; ++i) {
    // The bound of 36 is exclusive, which gives indices 0 to 35.
    name += kNameCharacters[static_cast<std::size_t>(
        generator.Range(0, static_cast<int>(kNameCharacters.size())))];
  }
  return name;
}

void HiddenObject::Describe(platform::ClassBuilder<HiddenObject>& b) {
  b.Field("m_ObjectName", &HiddenObject::m_ObjectName)
      .Field("outline", &HiddenObject::outline)
      .Field("m_CanDetect", &HiddenObject::m_CanDetect);
}
