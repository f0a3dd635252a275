/*
 * Moves dirt from the selected mop or sponge into the bucket's water and shows how dirty the water
 * is by its colour. A wash starts in WashTool, which remembers the tool's script and passes its
 * dirt to AccumulateDirt; that adds the dirt, recolours the water, resets the tool and saves.
 * Capacity and dirt level together decide isDirty, so a change to either must be followed by
 * working out the flag again.
 */
#include "game/cleaning/water_bucket_script.h"

#include <algorithm>

#include "game/app/sound_manager.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/sponge_script.h"
#include "game/core/game_data.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace {

// Replaces the alpha of both configured colours, so the water keeps the same transparency however
// dirty it is.
constexpr float kWaterAlpha = 0.25f;

}  // namespace

void WaterBucketScript::Start() {
  // The order matters: LoadProgress compares the stored dirt with the capacity, and the colour
  // needs both.
  ApplyCapacity();
  LoadProgress();
  UpdateWaterState();
}

GameManager* WaterBucketScript::Manager() {
  // While the ref is empty each call searches again, so a manager that appears after the bucket is
  // still found.
  if (!manager_) manager_.Reset(GameManager::Find(GetEngine()));
  return manager_.Get();
}

void WaterBucketScript::WashTool(platform::SceneObject& tool) {
  GameManager* manager = Manager();
  // With no manager the tool counts as Hand, which ends in the invalid-tool message below.
  const Tools selected = manager != nullptr ? manager->selectedTool : Tools::Hand;
  if (SpongeScript* sponge =
          selected == Tools::Sponge ? tool.GetComponent<SpongeScript>() : nullptr) {
    // Set before AccumulateDirt, which resets the sponge through this ref.
    spongeScript.Reset(sponge);
    if (sponge->currentDirtiness > 0.0f) {
      AccumulateDirt(sponge->currentDirtiness);
    } else {
      GetLog().Info("The sponge is already clean.");
    }
  } else if (MopScript* mop = selected == Tools::Mop ? tool.GetComponent<MopScript>() : nullptr) {
    mopScript.Reset(mop);
    if (mop->currentDirtiness > 0.0f) {
      AccumulateDirt(mop->currentDirtiness);
    } else {
      GetLog().Info("The mop is already clean.");
    }
  } else {
    GetLog().Info("Invalid tool or tool not assigned.");
  }
  if (waterSplashParticles) {
    // Both delays count from this call, so the splash shows from 0.25 s to 1.5 s, that is for 1.25
    // s.
    Invoke([this] { EnableParticles(); }, 0.25f);
    Invoke([this] { DisableParticles(); }, 1.5f);
  }
}

void WaterBucketScript::AccumulateDirt(float dirtiness) {
  // A full bucket returns before the reset below, so the tool keeps its dirt.
  if (maxDirtiness <= currentDirtiness) {
    GetLog().Info("Cannot accumulate more dirt. The water is fully dirty.");
    return;
  }
  // With a capacity of 100, water at 90 and a sponge at 30, the sum of 120 is cut to 100: the
  // sponge is reset, the surplus 20 is dropped and isDirty becomes true.
  currentDirtiness = std::max(0.0f, std::min(currentDirtiness + dirtiness, maxDirtiness));
  UpdateWaterState();
  // The tool comes out clean even when the water could take only part of its dirt.
  GameManager* manager = Manager();
  const Tools selected = manager != nullptr ? manager->selectedTool : Tools::Hand;
  if (selected == Tools::Sponge && spongeScript) {
    spongeScript->ResetToolDirtiness();
  } else if (selected == Tools::Mop && mopScript) {
    mopScript->ResetToolDirtiness();
  }
  isDirty = maxDirtiness <= currentDirtiness;
  SaveProgress();
}

void WaterBucketScript::UpdateWaterState() {
  platform::Renderer* renderer = waterRenderer.Get();
  if (renderer == nullptr) return;
  // A capacity of zero or less counts as fully dirty, which also avoids dividing by zero. With the
  // default blue and red, 25 of 100 gives t = 0.25 and the colour (0.25, 0, 0.75).
  const float t =
      maxDirtiness > 0.0f ? std::clamp(currentDirtiness / maxDirtiness, 0.0f, 1.0f) : 1.0f;
  const platform::Color color{cleanWaterColor.r + t * (dirtyWaterColor.r - cleanWaterColor.r),
                              cleanWaterColor.g + t * (dirtyWaterColor.g - cleanWaterColor.g),
                              cleanWaterColor.b + t * (dirtyWaterColor.b - cleanWaterColor.b),
                              kWaterAlpha};
  if (auto* mesh = dynamic_cast<platform::MeshRenderer*>(renderer)) {
    mesh->GetMaterial().color = color;
  } else if (auto* sprite = dynamic_cast<platform::SpriteRenderer*>(renderer)) {
    sprite->color = color;
  }
}

void WaterBucketScript::EnableParticles() {
  if (waterSplashParticles) waterSplashParticles->SetActive(true);
  // The tool is read when the delayed call runs, not when the wash began, so the sound follows the
  // tool selected by then. Without a manager or sound manager the splash still shows, silently.
  GameManager* manager = Manager();
  SoundManager* sound = SoundManager::Find(GetEngine());
  if (manager == nullptr || sound == nullptr) return;
  if (manager->selectedTool == Tools::Sponge) {
    sound->PlaySfx(sound->washSponge);
  } else if (manager->selectedTool == Tools::Mop) {
    sound->PlaySfx(sound->washMop);
  }
}

void WaterBucketScript::DisableParticles() {
  if (waterSplashParticles) waterSplashParticles->SetActive(false);
}

void WaterBucketScript::ReplaceWater() {
  // Reset first, because both the colour and the save below read this value.
  currentDirtiness = 0.0f;
  isDirty = false;
  UpdateWaterState();
  SaveProgress();
  GetLog().Info("The bucket water has been replaced and is now clean.");
}

void WaterBucketScript::GetProgress() {
  // Picks up a changed capacity but keeps the dirt level in memory; the stored value is not read
  // again.
  ApplyCapacity();
  UpdateWaterState();
}

void WaterBucketScript::ApplyCapacity() {
  maxDirtiness = static_cast<float>(GameData::Instance(GetEngine()).BucketPower);
  // Raising the capacity can make full water usable again: dirt 50 of 50 is dirty, 50 of 80 is
  // not.
  isDirty = maxDirtiness <= currentDirtiness;
}

void WaterBucketScript::LoadProgress() {
  const std::string key = bucketID + ProgressKeys::kDirtiness;
  if (!PrefHas(GetEngine(), key)) {
    currentDirtiness = 0.0f;
    GetLog().Info("No saved dirtiness found. Starting with clean water.");
    return;
  }
  currentDirtiness = PrefFloat(GetEngine(), key, 0.0f);
  GetLog().Info("Bucket dirtiness loaded.");
  isDirty = maxDirtiness <= currentDirtiness;
}

void WaterBucketScript::SaveProgress() {
  // LoadProgress builds the same key, so changing a bucket's bucketID leaves its stored dirt
  // behind under the old one.
  SavePrefFloat(GetEngine(), bucketID + ProgressKeys::kDirtiness, currentDirtiness);
}

void WaterBucketScript::Describe(platform::ClassBuilder<WaterBucketScript>& b) {
  b.Field("waterSplashParticles", &WaterBucketScript::waterSplashParticles)
      .Field("maxDirtiness", &WaterBucketScript::maxDirtiness, {0.0, 1.0e6})
      .Field("currentDirtiness", &WaterBucketScript::currentDirtiness, {0.0, 1.0e6})
      .Field("waterRenderer", &WaterBucketScript::waterRenderer)
      .Field("cleanWaterColor", &WaterBucketScript::cleanWaterColor)
      .Field("dirtyWaterColor", &WaterBucketScript::dirtyWaterColor)
      .Field("mopScript", &WaterBucketScript::mopScript)
      .Field("spongeScript", &WaterBucketScript::spongeScript)
      .Field("bucketID", &WaterBucketScript::bucketID)
      .Field("isDirty", &WaterBucketScript::isDirty)
      .Method("AccumulateDirt", &WaterBucketScript::AccumulateDirt)
      .Method("UpdateWaterState", &WaterBucketScript::UpdateWaterState)
      .Method("EnableParticles", &WaterBucketScript::EnableParticles)
      .Method("DisableParticles", &WaterBucketScript::DisableParticles)
      .Method("ReplaceWater", &WaterBucketScript::ReplaceWater)
      .Method("GetProgress", &WaterBucketScript::GetProgress)
      .Method("LoadProgress", &WaterBucketScript::LoadProgress)
      .Method("SaveProgress", &WaterBucketScript::SaveProgress);
}
