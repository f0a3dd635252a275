// The warnings about stored keys that content makes two objects share, or leaves without a tool
// id.
#include "game/cleaning/progress_key_checks.h"

#include <gtest/gtest.h>

#include "common/cleaning_world.h"

namespace {

// Drives NoteProgressKey and CheckToolId with bare components and counts the warnings they log. A
// key belongs to the first live component that notes it; a different live owner noting the same
// key is reported, and destroying the owner frees it.
class ProgressKeyChecksTest : public crewtest::CleaningWorld {
 protected:
  platform::Component& Owner(const char* name) {
    return Make(name).AddComponent<crewtest::LifecycleRecorder>(trace, name);
  }
  crewtest::Trace trace;
};

TEST_F(ProgressKeyChecksTest, ASecondLiveOwnerOfAKeyIsReportedNamingBoth) {
  platform::Component& hall = Owner("Hall");
  platform::Component& kitchen = Owner("Kitchen");
  NoteProgressKey(hall, "Stain_(0.00, 0.00, 0.00)_Cleanliness");
  NoteProgressKey(hall, "Stain_(0.00, 0.00, 0.00)_Cleanliness");  // the same owner again
  NoteProgressKey(kitchen, "Other_(0.00, 0.00, 0.00)_Cleanliness");
  // Neither the same owner repeating its key nor a second owner with a different key counts as
  // sharing.
  EXPECT_EQ(Logged("share the stored key"), 0);

  NoteProgressKey(kitchen, "Stain_(0.00, 0.00, 0.00)_Cleanliness");
  EXPECT_EQ(Logged("\"Hall\" and \"Kitchen\" share the stored key "
                   "\"Stain_(0.00, 0.00, 0.00)_Cleanliness\""),
            1);
}

TEST_F(ProgressKeyChecksTest, AKeyWhoseOwnerIsGoneIsFreeAgain) {
  platform::Component& before = Owner("Before");
  NoteProgressKey(before, "Trash_(1.00, 0.00, 0.00)_Trash");
  // Immediate, because the next note follows without a frame in between and must already find the
  // owner gone.
  engine.DestroyImmediate(&before.Object());  // a scene reload

  NoteProgressKey(Owner("After"), "Trash_(1.00, 0.00, 0.00)_Trash");
  EXPECT_EQ(Logged("share the stored key"), 0);
}

TEST_F(ProgressKeyChecksTest, AToolWithoutAnIdIsReported) {
  CheckToolId(Owner("Mop"), "Mop");
  EXPECT_EQ(Logged("has no toolID"), 0);
  CheckToolId(Owner("Sponge"), "");
  EXPECT_EQ(Logged("The tool on \"Sponge\" has no toolID"), 1);
}

}  // namespace
