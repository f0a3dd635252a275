// The SDL event pump: SDL events pushed into SDL's queue reach the engine as pointer, touch,
// wheel, key, joystick, focus and pause input, or the local ad screen's overlay while one is up.
#include "sdl/event_pump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/sdl_test_support.h"
#include "common/test_world.h"
#include "platform/input/input.h"
#include "platform/services/local_ad_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "sdl/ad_screen_layout.h"

namespace {

using crewsdl::AdControl;
using crewsdl::EventPump;
using crewsdl::ViewSize;
using platform::Vector2;
using platform::services::LocalAdScreen;
using platform::services::Overlay;
using platform::services::OverlayKind;

constexpr ViewSize k720p{1280, 720, 1280, 720};

void Push(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushMouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  e.button.clicks = 1;
  Push(e);
}

// A key event; sym is the key on a US layout (SDL knows the layout only once video runs).
void PushKey(bool down, SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  Push(e);
}

void PushWindow(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  Push(e);
}

void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1;
  Push(e);
}

// Records focus and pause callbacks.
class AppEvents : public platform::Component {
 public:
  void OnApplicationFocus(bool focused) override { trace.Add(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { trace.Add(paused ? "pause" : "resume"); }
  crewtest::Trace trace;
};

// A 1280x720 engine, SDL's event queue and a pump on a window of the same size.
class EventPumpTest : public crewtest::TestWorld {
 protected:
  EventPumpTest() : pump(engine) {
    engine.GetScreen().SetSize(1280, 720);
    pump.SetView(k720p);
  }
  void SetUp() override { ASSERT_TRUE(events.Ok()) << SDL_GetError(); }
  // Pumps SDL's queue into the engine, then runs a frame.
  bool PumpAndTick() {
    const bool open = pump.Pump();
    Frames(1);
    return open;
  }

  crewtest::SdlEventQueue events;
  EventPump pump;
};

TEST_F(EventPumpTest, MouseClickAtAButtonsCentreRunsItsListener) {
  platform::SceneObject& canvas = Make("Canvas");
  canvas.AddComponent<platform::Canvas>();
  platform::SceneObject& ok = Make("Ok", &canvas);
  auto& rect = ok.AddComponent<platform::RectTransform>();
  rect.SetSizeDelta({300, 120});
  rect.SetAnchoredPosition({400, 200});  // right of and above the centre: the flip matters
  ok.AddComponent<platform::Image>();
  int clicks = 0;
  ok.AddComponent<platform::Button>().onClick.ConnectUnowned([&] { ++clicks; });
  Frames(1);

  const Vector2 centre = rect.ScreenRect().Center();  // engine pixels, bottom-left origin
  const int x = static_cast<int>(centre.x);
  const int y = 720 - 1 - static_cast<int>(centre.y);  // SDL's y runs down from the top
  // The same x with y left unflipped misses the button.
  PushMouseButton(true, x, static_cast<int>(centre.y));
  PushMouseButton(false, x, static_cast<int>(centre.y));
  PumpAndTick();
  Frames(1);
  EXPECT_EQ(clicks, 0);

  PushMouseButton(true, x, y);
  PumpAndTick();
  EXPECT_TRUE(engine.GetInput().GetMouseButtonDown(0));
  EXPECT_EQ(clicks, 0);
  PushMouseButton(false, x, y);
  PumpAndTick();
  EXPECT_EQ(clicks, 1);

  // Mouse events SDL makes up from a finger are dropped (the finger itself is the touch).
  PushMouseButton(true, x, y, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  PushMouseButton(false, x, y, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  PumpAndTick();
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST(EventPumpMapping, WindowPointsBecomeBottomLeftPixels) {
  struct Row {
    ViewSize view;
    Vector2 sdl;
    Vector2 engine;
  };
  const ViewSize hiDpi{640, 360, 1280, 720};
  const Row rows[] = {
      {k720p, {0, 0}, {0, 719}},
      {k720p, {1279, 719}, {1279, 0}},
      {k720p, {640, 360}, {640, 359}},
      {k720p, {100, 0}, {100, 719}},
      {hiDpi, {0, 0}, {0, 719}},
      {hiDpi, {320, 180}, {640, 359}},
      {hiDpi, {639.5f, 359.5f}, {1279, 0}},
  };
  for (const Row& r : rows) {
    const Vector2 got = crewsdl::WindowToEnginePixels(r.sdl.x, r.sdl.y, r.view);
    EXPECT_FLOAT_EQ(got.x, r.engine.x) << r.sdl.x << "," << r.sdl.y;
    EXPECT_FLOAT_EQ(got.y, r.engine.y) << r.sdl.x << "," << r.sdl.y;
  }
  const Vector2 finger = crewsdl::FingerToEnginePixels(0.25f, 0.5f, hiDpi);
  EXPECT_FLOAT_EQ(finger.x, 320);
  EXPECT_FLOAT_EQ(finger.y, 359);
}

TEST_F(EventPumpTest, MovementKeysDriveTheJoystick) {
  const float d = std::sqrt(0.5f);
  struct Row {
    std::vector<SDL_Scancode> held;
    Vector2 stick;
  };
  const Row rows[] = {
      {{SDL_SCANCODE_W}, {0, 1}},
      {{SDL_SCANCODE_S}, {0, -1}},
      {{SDL_SCANCODE_A}, {-1, 0}},
      {{SDL_SCANCODE_D}, {1, 0}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
      {{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, {-d, d}},
      {{SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT}, {d, -d}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_S}, {0, 0}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_D}, {1, 0}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_UP}, {0, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.held.size()) + " keys, first " +
                 SDL_GetScancodeName(r.held.front()));
    for (SDL_Scancode code : r.held) PushKey(true, code);
    PumpAndTick();
    const Vector2 stick = engine.GetInput().Joystick();
    EXPECT_NEAR(stick.x, r.stick.x, 1e-5f);
    EXPECT_NEAR(stick.y, r.stick.y, 1e-5f);
    // Movement keys are not keys the game polls.
    EXPECT_FALSE(engine.GetInput().GetKey("w"));
    for (SDL_Scancode code : r.held) PushKey(false, code);
    PumpAndTick();
    EXPECT_EQ(engine.GetInput().Joystick(), Vector2(0, 0));
  }
}

TEST_F(EventPumpTest, OtherKeysGoToInputByNameWithoutRepeats) {
  struct Row {
    SDL_Keycode sym;
    const char* name;
  };
  const Row names[] = {{SDLK_e, "e"},
                       {SDLK_7, "7"},
                       {SDLK_SPACE, "space"},
                       {SDLK_RETURN, "return"},
                       {SDLK_ESCAPE, "escape"},
                       {SDLK_LSHIFT, "left shift"},
                       {SDLK_LCTRL, "left ctrl"},
                       {SDLK_F1, "f1"},
                       {SDLK_UP, "up"},
                       {SDLK_BACKSPACE, "backspace"}};
  for (const Row& r : names) EXPECT_EQ(crewsdl::EngineKeyName(r.sym), r.name);

  PushKey(true, SDL_SCANCODE_E, SDLK_e);
  PumpAndTick();
  EXPECT_TRUE(engine.GetInput().GetKeyDown("e"));
  PushKey(true, SDL_SCANCODE_E, SDLK_e, true);  // auto-repeat while held
  PumpAndTick();
  EXPECT_TRUE(engine.GetInput().GetKey("e"));
  EXPECT_FALSE(engine.GetInput().GetKeyDown("e"));
  PushKey(false, SDL_SCANCODE_E, SDLK_e);
  PumpAndTick();
  EXPECT_TRUE(engine.GetInput().GetKeyUp("e"));
  EXPECT_FALSE(engine.GetInput().GetKey("e"));
}

TEST_F(EventPumpTest, FingersBecomeTouchesWithSmallIds) {
  PushFinger(SDL_FINGERDOWN, 90001, 0.25f, 0.5f);
  PumpAndTick();
  ASSERT_EQ(engine.GetInput().TouchCount(), 1);
  EXPECT_EQ(engine.GetInput().GetTouch(0).fingerId, 0);
  EXPECT_EQ(engine.GetInput().GetTouch(0).position, Vector2(320, 359));

  PushFinger(SDL_FINGERDOWN, 777, 0.75f, 0.0f);
  PushFinger(SDL_FINGERMOTION, 90001, 0.5f, 0.5f);
  PumpAndTick();
  ASSERT_EQ(engine.GetInput().TouchCount(), 2);
  EXPECT_EQ(engine.GetInput().GetTouch(1).fingerId, 1);
  EXPECT_EQ(engine.GetInput().GetTouch(1).position, Vector2(960, 719));

  // The first finger lifts; a new one takes the free id 0.
  PushFinger(SDL_FINGERUP, 90001, 0.5f, 0.5f);
  PumpAndTick();
  Frames(1);
  PushFinger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);
  PumpAndTick();
  ASSERT_EQ(engine.GetInput().TouchCount(), 2);
  EXPECT_EQ(engine.GetInput().GetTouch(0).fingerId, 1);
  EXPECT_EQ(engine.GetInput().GetTouch(1).fingerId, 0);
}

TEST_F(EventPumpTest, WheelScrolls) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  e.wheel.preciseY = 2.0f;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(e);
  PumpAndTick();
  EXPECT_FLOAT_EQ(engine.GetInput().GetAxis("Mouse ScrollWheel"), 2.0f);
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Push(e);
  PumpAndTick();
  EXPECT_FLOAT_EQ(engine.GetInput().GetAxis("Mouse ScrollWheel"), -2.0f);
}

TEST_F(EventPumpTest, FocusAndMinimiseBecomeFocusAndPause) {
  AppEvents& app = Make("App").AddComponent<AppEvents>();
  PushKey(true, SDL_SCANCODE_E, SDLK_e);
  PushKey(true, SDL_SCANCODE_W, SDLK_w);
  PumpAndTick();
  ASSERT_TRUE(engine.GetInput().GetKey("e"));

  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);  // told twice, delivered once
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  PumpAndTick();
  EXPECT_EQ(app.trace.Joined(), "blur pause");
  EXPECT_TRUE(pump.Minimised());
  EXPECT_TRUE(engine.GetInput().GetKeyUp("e"));  // nothing stays held while away
  EXPECT_EQ(engine.GetInput().Joystick(), Vector2(0, 0));

  PushWindow(SDL_WINDOWEVENT_RESTORED);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  PumpAndTick();
  EXPECT_EQ(app.trace.Joined(), "blur pause resume focus");
  EXPECT_FALSE(pump.Minimised());

  // The key let go while away does not come back as a second release.
  PushKey(false, SDL_SCANCODE_E, SDLK_e);
  PumpAndTick();
  EXPECT_FALSE(engine.GetInput().GetKey("e"));
  EXPECT_FALSE(engine.GetInput().GetKeyUp("e"));
}

// The window's picture must be drawn again after it was uncovered, shown or restored, even when
// the frame itself did not change; other window events ask for nothing.
TEST_F(EventPumpTest, UncoveringTheWindowAsksOnceForARedraw) {
  PumpAndTick();
  EXPECT_FALSE(pump.TakeExposed());
  for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}) {
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindow(event);
    PushWindow(event);
    PumpAndTick();
    EXPECT_TRUE(pump.TakeExposed()) << int{event};
    EXPECT_FALSE(pump.TakeExposed()) << int{event};
  }
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_MOVED);
  PumpAndTick();
  EXPECT_FALSE(pump.TakeExposed());
}

TEST_F(EventPumpTest, ClosingTheWindowEndsThePump) {
  EXPECT_TRUE(PumpAndTick());
  PushWindow(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(PumpAndTick());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(PumpAndTick());
}

// --- the ad screen's overlay ------------------------------------------------------------------

// What the player did to the overlays of a test.
struct OverlayLog {
  int closes = 0;
  std::vector<bool> answers;
};

// A pump test with a game button over the whole screen and the engine's ad screen.
class EventPumpOverlayTest : public EventPumpTest {
 protected:
  void SetUp() override {
    EventPumpTest::SetUp();
    platform::SceneObject& canvas = Make("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::SceneObject& sheet = Make("Sheet", &canvas);
    sheet.AddComponent<platform::RectTransform>().SetSizeDelta({1920, 1080});
    sheet.AddComponent<platform::Image>();
    sheet.AddComponent<platform::Button>().onClick.ConnectUnowned([this] { ++gameClicks; });
    Frames(1);
  }
  LocalAdScreen& Ads() { return engine.Context<LocalAdScreen>(); }
  void Open(OverlayKind kind) {
    Overlay o;
    o.kind = kind;
    o.service = "mediation";
    o.title = "Cleanup Crew";
    o.text = "Pro Washer in the store now";
    if (kind == OverlayKind::Rewarded) o.secondsLeft = 5;
    o.onClose = [this] { ++log.closes; };
    o.onAnswer = [this](bool consent) { log.answers.push_back(consent); };
    ASSERT_TRUE(Ads().Open(std::move(o)));
  }
  // The centre of a control of the overlay now up, in engine pixels.
  Vector2 Centre(AdControl control) {
    const auto layout =
        crewsdl::LayOutAdScreen(Ads(), {1280, 720}, engine.GetScreen().SafeArea(), 0);
    for (const auto& c : layout.controls) {
      if (c.control == control) return c.rect.Center();
    }
    ADD_FAILURE() << "no such control";
    return {};
  }
  // A press at from and a release at to (engine pixels), by the mouse or a finger, a frame each.
  void Tap(Vector2 from, Vector2 to, bool finger = false) {
    for (const auto& [down, at] : {std::pair{true, from}, std::pair{false, to}}) {
      if (finger) {
        PushFinger(down ? SDL_FINGERDOWN : SDL_FINGERUP, 42, at.x / 1280.0f,
                   (719.0f - at.y) / 720.0f);
      } else {
        PushMouseButton(down, static_cast<int>(at.x), 719 - static_cast<int>(at.y));
      }
      PumpAndTick();
      const platform::Input& input = engine.GetInput();
      EXPECT_FALSE(input.GetMouseButtonDown(0) || input.GetMouseButton(0) ||
                   input.GetMouseButtonUp(0) || input.TouchCount() > 0)
          << "the game saw the pointer";
    }
  }

  int gameClicks = 0;
  OverlayLog log;
};

// While an ad is up, the pointer goes to it alone: a press elsewhere, a wheel, a drag or a press
// and release that do not both land on the close control do nothing, and the game sees none of
// it; a press and release on the close control closes the ad, by mouse or finger.
TEST_F(EventPumpOverlayTest, AnAdTakesThePointerAndOnlyItsCloseControlWorks) {
  const Vector2 card{640, 360};
  for (const bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "finger" : "mouse");
    Open(OverlayKind::Interstitial);
    const Vector2 close = Centre(AdControl::Close);
    Tap(card, card, finger);
    Tap(close, card, finger);
    Tap(card, close, finger);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    Push(wheel);
    PushMouseButton(true, 300, 300, SDL_BUTTON_RIGHT);
    PumpAndTick();
    EXPECT_FLOAT_EQ(engine.GetInput().GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FALSE(engine.GetInput().GetMouseButton(1));
    PushMouseButton(false, 300, 300, SDL_BUTTON_RIGHT);
    EXPECT_EQ(log.closes, 0);
    EXPECT_TRUE(Ads().HasOverlay());

    Tap(close, close, finger);
    EXPECT_EQ(log.closes, 1);
    EXPECT_FALSE(Ads().HasOverlay());
    EXPECT_EQ(gameClicks, 0);
    log = {};
  }
  // With the ad gone the game has the pointer again.
  PushMouseButton(true, 640, 360);
  PumpAndTick();
  PushMouseButton(false, 640, 360);
  PumpAndTick();
  EXPECT_EQ(gameClicks, 1);
}

// The consent form is answered by its two buttons (a press and release on the same one) and
// neither by Esc nor by a press where an ad's close control would be.
TEST_F(EventPumpOverlayTest, TheConsentFormIsAnsweredByItsButtonsOnly) {
  for (const auto& [control, answer] :
       {std::pair{AdControl::Consent, true}, std::pair{AdControl::DoNotConsent, false}}) {
    Open(OverlayKind::ConsentForm);
    PushKey(true, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    PushKey(false, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    PumpAndTick();
    Tap({1240, 680}, {1240, 680});
    const Vector2 other =
        Centre(control == AdControl::Consent ? AdControl::DoNotConsent : AdControl::Consent);
    Tap(Centre(control), other);
    EXPECT_TRUE(log.answers.empty());
    ASSERT_TRUE(Ads().HasOverlay());
    Tap(Centre(control), Centre(control));
    EXPECT_EQ(log.answers, std::vector<bool>{answer});
    EXPECT_FALSE(Ads().HasOverlay());
    log = {};
  }
  EXPECT_EQ(gameClicks, 0);
  EXPECT_EQ(log.closes, 0);
}

// Esc closes an ad like its close control; while the ad is up no key reaches the game, the
// walking keys included.
TEST_F(EventPumpOverlayTest, EscClosesAnAdAndKeysStayAwayFromTheGame) {
  Open(OverlayKind::Rewarded);
  PushKey(true, SDL_SCANCODE_E, SDLK_e);
  PushKey(true, SDL_SCANCODE_W, SDLK_w);
  PumpAndTick();
  EXPECT_FALSE(engine.GetInput().GetKey("e"));
  EXPECT_EQ(engine.GetInput().Joystick(), Vector2(0, 0));
  PushKey(false, SDL_SCANCODE_E, SDLK_e);
  PushKey(false, SDL_SCANCODE_W, SDLK_w);
  PushKey(true, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  PumpAndTick();
  EXPECT_EQ(log.closes, 1);
  EXPECT_FALSE(Ads().HasOverlay());
  EXPECT_FALSE(engine.GetInput().GetKeyDown("escape")) << "the Esc that closed the ad";
  PushKey(false, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  PushKey(true, SDL_SCANCODE_E, SDLK_e);
  PumpAndTick();
  EXPECT_TRUE(engine.GetInput().GetKeyDown("e"));
}

// An ad coming up lets go of what the game holds, so nothing goes on under it; a press the ad
// took keeps its release from the game even when the ad was closed in between.
TEST_F(EventPumpOverlayTest, AnAdComingUpLetsGoOfTheGameAndKeepsItsOwnPress) {
  PushKey(true, SDL_SCANCODE_W, SDLK_w);
  PushKey(true, SDL_SCANCODE_E, SDLK_e);
  PushMouseButton(true, 640, 360);
  PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  PumpAndTick();
  ASSERT_TRUE(engine.GetInput().GetKey("e"));
  ASSERT_NE(engine.GetInput().Joystick(), Vector2(0, 0));

  Open(OverlayKind::Interstitial);
  PumpAndTick();  // no events: the ad alone lets go
  Frames(1);
  EXPECT_FALSE(engine.GetInput().GetKey("e"));
  EXPECT_FALSE(engine.GetInput().GetMouseButton(0));
  EXPECT_EQ(engine.GetInput().TouchCount(), 0);
  EXPECT_EQ(engine.GetInput().Joystick(), Vector2(0, 0));
  PushMouseButton(false, 640, 360);
  PushFinger(SDL_FINGERUP, 7, 0.25f, 0.5f);
  PumpAndTick();
  EXPECT_FALSE(engine.GetInput().GetMouseButtonUp(0));
  const int clicks = gameClicks;

  PushMouseButton(true, 640, 360);
  PumpAndTick();
  Ads().Close();  // closed by someone else (the automation runner, a time-out)
  PushMouseButton(false, 640, 360);
  PumpAndTick();
  EXPECT_FALSE(engine.GetInput().GetMouseButtonUp(0));
  EXPECT_EQ(gameClicks, clicks);
}

}  // namespace
