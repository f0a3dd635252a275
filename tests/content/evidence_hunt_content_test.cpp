// The shipped evidence hunt as data: five rooms, each with enough named items to fill the strip
// several times over, every item with its picture, collider and outline, lying inside its room
// and not hidden under another item; the fan turning in one room; the controller wired to its
// camera, strip, panels and reward; and the hunt starting with a full strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/content_world.h"
#include "game/minigame/background_scaler.h"
#include "game/minigame/fan_rotation.h"
#include "game/minigame/game_manager_fh.h"
#include "game/minigame/hidden_object.h"
#include "game/minigame/pan_zoom.h"
#include "game/minigame/timer.h"
#include "game/minigame/ui_object.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"

namespace {

using platform::Bounds;
using platform::SceneObject;
using platform::SpriteRenderer;

// Whether inner lies within outer in the picture's plane (x and y; depth is only draw order).
bool Inside(const Bounds& inner, const Bounds& outer) {
  // Bounds hold a centre and half sizes, so each axis compares the low edges and then the high
  // edges. An inner box at centre 2 with extent 1 spans 1 to 3, and fits an outer one at centre 0
  // with extent 3, which spans -3 to 3. The small tolerance lets boxes that share an edge, or are
  // equal, count as inside despite rounding.
  for (int a = 0; a < 2; ++a) {
    if (inner.center[a] - inner.extents[a] < outer.center[a] - outer.extents[a] - 1e-4f)
      return false;
    if (inner.center[a] + inner.extents[a] > outer.center[a] + outer.extents[a] + 1e-4f)
      return false;
  }
  return true;
}

// Each test gets the hunt scene loaded anew and reads it through the controller. The assertion in
// SetUp is fatal, so a test body doesn't run without a controller and may use the pointer
// unchecked.
class EvidenceHuntContent : public contenttest::ShippedWorld {
 protected:
  void SetUp() override {
    Load("EvidenceHunt");
    hunt = At("GameManagerFH").GetComponent<GameManagerFH>();
    ASSERT_NE(hunt, nullptr);
  }

  // The items of a level: its children that carry a HiddenObject.
  static std::vector<HiddenObject*> Items(SceneObject& level) {
    std::vector<HiddenObject*> out;
    // Only direct children are looked at, so a HiddenObject nested deeper would not be counted as
    // an item. Other children, such as the covers and the fan, are passed over.
    for (std::size_t i = 0; i < level.ChildCount(); ++i) {
      if (auto* item = level.GetChild(i)->GetComponent<HiddenObject>()) out.push_back(item);
    }
    return out;
  }

  // Borrowed from the loaded scene; the fixture doesn't own it.
  GameManagerFH* hunt = nullptr;
};

TEST_F(EvidenceHuntContent, FiveRoomsEachWithAPictureAndTenOrMoreNamedItems) {
  ASSERT_EQ(hunt->levels.size(), 5u);
  for (std::size_t n = 0; n < hunt->levels.size(); ++n) {
    SCOPED_TRACE("level " + std::to_string(n + 1));
    ASSERT_TRUE(hunt->levels[n]);
    SceneObject& level = *hunt->levels[n];
    auto* picture = level.GetComponent<SpriteRenderer>();
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_NE(level.GetComponent<BackgroundScaler>(), nullptr);
    // a 16:9 picture: the fit stretches it to the screen, so any other shape would distort it
    EXPECT_NEAR(picture->sprite->sizePixels.x / picture->sprite->sizePixels.y, 16.0f / 9.0f, 0.01f);
    const std::vector<HiddenObject*> items = Items(level);
    EXPECT_GE(items.size(), 10u);
    // The set is made anew for each level, so names must be unique within a room but may come back
    // in another.
    std::set<std::string> names;
    for (HiddenObject* item : items) {
      EXPECT_FALSE(item->m_ObjectName.empty());
      EXPECT_TRUE(names.insert(item->m_ObjectName).second)
          << item->m_ObjectName << " is named twice: a tap on one would count for the other";
    }
  }
}

TEST_F(EvidenceHuntContent, EveryItemHasItsPictureColliderAndHiddenOutlineInsideItsRoom) {
  for (std::size_t n = 0; n < hunt->levels.size(); ++n) {
    SceneObject& level = *hunt->levels[n];
    const auto* picture = level.GetComponent<SpriteRenderer>();
    ASSERT_TRUE(picture && picture->sprite);
    // The room is the picture's own bounds, so an item hanging over the picture's edge fails even
    // if its centre is inside.
    const Bounds room = picture->GetBounds();
    for (HiddenObject* item : Items(level)) {
      SCOPED_TRACE("level " + std::to_string(n + 1) + " " + item->m_ObjectName);
      auto* sprite = item->GetComponent<SpriteRenderer>();
      ASSERT_TRUE(sprite && sprite->sprite);
      EXPECT_GT(sprite->sortingOrder, picture->sortingOrder) << "drawn over its room";
      const Bounds box = sprite->GetBounds();
      EXPECT_TRUE(Inside(box, room));
      // about 40-90 px across on the 1920 px picture, padded for the outline's glow
      const float longest = 2 * std::max(box.extents.x, box.extents.y);
      EXPECT_GE(longest, 0.3f);
      EXPECT_LE(longest, 1.2f);

      auto* collider = item->GetComponent<platform::BoxCollider>();
      ASSERT_NE(collider, nullptr);
      EXPECT_FALSE(collider->IsTrigger());
      // The sprite's local bounds and the collider's centre and size are compared directly, with
      // the item's place in the room left out.
      const Bounds local = sprite->sprite->LocalBounds();
      for (int a = 0; a < 2; ++a) {
        EXPECT_GT(collider->Size()[a], 0.1f) << "axis " << a;
        // The collider's farthest edge from the item's origin must not pass the picture's half
        // size. A centre of -0.1 with a size of 0.6 reaches 0.1 + 0.3 = 0.4, so the picture needs
        // an extent of about 0.4 or more on that axis.
        EXPECT_LE(std::abs(collider->Center()[a]) + collider->Size()[a] / 2,
                  local.extents[a] + 1e-4f)
            << "the tap area stays on the item's picture, axis " << a;
      }
      ASSERT_TRUE(item->outline);
      EXPECT_FALSE(item->outline->ActiveSelf()) << "shown only for a hint or a find";
      auto* glow = item->outline->GetComponent<SpriteRenderer>();
      ASSERT_TRUE(glow && glow->sprite);
      // Equal pixel sizes are what is checked here; the pictures' contents are not compared.
      EXPECT_EQ(glow->sprite->sizePixels, sprite->sprite->sizePixels) << "the same shape";
    }
  }
}

TEST_F(EvidenceHuntContent, NoItemLiesWhollyUnderAnotherAndCoversHideOnlyPartOfOne) {
  for (std::size_t n = 0; n < hunt->levels.size(); ++n) {
    SceneObject& level = *hunt->levels[n];
    const std::vector<HiddenObject*> items = Items(level);
    std::vector<Bounds> shapes;
    for (HiddenObject* item : items) {
      auto* collider = item->GetComponent<platform::BoxCollider>();
      const platform::Vector3 at = item->Object().Position();
      // The tap area is moved to the item's position with no scale or rotation applied, so it
      // stands for the real one when the item has neither. Bounds take half sizes, hence the 0.5.
      shapes.push_back(Bounds{at + collider->Center(), collider->Size() * 0.5f});
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Both orders of a pair are tried because Inside works one way only: a small item within a
      // large one fails just when the small one is i. Partial overlap passes, and two equal boxes
      // fail both ways.
      for (std::size_t j = 0; j < items.size(); ++j) {
        if (i == j) continue;
        EXPECT_FALSE(Inside(shapes[i], shapes[j]))
            << "level " << n + 1 << ": " << items[i]->m_ObjectName << " lies under "
            << items[j]->m_ObjectName;
      }
    }
    // The furniture drawn over a partly hidden item sits exactly on it, above the items, and
    // has no collider: a tap on the hidden part still finds the item.
    int covers = 0;
    for (std::size_t c = 0; c < level.ChildCount(); ++c) {
      SceneObject& child = *level.GetChild(c);
      // Covers have no component of their own to go by, so they are known by "Cover" in the name.
      // An item with that word in its name is still an item and is skipped.
      if (child.GetComponent<HiddenObject>() || child.Name().find("Cover") == std::string::npos)
        continue;
      ++covers;
      SCOPED_TRACE("level " + std::to_string(n + 1) + " " + child.Name());
      EXPECT_EQ(child.GetComponent<platform::Collider>(), nullptr);
      auto* sprite = child.GetComponent<SpriteRenderer>();
      ASSERT_TRUE(sprite && sprite->sprite);
      // Cuts the five letters of "Cover" off the end, so "LampCover" looks for the item "Lamp". A
      // cover must therefore be named after its item, with the word last.
      const std::string itemName = child.Name().substr(0, child.Name().size() - 5);
      SceneObject* item = level.Find(itemName);
      ASSERT_NE(item, nullptr);
      EXPECT_GT(sprite->sortingOrder, item->GetComponent<SpriteRenderer>()->sortingOrder);
      const platform::Vector3 d = child.Position() - item->Position();
      EXPECT_NEAR(d.x, 0.0f, 1e-4f);
      EXPECT_NEAR(d.y, 0.0f, 1e-4f);
    }
    EXPECT_GE(covers, 2) << "level " << n + 1 << ": some items lie partly under furniture";
  }
}

TEST_F(EvidenceHuntContent, OneRoomHasTheCeilingFanTurning) {
  // Counted across the rooms, so a second fan fails the total even if it hangs in the first room
  // too.
  int fans = 0;
  for (std::size_t n = 0; n < hunt->levels.size(); ++n) {
    SceneObject& level = *hunt->levels[n];
    for (std::size_t c = 0; c < level.ChildCount(); ++c) {
      auto* fan = level.GetChild(c)->GetComponent<FanRotation>();
      if (!fan) continue;
      ++fans;
      EXPECT_EQ(n, 0u) << "the living room's fan";
      EXPECT_GT(fan->rotationSpeed, 0.0f);
      auto* sprite = fan->Object().GetComponent<SpriteRenderer>();
      ASSERT_TRUE(sprite && sprite->sprite);
      // The fan is scenery and must not be an item to find.
      EXPECT_EQ(fan->Object().GetComponent<HiddenObject>(), nullptr);
    }
  }
  EXPECT_EQ(fans, 1);
}

TEST_F(EvidenceHuntContent, TheControllerIsWiredToItsCameraStripPanelsAndReward) {
  ASSERT_TRUE(hunt->Cam_PanZoom);
  EXPECT_FLOAT_EQ(hunt->Cam_PanZoom->zoomOutMin, 1.0f);
  auto* camera = hunt->Cam_PanZoom->GetComponent<platform::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_TRUE(hunt->objectFound && hunt->objectCollect);
  EXPECT_FALSE(hunt->isUsingName) << "the strip shows the items' pictures";
  EXPECT_EQ(hunt->m_AmountOfHiddenList, 5);
  EXPECT_GT(hunt->TimeToLoad, 0.0f);
  EXPECT_TRUE(hunt->LoadingPanel && hunt->FillImg);
  // The rewards are held to ranges, so they can be tuned within them without changing this test.
  EXPECT_GE(hunt->CashReward, 100);
  EXPECT_LE(hunt->CashReward, 250);
  EXPECT_GE(hunt->StarReward, 2);
  EXPECT_LE(hunt->StarReward, 4);

  ASSERT_TRUE(hunt->m_UIParent);
  EXPECT_NE(hunt->m_UIParent->GetComponent<platform::GridLayoutGroup>(), nullptr);
  ASSERT_NE(hunt->m_ListEntryTemplate, nullptr);
  // The strip's entries are made from a template, so a copy is made here and its parts are checked
  // on the copy.
  SceneObject* entry = engine.Instantiate(*hunt->m_ListEntryTemplate);
  ASSERT_NE(entry, nullptr);
  auto* ui = entry->GetComponent<UiObject>();
  ASSERT_NE(ui, nullptr);
  EXPECT_NE(entry->GetComponent<platform::Image>(), nullptr);
  ASSERT_TRUE(entry->Find("Image") && entry->Find("Text"));
  // The icon must be the copy's own child. A reference still pointing into the template would fail
  // here.
  EXPECT_EQ(ui->Icon.Get(), entry->Find("Image"));
  EXPECT_TRUE(ui->Tick && ui->Particle);
  EXPECT_FALSE(ui->Tick->ActiveSelf());
  EXPECT_FALSE(ui->Particle->ActiveSelf());

  // The loop goes over the addresses of the controller's references, so *panel is the reference
  // and (*panel)-> reaches the object.
  for (const auto* panel : {&hunt->CompletePanel, &hunt->TimeUpPanel, &hunt->LoadingPanel}) {
    ASSERT_TRUE(*panel);
    EXPECT_FALSE((*panel)->ActiveSelf()) << (*panel)->Name();
  }
  ASSERT_TRUE(hunt->BottomButtons && hunt->DoubleRewardBtn && hunt->HintBtn);
  EXPECT_EQ(hunt->DoubleRewardBtn->Parent(), hunt->BottomButtons.Get());
  ASSERT_TRUE(hunt->LvlMoneyTxt && hunt->LvlStarsTxt);

  std::vector<Timer*> timers = All<Timer>();
  ASSERT_EQ(timers.size(), 1u);
  // Two and a half minutes for a level.
  EXPECT_FLOAT_EQ(timers[0]->m_ReverceTimeInSeconds, 150.0f);
  EXPECT_TRUE(timers[0]->m_TimerText);
}

TEST_F(EvidenceHuntContent, TheHuntStartsOnTheFirstRoomWithAFullStripOfItsPictures) {
  // The checks below are about the running hunt, so the controller gets a few frames to choose the
  // items and build the strip.
  Frames(3);
  // These sizes are asserted because the loop below indexes both lists up to 4.
  ASSERT_EQ(hunt->m_HiddenList.size(), 5u);
  ASSERT_EQ(hunt->m_HiddenUI.size(), 5u);
  EXPECT_TRUE(hunt->levels[0]->ActiveSelf());
  for (std::size_t n = 1; n < hunt->levels.size(); ++n) EXPECT_FALSE(hunt->levels[n]->ActiveSelf());
  // The two lists run in parallel: entry i of the strip shows the picture of item i. Its text
  // stays off because the strip is set to show pictures, not names.
  for (std::size_t i = 0; i < 5; ++i) {
    ASSERT_TRUE(hunt->m_HiddenList[i] && hunt->m_HiddenUI[i]);
    SceneObject* image = hunt->m_HiddenUI[i]->Object().Find("Image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetComponent<platform::Image>()->sprite, hunt->m_HiddenList[i]->GetSprite());
    EXPECT_FALSE(hunt->m_HiddenUI[i]->Object().Find("Text")->ActiveSelf());
  }
  EXPECT_EQ(hunt->m_Status, GameManagerFH::Status::Playing);
}

}  // namespace
