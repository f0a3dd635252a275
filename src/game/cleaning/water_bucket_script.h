// WaterBucketScript: the bucket whose water takes the dirt of washed mops and sponges.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {
class Renderer;
}  // namespace platform

class GameManager;
class MopScript;
class SpongeScript;

// Washes the selected tool; full water refuses until it is replaced. The dirt in the water is
// stored under bucketID + "_Dirtiness"; its capacity is the record's BucketPower.
class WaterBucketScript : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> waterSplashParticles;
  float maxDirtiness = 100.0f;
  float currentDirtiness = 0.0f;
  // The water surface: a mesh renderer's own material colour, or a sprite's colour.
  platform::Ref<platform::Renderer> waterRenderer;
  platform::Color cleanWaterColor{0.0f, 0.0f, 1.0f, 1.0f};
  platform::Color dirtyWaterColor{1.0f, 0.0f, 0.0f, 1.0f};
  platform::Ref<MopScript> mopScript;
  platform::Ref<SpongeScript> spongeScript;
  std::string bucketID = "WaterBucket";
  bool isDirty = false;

  // Capacity from the record, the stored dirt, the water colour.
  void Start() override;

  // Washes tool (the sponge's or the mop's object) as the selected tool says.
  void WashTool(platform::SceneObject& tool);
  // Moves dirt into the water and leaves the selected tool clean; refused when the water is full.
  void AccumulateDirt(float dirtiness);
  void UpdateWaterState();
  void EnableParticles();
  void DisableParticles();
  void ReplaceWater();
  // Capacity from the record (isDirty follows it) and the water colour.
  void GetProgress();
  void LoadProgress();
  void SaveProgress();

  static void Describe(platform::ClassBuilder<WaterBucketScript>& b);

 private:
  void ApplyCapacity();
  GameManager* Manager();

  platform::Ref<GameManager> manager_;
};
