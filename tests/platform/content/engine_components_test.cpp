// The engine's own components as content sees them: registered without problems and set from a
// scene file.
#include "platform/content/engine_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/content_test_support.h"
#include "common/test_world.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace {

using platform::ComponentRegistry;

// Uses the plain TestWorld with a registry that holds only what RegisterEngineComponents adds, so
// the engine's components are tested without the test types that other fixtures register.
class EngineComponentsTest : public crewtest::TestWorld {
 protected:
  // Registration runs in the constructor body, after the registry member has been built and before
  // any test body starts.
  EngineComponentsTest() { platform::RegisterEngineComponents(registry); }
  ComponentRegistry registry;
  contenttest::TempContent content;
};

TEST_F(EngineComponentsTest, AreRegisteredWithoutProblems) {
  // Registration collects its problems in a list instead of stopping at the first, so a failure
  // here prints them together.
  EXPECT_TRUE(registry.Problems().empty()) << contenttest::JoinLines(registry.Problems());
  // These names are the ones scene files write as "type". Renaming a component in the registry
  // breaks content that uses the old name, and this list is where that shows.
  for (const char* name : {"BoxCollider",
                           "SphereCollider",
                           "CapsuleCollider",
                           "MeshCollider",
                           "CharacterController",
                           "Rigidbody",
                           "MeshRenderer",
                           "SpriteRenderer",
                           "Camera",
                           "Light",
                           "Outline",
                           "ParticleSystem",
                           "Animator",
                           "RectTransform",
                           "Canvas",
                           "Image",
                           "Text",
                           "Button",
                           "Toggle",
                           "Slider",
                           "HorizontalLayoutGroup",
                           "VerticalLayoutGroup",
                           "GridLayoutGroup",
                           "AudioSource",
                           "FirstPersonController",
                           "VirtualJoystick"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(registry.Create(name), nullptr);
  }
  // Abstract bases are known to the registry but cannot be made: FindType finds them, while Create
  // returns null. A scene can therefore refer to a Collider but not add a bare one.
  for (const char* base :
       {"Collider", "Renderer", "LayoutGroup", "HorizontalOrVerticalLayoutGroup"}) {
    SCOPED_TRACE(base);
    EXPECT_NE(registry.FindType(base), nullptr) << "bases can be named by references";
    EXPECT_EQ(registry.Create(base), nullptr);
  }
  // The first name is the derived type and the second its base. The relation is what lets a value
  // typed as the base accept the derived component.
  EXPECT_TRUE(registry.IsA("Image", "Graphic"));
  EXPECT_TRUE(registry.IsA("Slider", "Selectable"));
  EXPECT_TRUE(registry.IsA("CharacterController", "Collider"));
}

TEST_F(EngineComponentsTest, SceneFilesSetThemUp) {
  // Only a material is declared. The layer names used by the scene are ones the engine already
  // has, so no "layers" section is needed.
  content.Build({"Main"}, R"("assets": {"materials": {"Blood": {"color": [0.5, 0, 0, 1]}}})");
  // The slider writes "value" before "maxValue" and "minValue" on purpose, to show that file order
  // does not decide the order of setting. The button's calls name their targets by full path from
  // the root object, so "@Canvas/Music" reaches a sibling of the button.
  content.Scene("Main", R"({"objects": [
    {"name": "Crate", "layer": "Moveable", "components": [
      {"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0], "isTrigger": true},
      {"type": "Rigidbody", "isKinematic": true, "mass": 4},
      {"type": "MeshRenderer", "mesh": "Cylinder", "sharedMaterials": ["Blood"]},
      {"type": "ParticleSystem", "maxParticles": 50, "seed": 9, "playOnAwake": false}]},
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "cullingMask": ["Default", "Cleanable"], "fieldOfView": 50}]},
    {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Music", "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true}]},
      {"name": "Volume", "components": [{"type": "Image"},
        {"type": "Slider", "value": 8, "maxValue": 10, "minValue": 2}]},
      {"name": "Fill", "components": [
        {"type": "RectTransform", "anchoredPosition": [10, 20], "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "Image", "imageType": "Filled", "fillAmount": 0.3, "color": "#00FF00FF"}]},
      {"name": "Label", "components": [{"type": "Text", "text": "Hello", "alignment": "MiddleCenter", "fontSize": 30}]},
      {"name": "Mute", "components": [{"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "@Canvas/Music", "component": "Toggle", "method": "SetIsOn", "arg": false},
                    {"target": "@Canvas/Volume", "component": "Slider", "method": "SetValue", "arg": 100}]}]}]}
  ]})");
  platform::ContentLoader loader(engine, registry, content.Dir());
  std::string error;
  // The build file goes first because it registers the material "Blood", which the scene names,
  // and makes "Main" loadable.
  ASSERT_TRUE(loader.LoadBuild(error)) << error;
  std::vector<std::string> errors;
  // Validation comes before loading so that a fault in the scene text is reported with its
  // messages, and not just as a failed load.
  ASSERT_TRUE(loader.ValidateScene("Main", errors)) << contenttest::JoinLines(errors);
  ASSERT_TRUE(engine.Scenes().LoadNow("Main"));
  // One frame runs before the checks, so they see values that have lasted through an update and
  // not only those set at load.
  Frames(1);

  auto* box = engine.FindByPath("Crate")->GetComponent<platform::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Size(), platform::Vector3(1, 2, 3));
  EXPECT_EQ(box->Center(), platform::Vector3(0, 1, 0));
  EXPECT_TRUE(box->IsTrigger());
  auto* body = engine.FindByPath("Crate")->GetComponent<platform::Rigidbody>();
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_EQ(body->Mass(), 4.0f);
  auto* mesh = engine.FindByPath("Crate")->GetComponent<platform::MeshRenderer>();
  EXPECT_EQ(mesh->mesh, platform::PrimitiveMesh::Cylinder);
  // The scene gives a list of one material, and SharedMaterial returns that entry. Comparing
  // pointers shows it is the registered material and not a copy.
  EXPECT_EQ(mesh->SharedMaterial(), engine.Assets().FindMaterial("Blood"));
  EXPECT_EQ(engine.FindByPath("Crate")->GetComponent<platform::ParticleSystem>()->maxParticles,
            50u);

  // The camera is fetched through Main rather than by path, which also checks that the scene's
  // tagged camera is found as the main one.
  auto* camera = platform::Camera::Main(engine);
  ASSERT_NE(camera, nullptr);
  // Default is layer 0 and Cleanable is layer 7, so the mask is 1 + 128 = 129.
  EXPECT_EQ(camera->cullingMask, (1 << 0) | (1 << 7));
  EXPECT_EQ(camera->fieldOfView, 50.0f);

  auto* slider = engine.FindByPath("Canvas/Volume")->GetComponent<platform::Slider>();
  // Slider values are clamped to the range, here 2..10. If 8 were applied while a smaller maximum
  // still held, it would be cut down and the later maximum could not bring it back.
  EXPECT_EQ(slider->Value(), 8.0f)
      << "the range is set before the value, whatever the file's order";
  auto* fill = engine.FindByPath("Canvas/Fill")->GetComponent<platform::Image>();
  EXPECT_EQ(fill->type, platform::ImageType::Filled);
  // 0.3 has no exact binary form, so a tolerance is used, unlike for values such as 0.5 or 50 that
  // floats hold exactly.
  EXPECT_NEAR(fill->FillAmount(), 0.3f, 1e-6f);
  // Exact comparison works here because the bytes 00 and FF map to exactly 0 and 1.
  EXPECT_EQ(fill->color, platform::Color::Green());
  auto* rect = engine.FindByPath("Canvas/Fill")->GetComponent<platform::RectTransform>();
  EXPECT_EQ(rect->AnchorMax(), platform::Vector2(1, 1));
  EXPECT_EQ(rect->AnchoredPosition(), platform::Vector2(10, 20));
  auto* label = engine.FindByPath("Canvas/Label")->GetComponent<platform::Text>();
  EXPECT_EQ(label->text, "Hello");
  EXPECT_EQ(label->alignment, platform::TextAnchor::MiddleCenter);

  auto* music = engine.FindByPath("Canvas/Music")->GetComponent<platform::Toggle>();
  // The toggle must be on before the button fires; otherwise the later check for off would pass
  // without the binding having done anything.
  ASSERT_TRUE(music->IsOn());
  // Emitting the event stands in for a click and runs both bound calls, the toggle's and the
  // slider's.
  engine.FindByPath("Canvas/Mute")->GetComponent<platform::Button>()->onClick.Emit();
  EXPECT_FALSE(music->IsOn());
  // The bound call passes 100, which the slider clamps to its maximum of 10.
  EXPECT_EQ(slider->Value(), 10.0f);
}

// Values the engine later turns into whole numbers (particles per frame, pixel sizes, grid
// columns) are refused past what those conversions hold.
TEST_F(EngineComponentsTest, ValuesThatWouldOverflowLaterAreRefused) {
  // Pairs the JSON of one component with the text its refusal must contain.
  struct Case {
    std::string component;
    std::string message;
  };
  // The values fit their field's own type, so only the declared range can refuse them: 3e38 is
  // still a finite float and 2147483647 is the largest 32-bit int. For vectors one component out
  // of range is enough, and the message shows the whole vector. Ranges differ by field: sizeDelta
  // may be negative, while spacing may not go below 0.
  const std::vector<Case> cases = {
      {R"({"type": "ParticleSystem", "emissionRate": 3e38})",
       "scenes/Main.json: Fx: ParticleSystem.emissionRate: 3e+38 is outside 0..1000000"},
      {R"({"type": "ParticleSystem", "emissionRate": -5})",
       "ParticleSystem.emissionRate: -5 is outside 0..1000000"},
      {R"({"type": "Text", "fontSize": 2000000000})",
       "scenes/Main.json: Fx: Text.fontSize: 2000000000 is outside 0..1000"},
      {R"({"type": "GridLayoutGroup", "constraintCount": 2147483647})",
       "GridLayoutGroup.constraintCount: 2147483647 is outside 0..10000"},
      {R"({"type": "GridLayoutGroup", "cellSize": [1e-30, 10]})",
       "GridLayoutGroup.cellSize: [1e-30, 10] has a number outside 1..100000"},
      {R"({"type": "GridLayoutGroup", "spacing": [-99.5, 0]})",
       "GridLayoutGroup.spacing: [-99.5, 0] has a number outside 0..100000"},
      {R"({"type": "Canvas", "referenceResolution": [0.001, 1080]})",
       "Canvas.referenceResolution: [0.001, 1080] has a number outside 1..100000"},
      {R"({"type": "RectTransform", "sizeDelta": [3e38, 10]})",
       "RectTransform.sizeDelta: [3e+38, 10] has a number outside -1000000..1000000"},
      {R"({"type": "RectTransform", "anchorMax": [1, 40]})",
       "RectTransform.anchorMax: [1, 40] has a number outside 0..1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // Each case gets its own folder, so no scene text is left over from the case before.
    contenttest::TempContent folder;
    folder.Build({"Main"});
    // The component is spliced into a scene with a single object, "Fx", which is the object name
    // the messages carry.
    folder.Scene("Main", R"({"objects": [{"name": "Fx", "components": [)" + c.component + "]}]}");
    platform::ContentLoader loader(engine, registry, folder.Dir());
    std::vector<std::string> errors;
    // Neither LoadBuild nor LoadNow is called: validation alone has to find the value, before any
    // load would use it.
    EXPECT_FALSE(loader.ValidateScene("Main", errors));
    // The expected text may be in any of the errors; their number is not checked here.
    EXPECT_TRUE(contenttest::AnyContainsAll(errors, {c.message})) << contenttest::JoinLines(errors);
  }
}

}  // namespace
