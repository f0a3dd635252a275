// Scene objects: component lookups on an object, its parents and children.
#include "platform/scene/scene_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/test_world.h"
#include "platform/engine.h"

namespace {

using platform::Component;
using platform::SceneObject;

// A component known by its tag.
class Tagged : public Component {
 public:
  explicit Tagged(std::string t) : tag(std::move(t)) {}
  std::string tag;
};

// Runs a callback from its OnDestroy.
class OnDestroyHook : public Component {
 public:
  explicit OnDestroyHook(std::function<void()> fn) : onDestroy(std::move(fn)) {}
  // Lets a test look at the world from the middle of the destroy flush.
  void OnDestroy() override { onDestroy(); }
  std::function<void()> onDestroy;
};

// A lookup that finds nothing gives an empty string, so it can sit in the same table as the hits.
std::string Tags(const Tagged* t) {
  return t ? t->tag : std::string();
}
// Joins the tags in the order given, such as "k1 k2", so comparing the text checks the order of a
// lookup as well as its contents.
std::string Tags(const std::vector<Tagged*>& ts) {
  std::string out;
  for (const Tagged* t : ts) out += (out.empty() ? "" : " ") + t->tag;
  return out;
}

class SceneObjectTest : public crewtest::TestWorld {};

TEST_F(SceneObjectTest, LookupsNeverReturnDestroyedComponents) {
  // Gone (x) | Grand (g) > Parent (p) > Kid (k1, k2) | Probe
  SceneObject& gone = Make("Gone");
  gone.AddComponent<Tagged>("x");
  SceneObject& grand = Make("Grand");
  grand.AddComponent<Tagged>("g");
  SceneObject& parent = Make("Parent", &grand);
  auto& p = parent.AddComponent<Tagged>("p");
  SceneObject& kid = Make("Kid", &parent);
  auto& k1 = kid.AddComponent<Tagged>("k1");
  kid.AddComponent<Tagged>("k2");

  using Results = std::vector<std::pair<std::string, std::string>>;
  // Runs the same lookups each time it is called: once after the destroys are requested and once
  // from inside the flush. It holds references to the objects, so it may only run while Gone's
  // memory still exists.
  const auto lookups = [&]() -> Results {
    return {
        {"Kid.GetComponent", Tags(kid.GetComponent<Tagged>())},
        {"Kid.GetComponents", Tags(kid.GetComponents<Tagged>())},
        {"Parent.GetComponentInParent", Tags(parent.GetComponentInParent<Tagged>())},
        {"Parent.GetComponentInChildren", Tags(parent.GetComponentInChildren<Tagged>())},
        {"Grand.GetComponentsInChildren", Tags(grand.GetComponentsInChildren<Tagged>())},
        {"Gone.GetComponent", Tags(gone.GetComponent<Tagged>())},
        {"Gone.GetComponents", Tags(gone.GetComponents<Tagged>())},
        {"FindObjectOfType", Tags(engine.FindObjectOfType<Tagged>())},
        {"FindObjectsOfType", Tags(engine.FindObjectsOfType<Tagged>())},
    };
  };
  // The probe is destroyed last in the same flush, after the others are gone.
  Results duringFlush;
  // The results start out empty, so the comparison below also fails if this hook never runs.
  Make("Probe").AddComponent<OnDestroyHook>([&] { duringFlush = lookups(); });
  Frames(1);

  // The requests cover two single components and a whole object, so a lookup must skip a dead
  // component on a living object as well as everything on a dead object.
  engine.Destroy(&k1);
  engine.Destroy(&p);
  engine.Destroy(&gone);
  // Requested last, so that its OnDestroy sees the other three already destroyed.
  engine.Destroy(engine.Find("Probe"));
  const Results requested = lookups();
  // Nothing has changed yet. The parent and child lookups start at the object itself, which is why
  // Parent answers "p" both ways.
  EXPECT_EQ(requested, (Results{{"Kid.GetComponent", "k1"},
                                {"Kid.GetComponents", "k1 k2"},
                                {"Parent.GetComponentInParent", "p"},
                                {"Parent.GetComponentInChildren", "p"},
                                {"Grand.GetComponentsInChildren", "g p k1 k2"},
                                {"Gone.GetComponent", "x"},
                                {"Gone.GetComponents", "x"},
                                {"FindObjectOfType", "x"},
                                {"FindObjectsOfType", "x g p k1 k2"}}))
      << "a requested destroy takes effect at the end of the frame";

  // Gone's memory lasts until the end of the flush, so the probe can still ask it.
  Frames(1);
  // With p gone, the search upwards from Parent goes on to Grand and finds "g". The search
  // downwards goes on to Kid, where k1 is gone too, and finds "k2". The search over the whole
  // world skips Gone's "x" and starts at "g".
  EXPECT_EQ(duringFlush, (Results{{"Kid.GetComponent", "k2"},
                                  {"Kid.GetComponents", "k2"},
                                  {"Parent.GetComponentInParent", "g"},
                                  {"Parent.GetComponentInChildren", "k2"},
                                  {"Grand.GetComponentsInChildren", "g k2"},
                                  {"Gone.GetComponent", ""},
                                  {"Gone.GetComponents", ""},
                                  {"FindObjectOfType", "g"},
                                  {"FindObjectsOfType", "g k2"}}));
  // The flush is over, so only objects that are still alive may be asked here; Gone is left out.
  EXPECT_EQ(Tags(engine.FindObjectsOfType<Tagged>()), "g k2");
  EXPECT_EQ(Tags(kid.GetComponents<Tagged>()), "k2");
}

}  // namespace
