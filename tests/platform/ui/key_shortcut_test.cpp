// KeyShortcut: a key works the button on its object like a press there, and only when such a
// press would reach the button.
#include "platform/ui/key_shortcut.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/test_world.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace {

using crewtest::Trace;
using platform::Button;
using platform::Canvas;
using platform::KeyShortcut;
using platform::SceneObject;
using platform::Vector2;

// An engine with a 1920x1080 canvas and a 200x100 button in its middle that has the shortcut
// "e"; the button's events go to the trace.
struct Rig {
  Rig()
      : engine(platform::EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 7}),
        canvasObject(engine.CreateObject("Canvas")),
        canvas(canvasObject.AddComponent<Canvas>()),
        buttonObject(MakeImage("Use", {0, 0}, {200, 100})),
        button(buttonObject.AddComponent<Button>()),
        shortcut(buttonObject.AddComponent<KeyShortcut>()) {
    engine.GetScreen().SetSize(1920, 1080);
    shortcut.key = std::string("e");
    button.onPointerDown.ConnectUnowned([this] { trace.Add("down"); });
    button.onPointerUp.ConnectUnowned([this] { trace.Add("up"); });
    button.onClick.ConnectUnowned([this] { trace.Add("click"); });
    Frames(1);
  }
  ~Rig() { engine.DestroyAll(); }

  SceneObject& MakeImage(const std::string& name, Vector2 anchored, Vector2 size) {
    SceneObject& o = engine.CreateObject(name, &canvasObject);
    auto& rt = o.AddComponent<platform::RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(anchored);
    o.AddComponent<platform::Image>();
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
  }
  void Key(const char* name, bool down) {
    engine.GetInput().InjectKey(name, down);
    Frames(1);
  }

  platform::Engine engine;
  SceneObject& canvasObject;
  Canvas& canvas;
  SceneObject& buttonObject;
  Button& button;
  KeyShortcut& shortcut;
  Trace trace;
};

TEST(KeyShortcutTest, KeyDownPressesAndKeyUpReleasesAndClicks) {
  Rig r;
  r.Key("e", true);
  EXPECT_EQ(r.trace.Joined(), "down");
  EXPECT_TRUE(r.button.IsPressed());
  EXPECT_EQ(r.button.targetGraphic->tint, r.button.colors.pressedColor);
  r.Frames(3);  // held: nothing more happens
  EXPECT_EQ(r.trace.Joined(), "down");
  r.Key("e", false);
  EXPECT_EQ(r.trace.Joined(), "down up click");
  EXPECT_FALSE(r.button.IsPressed());
  EXPECT_FALSE(r.shortcut.IsHeld());
}

TEST(KeyShortcutTest, OnlyItsOwnKeyUnderAnyOfItsNames) {
  Rig r;
  r.Key("f", true);
  r.Key("f", false);
  EXPECT_EQ(r.trace.Joined(), "");
  r.shortcut.key = "Enter";  // the same key as "return"
  r.Key("return", true);
  r.Key("return", false);
  EXPECT_EQ(r.trace.Joined(), "down up click");
}

// A key press reaches the button only when a pointer press at its centre would.
TEST(KeyShortcutTest, NoPressWhereThePointerCouldNotReachTheButton) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> setUp;
  };
  const Case cases[] = {
      {"not interactable", [](Rig& r) { r.button.SetInteractable(false); }},
      {"button disabled", [](Rig& r) { r.button.SetEnabled(false); }},
      {"object inactive", [](Rig& r) { r.buttonObject.SetActive(false); }},
      {"canvas disabled", [](Rig& r) { r.canvas.SetEnabled(false); }},
      {"covered by a panel",
       [](Rig& r) {
         r.MakeImage("Panel", {0, 0}, {400, 400});
       }},
      {"off screen",
       [](Rig& r) {
         platform::RectTransformOf(r.buttonObject).SetAnchoredPosition({1500, 0});
       }},
      {"no area",
       [](Rig& r) {
         platform::RectTransformOf(r.buttonObject).SetSizeDelta({0, 100});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    c.setUp(r);
    r.Frames(1);
    r.Key("e", true);
    r.Key("e", false);
    EXPECT_EQ(r.trace.Joined(), "");
    EXPECT_FALSE(r.shortcut.IsHeld());
  }
}

TEST(KeyShortcutTest, AHeldKeyNeverSticks) {
  Rig r;
  // Made non-interactable while held: let go, no click.
  r.Key("e", true);
  r.button.SetInteractable(false);
  r.Key("e", false);
  EXPECT_EQ(r.trace.Joined(), "down up");

  // The object deactivates while the key is held: the hold ends there, and letting go of the
  // key once it is back clicks nothing.
  r.button.SetInteractable(true);
  r.trace.Clear();
  r.Key("e", true);
  EXPECT_TRUE(r.shortcut.IsHeld());
  r.buttonObject.SetActive(false);
  EXPECT_FALSE(r.shortcut.IsHeld());
  r.buttonObject.SetActive(true);
  r.Frames(1);
  r.Key("e", false);
  EXPECT_EQ(r.trace.Joined(), "down");
  EXPECT_FALSE(r.button.IsPressed());

  // The component is switched off while held: the button is let go.
  r.trace.Clear();
  r.Key("e", true);
  r.shortcut.SetEnabled(false);
  EXPECT_EQ(r.trace.Joined(), "down up");
  EXPECT_FALSE(r.button.IsPressed());
}

}  // namespace
