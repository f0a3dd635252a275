// CarryWorld: a game world for the carrying components (bodies, the truck, the bucket and the
// washer): a launched game with its save file and a preferences store on disk, the scene
// controller, the player with its hands, markers and buttons, and frame stepping.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/game_world.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/engine.h"
#include "platform/io/files.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace crewtest {

class CarryWorld : public GameWorld {
 protected:
  CarryWorld() { Restart(); }
  void TearDown() override { engine->DestroyAll(); }

  // A (new) start of the app on the same folder: the save file and the preferences come back,
  // the scene is empty, and the scene controller is there.
  void Restart() {
    Launch();
    engine->SetPrefs(platform::Prefs::Open(folder / "prefs.sqlite3", engine->GetLog()));
    game = &Controller<GameManager>("GameManager");
    player = &Make("Player");
    hands = &Make("Hands", player);
  }

  // A scene controller registered as the engine's instance whose own start-up and frame work
  // stay out of the test (it is disabled before its first frame).
  template <class T>
  T& Controller(const std::string& name) {
    T& controller = Make(name).AddComponent<T>();
    controller.SetEnabled(false);
    return controller;
  }
  // The gameplay UI, present but idle: its working-on-task panel never finishes a job by itself.
  UIManager& QuietUi() { return Controller<UIManager>("UIManager"); }

  platform::SceneObject& Make(const std::string& name, platform::SceneObject* parent = nullptr) {
    return engine->CreateObject(name, parent);
  }
  platform::SceneObject& Marker(const std::string& name, platform::SceneObject* parent,
                                const platform::Vector3& position,
                                const platform::Vector3& euler = platform::Vector3(0.0f)) {
    platform::SceneObject& marker = Make(name, parent);
    marker.SetPosition(position);
    marker.SetEulerAngles(euler);
    return marker;
  }
  platform::Button& ButtonNamed(const std::string& name) {
    platform::SceneObject& o = Make(name);
    o.SetActive(false);
    return o.AddComponent<platform::Button>();
  }
  // Something physical the player can pick up: a box collider and a rigid body that stays where
  // it is put (no gravity, so nothing drifts while a test looks at it).
  platform::SceneObject& Prop(const std::string& name, const platform::Vector3& position,
                              const std::string& tag = "Untagged") {
    platform::SceneObject& o = Make(name);
    o.SetTag(tag);
    o.SetPosition(position);
    o.AddComponent<platform::BoxCollider>(platform::Vector3(0.5f));
    o.AddComponent<platform::Rigidbody>().SetUseGravity(false);
    return o;
  }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine->Tick(dt);
  }
  // Long enough for one carrying move (half a second) to finish.
  void OneMove() { Frames(36); }

  int Layer(const char* name) const { return engine->GetLayers().NameToLayer(name); }
  platform::Prefs& Prefs() { return *engine->GetPrefs(); }

  GameManager* game = nullptr;
  platform::SceneObject* player = nullptr;
  platform::SceneObject* hands = nullptr;  // the player's first child
};

// Held: box collider off and rigid body kinematic. Lying: box collider on, rigid body dynamic.
inline bool IsHeldPhysics(const platform::SceneObject& o) {
  const auto* box = o.GetComponent<platform::BoxCollider>();
  const auto* body = o.GetComponent<platform::Rigidbody>();
  return box != nullptr && !box->Enabled() && body != nullptr && body->IsKinematic();
}
inline bool IsLyingPhysics(const platform::SceneObject& o) {
  const auto* box = o.GetComponent<platform::BoxCollider>();
  const auto* body = o.GetComponent<platform::Rigidbody>();
  return box != nullptr && box->Enabled() && body != nullptr && !body->IsKinematic();
}

// Every object of the tree on the layer.
inline bool AllOnLayer(const platform::SceneObject& root, int layer) {
  if (root.Layer() != layer) return false;
  for (const platform::SceneObject* child : root.Children()) {
    if (!AllOnLayer(*child, layer)) return false;
  }
  return true;
}

// Positions equal to a thousandth.
inline ::testing::AssertionResult Near(const platform::Vector3& a, const platform::Vector3& b) {
  const platform::Vector3 d = a - b;
  if (glm::dot(d, d) < 1e-6f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}
// Rotations equal up to sign.
inline ::testing::AssertionResult Near(const platform::Quaternion& a,
                                       const platform::Quaternion& b) {
  if (std::abs(glm::dot(a, b)) > 0.9999f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the rotations differ";
}

}  // namespace crewtest
