// Trigger contacts: enter, stay and exit, who takes part, and callbacks that change the world.
#include <gtest/gtest.h>

#include "common/physics_fixture.h"
#include "platform/engine.h"

namespace {

using crewtest::Trace;
using crewtest::TriggerRecorder;
using platform::BoxCollider;
using platform::CharacterController;
using platform::Collider;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vector3;

// Checks which trigger events are sent, to whom and in what order. Zone and Mover attach recorders
// that write into one shared trace, so the order across objects is kept as well. A test places the
// objects, runs frames so that contacts are found, and compares the trace with the expected text.
// Tests that need only later events clear the trace first, and the table tests clear it between
// cases.
class TriggerTest : public crewtest::PhysicsFixture {
 protected:
  // A trigger box of size 2 at the origin.
  SceneObject& Zone() {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    // Events are written as the recorder's label, the event and the name of the other object, so
    // the lower-case label and the name Zone tell the two sides apart.
    zone.AddComponent<TriggerRecorder>(trace, "zone");
    return zone;
  }
  // A unit box with a kinematic body.
  SceneObject& Mover(const std::string& name, const Vector3& at) {
    SceneObject& o = Box(name, at);
    // Kinematic, so it stays where the test puts it instead of falling or being pushed.
    o.AddComponent<Rigidbody>().SetKinematic(true);
    o.AddComponent<TriggerRecorder>(trace, name);
    return o;
  }
  Trace trace;
};

TEST_F(TriggerTest, KinematicBodyThroughATriggerEntersStaysAndExits) {
  Zone();
  SceneObject& mover = Mover("mover", {-3.05f, 0, 0});
  std::vector<std::string> expected;
  bool inside = false;
  for (int i = 0; i < 16; ++i) {
    // The boxes touch at x = -1.5 and 1.5. The nearest samples are -1.45 and 1.35 inside, -1.85
    // and 1.75 outside, so rounding cannot decide a case.
    const float x = -3.05f + 0.4f * static_cast<float>(i);  // never within 5 cm of touching
    mover.SetPosition({x, 0, 0});
    Frames(1);
    const bool overlapping = std::abs(x) < 1.5f;  // half sizes 1 + 0.5
    // Enter comes at i = 4 (x = -1.45), Stay from i = 5 to 11 and Exit at i = 12 (x = 1.75).
    // Outside with no contact to end, the result is null and nothing is expected.
    const char* what = overlapping ? (inside ? "Stay" : "Enter") : (inside ? "Exit" : nullptr);
    if (what) {
      // The trigger's side is told before the mover's.
      expected.push_back(std::string("zone.") + what + "(mover)");
      expected.push_back(std::string("mover.") + what + "(Zone)");
    }
    inside = overlapping;
  }
  // Guards against an empty comparison; the path gives 9 events for each side, 18 in all.
  ASSERT_GT(expected.size(), 6u);
  EXPECT_EQ(trace.events, expected);
}

TEST_F(TriggerTest, LeavingTheWorldEndsTheContact) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& zone, SceneObject& mover)> leave;
    const char* expected;  // events of the frame of leaving and the next
  };
  // Disabling or deactivating takes effect before the next step, so Exit comes at once, but only
  // to sides whose scripts still run. Removing just the body waits for the end of the frame: one
  // more Stay, then Exit.
  const Case cases[] = {
      {"trigger disabled",
       [](SceneObject& z, SceneObject&) { z.GetComponent<Collider>()->SetEnabled(false); },
       "zone.Exit(mover) mover.Exit(Zone)"},
      {"mover's collider disabled",
       [](SceneObject&, SceneObject& m) { m.GetComponent<Collider>()->SetEnabled(false); },
       "zone.Exit(mover) mover.Exit(Zone)"},
      {"mover deactivated (its own scripts are off too)",
       [](SceneObject&, SceneObject& m) { m.SetActive(false); }, "zone.Exit(mover)"},
      {"mover's body removed (nothing left to start a contact)",
       [this](SceneObject&, SceneObject& m) { engine.Destroy(m.GetComponent<Rigidbody>()); },
       "zone.Stay(mover) mover.Stay(Zone) zone.Exit(mover) mover.Exit(Zone)"},
      // Destroying waits for the end of the frame, so that frame's step still sees it.
      {"mover destroyed: the contact just drops",
       [this](SceneObject&, SceneObject& m) { engine.Destroy(&m); },
       "zone.Stay(mover) mover.Stay(Zone)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& zone = Zone();
    SceneObject& mover = Mover("mover", {0.5f, 0, 0});
    // The first frame gives Enter and the second Stay, so each case starts from a contact already
    // under way.
    Frames(2);
    EXPECT_EQ(trace.Joined(),
              "zone.Enter(mover) mover.Enter(Zone) zone.Stay(mover) mover.Stay(Zone)");
    trace.Clear();
    c.leave(zone, mover);
    Frames(2);
    EXPECT_EQ(trace.Joined(), c.expected);
    trace.Clear();
    engine.DestroyAll();
  }
}

TEST_F(TriggerTest, ReenabledTriggerStartsANewContact) {
  SceneObject& zone = Zone();
  Mover("mover", {0.5f, 0, 0});
  Frames(1);
  trace.Clear();
  zone.GetComponent<Collider>()->SetEnabled(false);
  // This frame reports the Exit. The contact is then forgotten, so enabling the trigger again
  // gives Enter and not Stay.
  Frames(1);
  zone.GetComponent<Collider>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(trace.Joined(),
            "zone.Exit(mover) mover.Exit(Zone) zone.Enter(mover) mover.Enter(Zone)");
}

TEST_F(TriggerTest, NeedsATriggerAndABodyOrCharacterController) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& other)> build;
    const char* expected;
  };
  const Case cases[] = {
      {"static collider", [](SceneObject& o) { o.AddComponent<BoxCollider>(); }, ""},
      {"kinematic body",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>();
         o.AddComponent<Rigidbody>().SetKinematic(true);
       },
       "zone.Enter(other)"},
      {"dynamic body without gravity",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>();
         o.AddComponent<Rigidbody>().SetUseGravity(false);
       },
       "zone.Enter(other)"},
      {"body on the parent of the collider",
       [this](SceneObject& o) {
         // The body is on the parent but the collider is on the child, and the event names the
         // collider's object.
         SceneObject& child = Make("child", &o);
         child.AddComponent<BoxCollider>();
         o.AddComponent<Rigidbody>().SetKinematic(true);
       },
       "zone.Enter(child)"},
      {"character controller", [](SceneObject& o) { o.AddComponent<CharacterController>(); },
       "zone.Enter(other)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Zone();
    SceneObject& other = Make("other");
    // Well inside the zone, which a unit box touches up to x = 1.5, so a missing event is not due
    // to distance.
    other.SetPosition({0.5f, 0, 0});
    c.build(other);
    // A single frame, so a contact shows up as one Enter with no Stay after it.
    Frames(1);
    EXPECT_EQ(trace.Joined(), c.expected);
    trace.Clear();
    engine.DestroyAll();
  }
}

TEST_F(TriggerTest, TwoSolidCollidersMakeNoTriggerContact) {
  Box("Wall", {0, 0, 0}).AddComponent<TriggerRecorder>(trace, "wall");
  // The boxes overlap and one has a body; the only thing lacking is a trigger.
  Mover("mover", {0.5f, 0, 0});
  Frames(3);
  EXPECT_EQ(trace.Joined(), "");
}

TEST_F(TriggerTest, DestroyingObjectsDuringOnTriggerEnterIsSafe) {
  struct Case {
    const char* name;
    bool immediate;
    bool destroyZone;
  };
  for (const Case c : {Case{"deferred, the entering object", false, false},
                       Case{"immediate, the entering object", true, false},
                       Case{"immediate, the trigger itself", true, true}}) {
    SCOPED_TRACE(c.name);
    SceneObject& zone = Zone();
    // Three bodies enter in the same frame; the first contact destroys.
    Mover("a", {0.5f, 0, 0});
    // All three overlap the zone, so contacts are still waiting to be reported when the first
    // callback destroys something.
    Mover("b", {-0.5f, 0, 0});
    Mover("c", {0, 0.5f, 0});
    auto* recorder = zone.GetComponent<TriggerRecorder>();
    // Captures the case and the zone by reference, so it must not run after this pass of the loop.
    // With destroyZone set, it destroys the recorder that is calling it.
    recorder->onEnter = [&](Collider& other) {
      // Without destroyZone the callback runs for each entering object, so in the end a, b and c
      // are all destroyed.
      SceneObject* victim = c.destroyZone ? &zone : &other.Object();
      if (c.immediate) {
        engine.DestroyImmediate(victim);
      } else {
        engine.Destroy(victim);
      }
    };
    // The first frame brings the Enter events; two more would reveal a late Stay or Exit.
    Frames(3);
    const std::string events = trace.Joined();
    if (c.destroyZone) {
      // Even a gets no event of its own, because the zone is gone before a's side is told.
      EXPECT_EQ(events, "zone.Enter(a)") << "nothing reaches a destroyed trigger or its contacts";
    } else {
      // Everyone entered once; destroyed ones never stay or exit.
      EXPECT_NE(events.find("zone.Enter(a)"), std::string::npos);
      EXPECT_NE(events.find("zone.Enter(c)"), std::string::npos);
      EXPECT_EQ(events.find("Stay"), std::string::npos) << events;
      EXPECT_EQ(events.find("Exit"), std::string::npos) << events;
    }
    // Destroying the zone leaves the three movers; otherwise only the zone is left.
    EXPECT_EQ(engine.ObjectCount(), c.destroyZone ? 3u : 1u);
    trace.Clear();
    engine.DestroyAll();
  }
}

TEST_F(TriggerTest, CallbackDeactivatingTheOtherSideGetsItsExitNextStep) {
  SceneObject& zone = Zone();
  SceneObject& mover = Mover("mover", {0.5f, 0, 0});
  // Runs while the zone's side is being told, before the mover's. The mover's scripts are then
  // off, so it records neither Enter nor Exit, while the zone still gets its Exit in the second
  // frame.
  zone.GetComponent<TriggerRecorder>()->onEnter = [&](Collider&) { mover.SetActive(false); };
  Frames(2);
  EXPECT_EQ(trace.Joined(), "zone.Enter(mover) zone.Exit(mover)");
}

}  // namespace
