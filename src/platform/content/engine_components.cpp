/*
 * Tells a registry which engine components, enums and records content files may use, and under
 * which keys. A class is described by a lambda that receives a ClassBuilder: Field names a member
 * that is assigned directly, Property a setter that is called with the value, and Method a
 * function that calls can reach by name. Base<> builds on the description of a parent class. The
 * order inside a lambda matters, because BuildPlan runs the setters in the order the class
 * describes them, whatever the order of the keys in the file.
 */
#include "platform/content/engine_components.h"

#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/input/first_person_controller.h"
#include "platform/input/virtual_joystick.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vertical_layout_group.h"

// Field names follow the members, except where a member is called "type" or "enabled": those
// keys name the component and its enabled flag in a scene file, so Image::type is "imageType" and
// Light::type is "lightType".

namespace platform {
namespace {

// Ranges of the values the engine later turns into whole numbers (particles to emit this frame,
// pixel sizes of text, grid columns): values outside them are refused by the content check, so
// no file can make those conversions overflow. UI sizes are canvas units of a 1920x1080 canvas.
constexpr ValueRange kParticlesPerSecond{0, 1e6};
// Both ends belong to the range, so 0 and 1000 pass, while 1001 is refused with the message "1001
// is outside 0..1000".
constexpr ValueRange kFontSize{0, 1000};
// Checked for x and y separately: [0.5, 1] passes, while [0.5, 1.2] is refused as a whole because
// of its second number.
constexpr ValueRange kAnchor{0, 1};
// Signed, unlike the size and gap ranges below: a position or sizeDelta may be negative, down to
// -1000000.
constexpr ValueRange kUiUnits{-1e6, 1e6};
constexpr ValueRange kUiSize{1, 1e5};  // also keeps a grid step at a unit or more
// Zero is allowed but a negative gap is not, since it would eat into the cell: a cell of 1 with a
// gap of -1 would give a grid step of 0.
constexpr ValueRange kUiGap{0, 1e5};
// Zero is a legal count, so code that reads constraintCount cannot rely on it being at least 1.
constexpr ValueRange kGridCount{0, 10000};

// The numbers must equal the values of the C++ enumerators. The codec casts the number it gets
// straight to the enum type, so a mismatch would pick another enumerator without any error.
void RegisterEnums(ComponentRegistry& r) {
  r.RegisterEnum<CameraClear>("CameraClear",
                              {{"SolidColor", 0}, {"Skybox", 1}, {"DepthOnly", 2}, {"Nothing", 3}});
  r.RegisterEnum<LightType>("LightType", {{"Directional", 0}, {"Point", 1}});
  r.RegisterEnum<PrimitiveMesh>(
      "PrimitiveMesh",
      {{"Box", 0}, {"Plane", 1}, {"Quad", 2}, {"Cylinder", 3}, {"Sphere", 4}, {"Capsule", 5}});
  // A file may write "Filled" or 1 for the same value. An enumerator left out of such a list has
  // no name a file could use.
  r.RegisterEnum<ImageType>("ImageType", {{"Simple", 0}, {"Filled", 1}});
  r.RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
  r.RegisterEnum<FontStyle>("FontStyle",
                            {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
  // The numbers run row by row with three columns, so a value is row * 3 + column: LowerCenter is
  // 2 * 3 + 1 = 7.
  r.RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                            {"UpperCenter", 1},
                                            {"UpperRight", 2},
                                            {"MiddleLeft", 3},
                                            {"MiddleCenter", 4},
                                            {"MiddleRight", 5},
                                            {"LowerLeft", 6},
                                            {"LowerCenter", 7},
                                            {"LowerRight", 8}});
  r.RegisterEnum<GridConstraint>("GridConstraint",
                                 {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
}

// A class that has no entry of its own in the FieldCodec table is parsed as a JSON object and
// looked up by its C++ type, which is what these descriptions are for.
void RegisterRecords(ComponentRegistry& r) {
  r.RegisterRecord<Bounds>("Bounds", [](ClassBuilder<Bounds>& b) {
    b.Field("center", &Bounds::center).Field("extents", &Bounds::extents);
  });
  // The setters run on the target as it stands, so {"left": 10} changes one side and leaves the
  // other three as the component had them.
  r.RegisterRecord<RectOffset>("RectOffset", [](ClassBuilder<RectOffset>& b) {
    b.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
  });
  // When records stand in a vector, the codec starts each element from a fresh value. Keys left
  // out of a pose then take the defaults of AnimatorPose, not the values of a pose that was in the
  // list before.
  r.RegisterRecord<AnimatorPose>("AnimatorPose", [](ClassBuilder<AnimatorPose>& b) {
    b.Field("when", &AnimatorPose::when)
        .Field("target", &AnimatorPose::target)
        .Field("offset", &AnimatorPose::offset)
        .Field("swing", &AnimatorPose::swing)
        .Field("rate", &AnimatorPose::rate);
  });
  r.RegisterRecord<ColorBlock>("ColorBlock", [](ClassBuilder<ColorBlock>& b) {
    b.Field("normalColor", &ColorBlock::normalColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor);
  });
}

// Every value in this group goes through a setter, so the class's own code runs for each one;
// assigning the members with Field would bypass it.
void RegisterPhysics(ComponentRegistry& r) {
  // The same setter is listed twice: as a property for the value written in a file, and as a
  // method so that a call can change it later.
  r.Register<Collider>("Collider", [](ClassBuilder<Collider>& b) {
    b.Property("isTrigger", &Collider::SetTrigger).Method("SetTrigger", &Collider::SetTrigger);
  });
  // The setters run one after the other, so SetCenter is called while the box still has its
  // earlier size. Neither setter may assume that the other has run.
  r.Register<BoxCollider>("BoxCollider", [](ClassBuilder<BoxCollider>& b) {
    b.Base<Collider>()
        .Property("center", &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::SetSize);
  });
  r.Register<SphereCollider>("SphereCollider", [](ClassBuilder<SphereCollider>& b) {
    b.Base<Collider>()
        .Property("center", &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::SetRadius);
  });
  // SetDirection runs last, when the center, radius and height given in the file are already in
  // place.
  r.Register<CapsuleCollider>("CapsuleCollider", [](ClassBuilder<CapsuleCollider>& b) {
    b.Base<Collider>()
        .Property("center", &CapsuleCollider::SetCenter)
        .Property("radius", &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::SetDirection);
  });
  // There is no key for a mesh here: a file describes the shape by its center, size and convex
  // flag.
  r.Register<MeshCollider>("MeshCollider", [](ClassBuilder<MeshCollider>& b) {
    b.Base<Collider>()
        .Property("center", &MeshCollider::SetCenter)
        .Property("size", &MeshCollider::SetSize)
        .Property("convex", &MeshCollider::SetConvex);
  });
  r.Register<CharacterController>("CharacterController", [](ClassBuilder<CharacterController>& b) {
    b.Base<Collider>()
        .Property("center", &CharacterController::SetCenter)
        .Property("radius", &CharacterController::SetRadius)
        .Property("height", &CharacterController::SetHeight)
        .Property("stepOffset", &CharacterController::SetStepOffset)
        .Property("slopeLimit", &CharacterController::SetSlopeLimit)
        .Property("skinWidth", &CharacterController::SetSkinWidth);
  });
  // SetKinematic serves both the isKinematic key and calls. WakeUp and Sleep have no key, so a
  // file reaches them only through a call.
  r.Register<Rigidbody>("Rigidbody", [](ClassBuilder<Rigidbody>& b) {
    b.Property("mass", &Rigidbody::SetMass)
        .Property("isKinematic", &Rigidbody::SetKinematic)
        .Property("useGravity", &Rigidbody::SetUseGravity)
        .Property("drag", &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::SetAngularDrag)
        .Property("freezeRotation", &Rigidbody::SetFreezeRotation)
        .Method("SetKinematic", &Rigidbody::SetKinematic)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep);
  });
}

// Apart from the camera's cullingMask, the values of this group are assigned straight to members.
// No code of the component runs at that moment, so a class that caches something derived from them
// has to refresh it by itself.
void RegisterRender(ComponentRegistry& r) {
  // Has no fields of its own; it is registered so that MeshRenderer and SpriteRenderer can name it
  // as their base.
  r.Register<Renderer>("Renderer");
  r.Register<MeshRenderer>("MeshRenderer", [](ClassBuilder<MeshRenderer>& b) {
    b.Base<Renderer>()
        .Field("mesh", &MeshRenderer::mesh)
        .Field("model", &MeshRenderer::model)
        .Field("modelBounds", &MeshRenderer::modelBounds)
        .Field("sharedMaterials", &MeshRenderer::sharedMaterials);
  });
  r.Register<SpriteRenderer>("SpriteRenderer", [](ClassBuilder<SpriteRenderer>& b) {
    b.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
  });
  r.Register<Camera>("Camera", [](ClassBuilder<Camera>& b) {
    b.Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        // Written like any layer mask: layer names, or the bits (-1: everything).
        .Property<LayerMask>("cullingMask", [](Camera& c, const LayerMask& m) {
          // Reading the value as a LayerMask is what allows layer names; a plain Field on an int
          // would accept only a number. The cast then stores the bits in the form the camera
          // keeps.
          c.cullingMask = static_cast<int>(m.bits);
        });
  });
  r.Register<Light>("Light", [](ClassBuilder<Light>& b) {
    b.Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
  });
  r.Register<Outline>("Outline", [](ClassBuilder<Outline>& b) {
    b.Field("outlineColor", &Outline::outlineColor).Field("outlineWidth", &Outline::outlineWidth);
  });
  // An emissionRate of 1000000 passes and 1000001 is refused while the file is checked, before any
  // object is built.
  r.Register<ParticleSystem>("ParticleSystem", [](ClassBuilder<ParticleSystem>& b) {
    b.Field("startColor", &ParticleSystem::startColor)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("emissionRate", &ParticleSystem::emissionRate, kParticlesPerSecond)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
  });
  // Triggers are not fields: a file cannot preset one, it can only have SetTrigger or ResetTrigger
  // called.
  r.Register<Animator>("Animator", [](ClassBuilder<Animator>& b) {
    b.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("poses", &Animator::poses)
        .Field("blendRate", &Animator::blendRate)
        .Field("triggerSeconds", &Animator::triggerSeconds)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
  });
}

void RegisterUi(ComponentRegistry& r) {
  // Anchors and pivot come before the positions that are measured from them.
  r.Register<RectTransform>("RectTransform", [](ClassBuilder<RectTransform>& b) {
    // The anchors are limited to 0..1, but the pivot has no range, so a pivot outside the
    // rectangle is accepted.
    b.Property("anchorMin", &RectTransform::SetAnchorMin, kAnchor)
        .Property("anchorMax", &RectTransform::SetAnchorMax, kAnchor)
        .Property("pivot", &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::SetSizeDelta, kUiUnits)
        .Property("anchoredPosition", &RectTransform::SetAnchoredPosition, kUiUnits);
  });
  r.Register<Canvas>("Canvas", [](ClassBuilder<Canvas>& b) {
    // The lower bound of 1 applies to both numbers: [1920, 0] is refused with "has a number
    // outside 1..100000", so no file can give the canvas a zero width or height.
    b.Field("referenceResolution", &Canvas::referenceResolution, kUiSize)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .Field("sortingOrder", &Canvas::sortingOrder);
  });
  // The color and raycastTarget keys of Image and Text come from here through Base<Graphic>, which
  // is why those classes do not list them.
  r.Register<Graphic>("Graphic", [](ClassBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  });
  // fillAmount follows the type, method and origin, so its setter runs when these are in place.
  // The key and the callable method share SetFillAmount, so a value from a file is treated like
  // one set during play.
  r.Register<Image>("Image", [](ClassBuilder<Image>& b) {
    b.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property("fillAmount", &Image::SetFillAmount)
        .Method("SetFillAmount", &Image::SetFillAmount)
        .Method("SetNativeSize", &Image::SetNativeSize);
  });
  r.Register<Text>("Text", [](ClassBuilder<Text>& b) {
    b.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize, kFontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment);
  });
}

void RegisterUiControls(ComponentRegistry& r) {
  // interactable is applied after targetGraphic and colors, so SetInteractable already finds the
  // graphic and the colors the file gave.
  r.Register<Selectable>("Selectable", [](ClassBuilder<Selectable>& b) {
    b.Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors)
        .Property("interactable", &Selectable::SetInteractable)
        .Method("SetInteractable", &Selectable::SetInteractable);
  });
  r.Register<Button>("Button", [](ClassBuilder<Button>& b) {
    b.Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Field("onPointerDown", &Button::onPointerDown)
        .Field("onPointerUp", &Button::onPointerUp);
  });
  r.Register<KeyShortcut>("KeyShortcut",
                          [](ClassBuilder<KeyShortcut>& b) { b.Field("key", &KeyShortcut::key); });
  // isOn goes through SetIsOnWithoutNotify rather than SetIsOn, and it is applied before
  // onValueChanged is filled. Loading a scene therefore does not run the calls the file attaches
  // to the event. Moving isOn below the event would leave only the choice of setter to ensure
  // that.
  r.Register<Toggle>("Toggle", [](ClassBuilder<Toggle>& b) {
    b.Base<Selectable>()
        .Field("graphic", &Toggle::graphic)
        .Property("isOn", &Toggle::SetIsOnWithoutNotify)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
  });
  // The range comes before the value, which is clamped to it.
  r.Register<Slider>("Slider", [](ClassBuilder<Slider>& b) {
    // If a file gives 10..20 and the value 15, setting the value first would clamp it to whatever
    // range the slider starts with. wholeNumbers also precedes the value, so the setter sees its
    // final state.
    b.Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Property("value", &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .Method("SetNormalizedValue", &Slider::SetNormalizedValue);
  });
}

void RegisterUiLayouts(ComponentRegistry& r) {
  // Assigning padding or childAlignment runs no layout code by itself; Rebuild is listed as a
  // method so that a call can ask for a new layout.
  r.Register<LayoutGroup>("LayoutGroup", [](ClassBuilder<LayoutGroup>& b) {
    b.Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Method("Rebuild", &LayoutGroup::Rebuild);
  });
  // Holds the keys that the horizontal and vertical groups share, on top of those of LayoutGroup.
  // A key added here appears in both.
  r.Register<HorizontalOrVerticalLayoutGroup>(
      "HorizontalOrVerticalLayoutGroup", [](ClassBuilder<HorizontalOrVerticalLayoutGroup>& b) {
        b.Base<LayoutGroup>()
            .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
            .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
            .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
      });
  // Adds no keys of its own: padding and childAlignment reach it through two levels of Base,
  // spacing and the childControl keys through one.
  r.Register<HorizontalLayoutGroup>(
      "HorizontalLayoutGroup",
      [](ClassBuilder<HorizontalLayoutGroup>& b) { b.Base<HorizontalOrVerticalLayoutGroup>(); });
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup", [](ClassBuilder<VerticalLayoutGroup>& b) {
    b.Base<HorizontalOrVerticalLayoutGroup>();
  });
  // A cell of [100, 50] with a spacing of [10, 10] gives steps of 110 and 60 units. The two ranges
  // together keep a step between 1 + 0 = 1 and 100000 + 100000 = 200000.
  r.Register<GridLayoutGroup>("GridLayoutGroup", [](ClassBuilder<GridLayoutGroup>& b) {
    b.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize, kUiSize)
        .Field("spacing", &GridLayoutGroup::spacing, kUiGap)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount, kGridCount);
  });
}

// For sound, mute and volume can be given as keys or changed by calls, both through the same
// setters, while Play and Stop are calls only.
void RegisterAudioAndInput(ComponentRegistry& r) {
  r.Register<AudioSource>("AudioSource", [](ClassBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("mute", &AudioSource::SetMute)
        .Property("volume", &AudioSource::SetVolume)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("SetMute", &AudioSource::SetMute)
        .Method("SetVolume", &AudioSource::SetVolume);
  });
  // The lookSensitivity key writes the member directly, while a call goes through
  // SetLookSensitivity. A limit placed in that setter would therefore not apply to the value from
  // a file.
  r.Register<FirstPersonController>(
      "FirstPersonController", [](ClassBuilder<FirstPersonController>& b) {
        b.Field("walkingSpeed", &FirstPersonController::walkingSpeed)
            .Field("lookSensitivity", &FirstPersonController::lookSensitivity)
            .Field("pitchLimit", &FirstPersonController::pitchLimit)
            .Field("gravity", &FirstPersonController::gravity)
            .Field("cameraObject", &FirstPersonController::cameraObject)
            .Method("SetLookSensitivity", &FirstPersonController::SetLookSensitivity)
            .Method("AddWalkingSpeed", &FirstPersonController::AddWalkingSpeed);
      });
  // Here range is an ordinary key for a member of that name, not a ValueRange, so its value is not
  // checked against bounds.
  r.Register<VirtualJoystick>("VirtualJoystick", [](ClassBuilder<VirtualJoystick>& b) {
    b.Field("range", &VirtualJoystick::range).Field("handle", &VirtualJoystick::handle);
  });
}

}  // namespace

// Enums and records come first, and within each group a base class precedes the classes that name
// it in Base<>. Keeping to this order when adding a type means that a description refers only to
// classes already registered.
void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterEnums(registry);
  RegisterRecords(registry);
  RegisterPhysics(registry);
  RegisterRender(registry);
  RegisterUi(registry);
  RegisterUiControls(registry);
  RegisterUiLayouts(registry);
  RegisterAudioAndInput(registry);
}

}  // namespace platform
