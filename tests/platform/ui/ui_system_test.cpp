// UI routing: clicks, holds, blocking and draw order, toggles and sliders, automation taps, and
// presses that miss the UI.
#include <gtest/gtest.h>

#include "common/ui_test_world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace {

using crewtest::Trace;
using platform::BoxCollider;
using platform::Button;
using platform::Camera;
using platform::Canvas;
using platform::Component;
using platform::Image;
using platform::SceneObject;
using platform::Slider;
using platform::Text;
using platform::Toggle;
using platform::Vector2;
using platform::Vector3;

// The tests drive the pointer or the automation calls, then compare the whole trace as one string.
// That checks the order of events, and also that no event came twice or went to another button.
class UiRoutingTest : public crewtest::UiTestWorld {
 protected:
  // A 200x100 button at an anchored position, tracing its events under its name.
  Button& MakeButton(const std::string& name, Vector2 anchored, SceneObject* parent = nullptr) {
    // The image gives the button a raycast target, without which a press would not find it.
    SceneObject& o = MakeImage(name, parent, anchored, {200, 100});
    Button& b = o.AddComponent<Button>();
    // The listeners keep their own copy of the name, since they run long after this call and its
    // argument are gone. They are connected before anything a test adds, so their entries come
    // ahead of a test's own listeners.
    b.onClick.ConnectUnowned([this, name] { trace.Add(name + ".click"); });
    b.onPointerDown.ConnectUnowned([this, name] { trace.Add(name + ".down"); });
    b.onPointerUp.ConnectUnowned([this, name] { trace.Add(name + ".up"); });
    return b;
  }
  Trace trace;
};

// Calls bound by the scene's content and listeners added by code are kept apart: the content's run
// first, whatever the order of connecting, and they outlast the removal of the listeners.
TEST_F(UiRoutingTest, ClickFiresContentBindingsAndListenersUntilRemoved) {
  Button& b = MakeButton("Ok", {0, 0});
  // Connected after the listener from MakeButton, yet "scene" comes before "Ok.click" in the
  // trace.
  b.onClick.ConnectContentBinding(b, [this] { trace.Add("scene"); });
  const auto id = b.onClick.ConnectUnowned([this] { trace.Add("extra"); });
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "Ok.down Ok.up scene Ok.click extra");

  trace.Clear();
  // The id removes one listener and leaves the other on the same event.
  b.onClick.Disconnect(id);
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "Ok.down Ok.up scene Ok.click");

  trace.Clear();
  // This takes away the "Ok.click" listener too. Down and up still appear because they are
  // separate events with listeners of their own.
  b.onClick.DisconnectListeners();  // the scene's calls stay
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "Ok.down Ok.up scene");
}

// A press on a disabled button raises none of the three events, and the button's graphic takes the
// disabled colour. Enabling it again is enough to make the same press work.
TEST_F(UiRoutingTest, NonInteractableButtonSwallowsThePress) {
  Button& b = MakeButton("Ok", {0, 0});
  b.SetInteractable(false);
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "");
  EXPECT_EQ(b.targetGraphic->tint, b.colors.disabledColor);
  b.SetInteractable(true);
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "Ok.down Ok.up Ok.click");
}

TEST_F(UiRoutingTest, ClickMissesOutsideTheRectAndReachesThroughALabel) {
  Button& b = MakeButton("Ok", {0, 0});
  // The button is 200 wide, so it ends 100 to the side of its centre; 101 is just past the edge.
  ClickAt(Centre({101, 0}));
  EXPECT_EQ(trace.Joined(), "");
  // The label (a raycast target itself) is a child of the button: the press bubbles up to it.
  SceneObject& label = MakeRect("Label", &b.Object(), {0, 0}, {150, 60});
  label.AddComponent<Text>().text = "OK";
  // This point lies inside the 150x60 label, so the label is hit first and not the button's own
  // image.
  ClickAt(Centre({10, 10}));
  EXPECT_EQ(trace.Joined(), "Ok.down Ok.up Ok.click");
}

TEST_F(UiRoutingTest, TopmostElementTakesThePress) {
  // Later siblings draw over earlier ones.
  MakeButton("Under", {0, 0});
  MakeButton("Over", {50, 0});
  ClickAt(Centre({30, 0}));
  EXPECT_EQ(trace.Joined(), "Over.down Over.up Over.click");

  // A canvas with a higher sorting order draws over one with a lower order.
  trace.Clear();
  SceneObject& popup = Make("Popup");
  popup.AddComponent<Canvas>().sortingOrder = 5;
  MakeButton("Popup", {-50, 0}, &popup);
  ClickAt(Centre({30, 0}));
  EXPECT_EQ(trace.Joined(), "Popup.down Popup.up Popup.click");
  // Raising the first canvas from below 5 to 10 puts it back on top, so the order must be read
  // anew for the press and not fixed when the canvas is made.
  canvas->sortingOrder = 10;
  trace.Clear();
  ClickAt(Centre({30, 0}));
  EXPECT_EQ(trace.Joined(), "Over.down Over.up Over.click");
}

// An image with no button on it still stops a press from reaching what lies behind it, as long as
// it is a raycast target with some area under the pointer.
TEST_F(UiRoutingTest, APanelBlocksTheButtonBehindIt) {
  MakeButton("Ok", {0, 0});
  SceneObject& panel = MakeImage("Panel", nullptr, {0, 0}, {800, 600});
  std::string why;
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "");
  // Tap applies the same covering rule as a real press, and names the element in the way. The
  // trace is not cleared afterwards, so the single click expected below also shows that the
  // refused Tap pressed nothing.
  EXPECT_FALSE(engine.Ui().Tap(*engine.FindByPath("Canvas/Ok"), &why));
  EXPECT_NE(why.find("covered by Canvas/Panel"), std::string::npos) << why;

  // Not a raycast target: no longer blocks.
  panel.GetComponent<Image>()->raycastTarget = false;
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "Ok.down Ok.up Ok.click");

  // Scaled to nothing (a closed popup) or slid off screen: no block either.
  trace.Clear();
  panel.GetComponent<Image>()->raycastTarget = true;
  // The panel is a raycast target again by now, so a scale of zero is the one thing that lets the
  // press through.
  panel.SetLocalScale(Vector3(0, 0, 1));
  ClickAt(Centre());
  // Full size comes back first, so that the next click tests the position alone: centred at y
  // -1000 and 600 high, the panel ends at -700, below the screen.
  panel.SetLocalScale(Vector3(1, 1, 1));
  panel.SetPosition(Vector3(960, -1000, 0));
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "Ok.down Ok.up Ok.click Ok.down Ok.up Ok.click");
}

// A held button gets one down event however long the hold lasts, and the release goes to the
// button that took the press, wherever the pointer is by then. A click also needs the release to
// land on that button while it is interactable.
TEST_F(UiRoutingTest, HoldButtonReportsPressAndRelease) {
  Button& b = MakeButton("Mop", {0, 0});
  auto& input = engine.GetInput();
  input.InjectPointerDown(Centre());
  // Ten frames of holding must not repeat the down event.
  Frames(10);
  EXPECT_EQ(trace.Joined(), "Mop.down");
  EXPECT_TRUE(b.IsPressed());
  // Sliding off while held and releasing elsewhere: release, but no click.
  input.InjectPointerMove(Centre({500, 0}));
  // At 500 to the side the pointer is well outside the button, which ends at 100.
  input.InjectPointerUp(Centre({500, 0}));
  Frames(2);
  EXPECT_EQ(trace.Joined(), "Mop.down Mop.up");
  EXPECT_FALSE(b.IsPressed());

  // Made non-interactable during the hold: the release still arrives.
  trace.Clear();
  input.InjectPointerDown(Centre());
  Frames(1);
  // Disabled between press and release: the up event must still come, or code that started
  // something on down would never be told to stop. No click follows.
  b.SetInteractable(false);
  input.InjectPointerUp(Centre());
  Frames(1);
  EXPECT_EQ(trace.Joined(), "Mop.down Mop.up");
}

// Press and Release are the two halves of a tap, with as many frames between them as the caller
// runs. Released while still on the button, the pair ends in a click like a real one.
TEST_F(UiRoutingTest, AutomationPressAndReleaseHoldAButton) {
  MakeButton("Mop", {0, 0});
  SceneObject& mop = *engine.FindByPath("Canvas/Mop");
  ASSERT_TRUE(engine.Ui().Press(mop));
  Frames(5);
  EXPECT_EQ(trace.Joined(), "Mop.down");
  ASSERT_TRUE(engine.Ui().Release(mop));
  Frames(1);
  EXPECT_EQ(trace.Joined(), "Mop.down Mop.up Mop.click");

  // The button vanished during the hold: the release still goes out.
  trace.Clear();
  ASSERT_TRUE(engine.Ui().Press(mop));
  Frames(1);
  // Release now fails and says why, but the pointer must still be let go; otherwise the input
  // would go on reporting a held button to everything else.
  mop.SetActive(false);
  std::string why;
  EXPECT_FALSE(engine.Ui().Release(mop, &why));
  EXPECT_NE(why.find("inactive"), std::string::npos);
  Frames(1);
  // Read straight after the one frame that handles the release.
  EXPECT_TRUE(engine.GetInput().GetMouseButtonUp(0));
  EXPECT_EQ(trace.Joined(), "Mop.down");  // inactive controls get no events
}

TEST_F(UiRoutingTest, TapNeedsAnActiveHitTestableElement) {
  MakeButton("Ok", {0, 0});
  SceneObject& ok = *engine.FindByPath("Canvas/Ok");
  std::string why;
  // A true result means the tap was accepted, not that it has happened: the events come with the
  // frames that follow.
  ASSERT_TRUE(engine.Ui().Tap(ok, &why)) << why;
  Frames(1);
  EXPECT_EQ(trace.Joined(), "Ok.down");  // press this frame ...
  Frames(1);
  EXPECT_EQ(trace.Joined(), "Ok.down Ok.up Ok.click");  // ... release and click the next

  SceneObject& hidden = MakeRect("Hidden", nullptr, {0, 0}, {10, 10});
  SceneObject& child = MakeImage("Child", &hidden, {0, 0}, {10, 10});
  // The child itself stays active and is inactive through its parent, so the message has to name
  // both: the element asked for and the ancestor that switches it off.
  hidden.SetActive(false);
  EXPECT_FALSE(engine.Ui().Tap(child, &why));
  EXPECT_EQ(why, "Canvas/Hidden/Child is inactive (Canvas/Hidden is inactive)");

  // Placed at 600, 300 from the centre, clear of the Ok button, so that being covered cannot be
  // the reason for the refusal.
  SceneObject& plain = MakeRect("NoGraphic", nullptr, {600, 300}, {10, 10});
  EXPECT_FALSE(engine.Ui().Tap(plain, &why));
  EXPECT_NE(why.find("no raycast target"), std::string::npos) << why;

  // Its centre is at 540 - 1600 = -1060, so even its top edge at -1010 is below the screen.
  SceneObject& away = MakeImage("Away", nullptr, {0, -1600}, {100, 100});
  EXPECT_FALSE(engine.Ui().Tap(away, &why));
  EXPECT_NE(why.find("off screen"), std::string::npos) << why;
}

// Hit testing must follow elements as they wake and go. Close comes later in draw order than Under
// and covers the same spot, so it takes the press while it is awake and must leave it to Under
// before and after.
TEST_F(UiRoutingTest, ElementsWokenLateOrDestroyedAreHitTestedCorrectly) {
  MakeButton("Under", {0, 0});
  // Built under an inactive panel: its parts wake only when the panel shows.
  SceneObject& popup = MakeRect("Popup", nullptr, {0, 0}, {400, 400});
  popup.SetActive(false);
  MakeButton("Close", {0, 0}, &popup);
  ClickAt(Centre());
  popup.SetActive(true);
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "Under.down Under.up Under.click Close.down Close.up Close.click");

  trace.Clear();
  // The popup itself stays active but has no graphic, so with Close gone nothing is left in front
  // of Under.
  engine.Destroy(engine.FindByPath("Canvas/Popup/Close"));
  Frames(1);
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "Under.down Under.up Under.click");
}

// The event reports changes of value, not calls: setting the value already held is silent, and so
// is the WithoutNotify setter. The check mark's image is enabled and disabled along with the
// state.
TEST_F(UiRoutingTest, ToggleFlipsOnClickAndSetsQuietly) {
  SceneObject& o = MakeImage("Music", nullptr, {0, 0}, {100, 100});
  Toggle& t = o.AddComponent<Toggle>();
  SceneObject& check = MakeImage("Check", &o, {0, 0}, {50, 50});
  // Linked before the state is set, so that the next call can hide the check mark.
  t.graphic = check.GetComponent<Image>();
  t.SetIsOnWithoutNotify(false);
  t.onValueChanged.ConnectUnowned([this](bool on) { trace.Add(on ? "on" : "off"); });
  EXPECT_FALSE(check.GetComponent<Image>()->Enabled());

  ClickAt(Centre());
  EXPECT_TRUE(t.IsOn());
  EXPECT_TRUE(check.GetComponent<Image>()->Enabled());
  // The check mark now shows under the pointer, so this press lands on it and has to bubble up to
  // the toggle, its parent.
  ClickAt(Centre());
  t.SetIsOn(false);  // unchanged: no event
  // Turns the toggle on without an entry in the trace, so that the call after it is a real change
  // and adds the second "off".
  t.SetIsOnWithoutNotify(true);
  t.SetIsOn(false);
  EXPECT_EQ(trace.Joined(), "on off off");
  t.SetInteractable(false);
  ClickAt(Centre());
  EXPECT_FALSE(t.IsOn());
}

// The pointer's x is turned into a fraction of the slider's width and then into a value: 860 is
// (860 - 760) / 400 = 0.25, and 5 + 0.25 * 40 = 15. The press sets the value at once, before any
// move.
TEST_F(UiRoutingTest, SliderFollowsThePointerAndClampsValues) {
  SceneObject& o = MakeImage("Sensitivity", nullptr, {0, 0}, {400, 40});  // x 760..1160
  Slider& s = o.AddComponent<Slider>();
  s.minValue = 5;
  s.maxValue = 45;
  s.SetValueWithoutNotify(17);
  // Values are traced times ten as whole numbers, so 15 reads as 150 and a value left unrounded
  // would show its first decimal.
  s.onValueChanged.ConnectUnowned(
      [this](float v) { trace.Add(std::to_string(static_cast<int>(v * 10))); });
  EXPECT_EQ(trace.Joined(), "");

  auto& input = engine.GetInput();
  input.InjectPointerDown({860, 540});  // a quarter in: 15
  Frames(1);
  input.InjectPointerMove({1060, 545});  // three quarters: 35
  Frames(1);
  // The drag belongs to the slider once pressed, so it follows even far outside the rectangle,
  // clamped to the maximum. The release at the same spot changes nothing and adds no further
  // entry.
  input.InjectPointerMove({2000, 545});  // past the end: 45
  input.InjectPointerUp({2000, 545});
  Frames(2);
  EXPECT_EQ(trace.Joined(), "150 350 450");
  EXPECT_FLOAT_EQ(s.Value(), 45);

  trace.Clear();
  // Whole numbers round to the nearest, so 12.6 becomes 13; -3 is clamped to the minimum of 5.
  // Setting 30 quietly changes the value but leaves the trace at two entries.
  s.wholeNumbers = true;
  s.SetValue(12.6f);
  s.SetValue(-3);
  s.SetValueWithoutNotify(30);
  EXPECT_EQ(trace.Joined(), "130 50");
  EXPECT_FLOAT_EQ(s.Value(), 30);
  // 30 lies 25 above the minimum in a range of 40, which is 0.625.
  EXPECT_FLOAT_EQ(s.NormalizedValue(), 25.0f / 40.0f);
}

// Where the press began decides what a drag does: off the UI it turns the view by the pointer's
// movement, on a button it does not.
TEST_F(UiRoutingTest, DragsOffTheUiLookAroundAndDragsOnItDoNot) {
  MakeButton("Ok", {0, 0});
  auto& input = engine.GetInput();
  input.InjectPointerDown({100, 100});
  Frames(1);
  input.InjectPointerMove({130, 90});
  Frames(1);
  // From 100, 100 to 130, 90 is 30 to the right and 10 down.
  EXPECT_EQ(input.LookDelta(), Vector2(30, -10));
  input.InjectPointerUp({130, 90});
  Frames(1);
  EXPECT_EQ(input.LookDelta(), Vector2(0, 0));

  input.InjectPointerDown(Centre());
  Frames(1);
  input.InjectPointerMove(Centre({40, 0}));
  // An injected look delta still counts during a press on the UI. If the drag of 40 were added,
  // the result would be 45, 5.
  input.InjectLookDelta({5, 5});
  Frames(1);
  EXPECT_EQ(input.LookDelta(), Vector2(5, 5));
}

// Each finger has a press of its own under its id, so lifting one must not release the other's
// button. A cancelled touch gives the up event but no click.
TEST_F(UiRoutingTest, FingersAreRoutedOneByOne) {
  MakeButton("Left", {-400, 0});
  MakeButton("Right", {400, 0});
  auto& input = engine.GetInput();
  input.InjectTouch(1, platform::TouchPhase::Began, Centre({-400, 0}));
  input.InjectTouch(2, platform::TouchPhase::Began, Centre({400, 0}));
  Frames(1);
  input.InjectTouch(1, platform::TouchPhase::Ended, Centre({-400, 0}));
  Frames(1);
  input.InjectTouch(2, platform::TouchPhase::Canceled, Centre({400, 0}));
  Frames(1);
  EXPECT_EQ(trace.Joined(), "Left.down Right.down Left.up Left.click Right.up");
}

// The dump lists parents before their children and leaves out inactive elements, so "secret" must
// not appear. An element with a text component is written as path=text, the others as the path
// alone.
TEST_F(UiRoutingTest, DumpListsActiveElementsWithTheirTexts) {
  SceneObject& panel = MakeImage("Panel", nullptr, {0, 0}, {400, 300});
  SceneObject& title = MakeRect("Title", &panel, {0, 100}, {300, 50});
  title.AddComponent<Text>().text = "Job done";
  SceneObject& hidden = MakeRect("Hidden", &panel, {0, 0}, {10, 10});
  hidden.AddComponent<Text>().text = "secret";
  hidden.SetActive(false);

  const auto dump = engine.Ui().DumpState();
  std::vector<std::string> lines;
  for (const auto& s : dump) lines.push_back(s.path + (s.hasText ? "=" + s.text : ""));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Canvas", "Canvas/Panel", "Canvas/Panel/Title=Job done"}));
  // The title is third in the list. Its centre is 100 above the panel's at 540, and half its
  // height of 50 takes the bottom edge to 615.
  EXPECT_FLOAT_EQ(dump[2].screenRect.y, 540 + 100 - 25);
}

// --- presses that miss the UI go through the main camera to the collider under the pointer ---

// Records OnMouseDown under a tag.
class PressRecorder : public Component {
 public:
  // The tag tells apart several recorders on one object. The trace is held by reference, so one
  // trace can collect them all in the order they are called.
  PressRecorder(Trace& t, std::string tag) : trace(t), tag(std::move(tag)) {}
  void OnMouseDown() override { trace.Add(tag); }
  Trace& trace;
  std::string tag;
};

// Records OnMouseDown and OnMouseUpAsButton.
class ClickRecorder : public Component {
 public:
  // Writes fixed words instead of a tag, so one recorder shows whether a press was followed by a
  // click.
  explicit ClickRecorder(Trace& t) : trace(t) {}
  void OnMouseDown() override { trace.Add("down"); }
  void OnMouseUpAsButton() override { trace.Add("up"); }
  Trace& trace;
};

class WorldPressTest : public crewtest::UiTestWorld {
 protected:
  // The base class has already built the engine and its canvas, and the members below are
  // initialised before this body runs, so the recorders can be handed the trace here.
  WorldPressTest() {
    SceneObject& cam = Make("Main Camera");
    cam.SetTag("MainCamera");
    // From z -10 the camera faces the box at the origin, so the ray through the middle of the
    // screen hits it.
    cam.SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    // A 2x2x2 box straight ahead, with two recording components.
    box = &Make("Evidence");
    box->AddComponent<BoxCollider>(Vector3(2, 2, 2));
    box->AddComponent<PressRecorder>(trace, "a");
    // The disabled one stands between two enabled ones, so a loop that stopped at it would lose
    // "c".
    box->AddComponent<PressRecorder>(trace, "b").SetEnabled(false);
    box->AddComponent<PressRecorder>(trace, "c");
  }
  SceneObject* box = nullptr;
  Trace trace;
};

TEST_F(WorldPressTest, PressOnEmptyUiReachesTheColliderUnderThePointer) {
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "a c");  // every enabled component, once per press
  trace.Clear();
  ClickAt({50, 50});  // beside the box
  EXPECT_EQ(trace.Joined(), "");
}

// The image has no button or other handler, yet it must keep the press from the box behind it.
TEST_F(WorldPressTest, UiOverTheColliderTakesThePress) {
  MakeImage("Hud", nullptr, {0, 0}, {300, 300});
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "");
}

// The box still has its collider and its enabled recorders; the layer alone takes it out of the
// press's reach.
TEST_F(WorldPressTest, IgnoreRaycastLayerIsNotPressed) {
  box->SetLayer(engine.GetLayers().NameToLayer("Ignore Raycast"));
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "");
}

// A release is a click on the collider only where the press went to it and it lands on it
// again; a release elsewhere, a press that began beside it or a cancelled touch is none.
TEST_F(WorldPressTest, ReleaseOverThePressedColliderIsAClickOnIt) {
  // Kept apart from the fixture's trace, which the three recorders on the same box go on filling.
  Trace clicks;
  box->AddComponent<ClickRecorder>(clicks);
  platform::Input& input = engine.GetInput();
  struct Case {
    const char* what;
    Vector2 down, up;
    const char* expected;
  };
  const Case cases[] = {
      {"on the box", Centre(), Centre({10, 10}), "down up"},
      {"released beside it", Centre(), {50, 50}, "down"},
      {"pressed beside it", {50, 50}, Centre(), ""},
  };
  for (const Case& c : cases) {
    clicks.Clear();
    // The press gets a frame of its own, so that it is settled which object took it before the
    // pointer moves and lets go.
    input.InjectPointerDown(c.down);
    Frames(1);
    input.InjectPointerMove(c.up);
    input.InjectPointerUp(c.up);
    Frames(2);
    EXPECT_EQ(clicks.Joined(), c.expected) << c.what;
  }

  // Cancelling over the box ends the touch without a click, although the finger never left it; the
  // same steps with Ended below give "down up".
  clicks.Clear();
  input.InjectTouch(1, platform::TouchPhase::Began, Centre());
  Frames(1);
  input.InjectTouch(1, platform::TouchPhase::Canceled, Centre());
  Frames(1);
  EXPECT_EQ(clicks.Joined(), "down") << "a cancelled touch";

  clicks.Clear();
  input.InjectTouch(2, platform::TouchPhase::Began, Centre());
  Frames(1);
  input.InjectTouch(2, platform::TouchPhase::Ended, Centre());
  Frames(1);
  EXPECT_EQ(clicks.Joined(), "down up") << "a finger lifted on the box";
}

}  // namespace
