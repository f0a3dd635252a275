// The shipped store as data: every kind has its catalogue and a card per product with a
// picture, prices and powers rise along each catalogue, a new game starts with the first product
// of each kind (no washer), the starting powers are the record's own, and each product has the
// look that selecting it gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_world.h"
#include "game/core/game_data.h"
#include "game/scene/game_manager.h"
#include "game/scene/tool_selector.h"
#include "game/store/buy_store_product.h"
#include "game/store/cars_panel_script.h"
#include "game/store/safe_house_finish.h"
#include "game/store/safe_house_panel_script.h"
#include "game/store/store_controller.h"
#include "game/store/store_handler_script.h"
#include "game/store/store_tools_script.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {

// Reads the store's catalogues, cards and looks out of the loaded gameplay scene and compares them
// with each other, then plays a few purchases on the same objects. SetUp finds the game manager
// and follows it to the store page, and the tests reach the panels, cards and finishes through
// those two pointers. Kinds lines the eight product kinds up in one table, so that one loop can
// hold them all to the same rules.
class StoreContent : public contenttest::ShippedWorld {
 protected:
  void SetUp() override {
    Load("Gameplay_CrimeScene");
    gm = At("Managers/GameManager").GetComponent<GameManager>();
    // These checks are fatal and go in order of access: page is taken only once the chain to
    // StorePanel is known to be set, and the tests then use its panels without checking them
    // again.
    ASSERT_TRUE(gm && gm->_Store && gm->_Store->StorePanel);
    page = gm->_Store->StorePanel.Get();
    ASSERT_TRUE(page->ToolsPanel && page->SafeHousePanel && page->CarsPanel);
    ASSERT_TRUE(page->ToolsBtn && page->SafeHouseBtn && page->CarsBtn);
  }

  // One row of the comparison table. The catalogue and card pointers lead into the panels of the
  // loaded scene, so a row is good only while that scene stays loaded.
  struct Kind {
    StoreProducts kind;
    const std::vector<StoreProduct>* catalogue;
    const std::vector<platform::Ref<BuyStoreProduct>>* cards;
    std::size_t looks;  // textures the selection switches between
    int startPower;     // the record's own value (-1: none)
  };
  // The starting powers come from a default-constructed GameData, not from the running engine's
  // record, so nothing a save or the scene has changed can affect them. Walls, floors and cars
  // have no such power and carry -1.
  std::vector<Kind> Kinds() const {
    const StoreToolsScript& t = *page->ToolsPanel;
    const SafeHousePanelScript& s = *page->SafeHousePanel;
    const CarsPanelScript& c = *page->CarsPanel;
    const ToolSelector& sel = *gm->_playerTools;
    const GameData fresh;
    EXPECT_TRUE(s.Finishes);
    const SafeHouseFinish& f = *s.Finishes;
    return {{StoreProducts::Sponge, &t.Sponge_Data, &t.Sponges, sel.SpongeTextures.size(),
             fresh.SpongePower},
            {StoreProducts::Mop, &t.Mops_Data, &t.Mops, sel.MopTextures.size(), fresh.MopPower},
            {StoreProducts::TrashBin, &t.TrashBin_Data, &t.TrashBins, sel.TrashBinTextures.size(),
             fresh.TrashCapacity},
            {StoreProducts::Bucket, &t.Bucket_Data, &t.Buckets, sel.WaterBucketTextures.size(),
             fresh.BucketPower},
            {StoreProducts::Washer, &t.Washer_Data, &t.Washers, sel.WasherTextures.size(),
             fresh.WasherPower},
            {StoreProducts::Wall, &s.Walls_Data, &s.Walls, f.WallTextures.size(), -1},
            {StoreProducts::Floor, &s.Floors_Data, &s.Floors, f.FloorTextures.size(), -1},
            {StoreProducts::Car, &c.Cars_Data, &c.Cars, 6, -1}};
  }

  GameManager* gm = nullptr;
  StoreHandlerScript* page = nullptr;
};

TEST_F(StoreContent, EveryKindHasARisingCatalogueWithACardAndALookPerProduct) {
  for (const Kind& k : Kinds()) {
    const std::string kind = EnumName(k.kind);
    const std::vector<StoreProduct>& products = *k.catalogue;
    // Fatal, since products[0] is read after the loop. Together with the fixed look count of 6,
    // the truck catalogue has to hold exactly six products.
    ASSERT_GE(products.size(), k.kind == StoreProducts::Car ? 6u : 4u) << kind;
    EXPECT_EQ(k.cards->size(), products.size()) << kind;
    EXPECT_EQ(k.looks, products.size()) << kind << ": a look for each product";
    int owned = 0;
    for (std::size_t i = 0; i < products.size(); ++i) {
      // isUnlocked adds 0 or 1, which makes owned the number of products given at the start.
      owned += products[i].isUnlocked;
      // Equal flags mean that a product owned at the start is also the one in use, and that one
      // not owned is never in use.
      EXPECT_EQ(products[i].inUse, products[i].isUnlocked) << kind << " " << i;
      // Each product is compared with the one before it, so the first is skipped. Prices must rise
      // strictly while powers may stay level; trucks are held to neither.
      if (i > 0 && k.kind != StoreProducts::Car) {
        EXPECT_GT(products[i].price, products[i - 1].price) << kind << " " << i;
        EXPECT_GE(products[i].Power, products[i - 1].Power) << kind << " " << i;
      }
      // Cards and products are matched by index alone, so card i must exist and carry the kind of
      // the list it stands in.
      const BuyStoreProduct* card = (*k.cards)[i].Get();
      ASSERT_NE(card, nullptr) << kind << " " << i;
      EXPECT_EQ(card->Product, k.kind) << kind << " " << i;
      EXPECT_TRUE(card->priceTxt && card->BuyBtn && card->SelectBtn && card->lockObj &&
                  card->InUseObj)
          << kind << " " << i;
      const auto* picture = card->Object().Find("Picture");
      ASSERT_NE(picture, nullptr);
      const auto* image = picture->GetComponent<platform::Image>();
      ASSERT_TRUE(image && image->sprite) << kind << " " << i << ": every product has a picture";
    }
    if (k.kind == StoreProducts::Washer) {
      EXPECT_EQ(owned, 0) << "the washer is bought, never given";
    } else {
      // Exactly one owned and the first one unlocked together leave every later product locked.
      EXPECT_EQ(owned, 1) << kind;
      EXPECT_TRUE(products[0].isUnlocked) << kind;
    }
    if (k.startPower >= 0) {
      EXPECT_EQ(products[0].Power, k.startPower) << kind << ": the first is the record's own";
    }
  }
  // Two models times three paints give the six looks that the truck row of Kinds states as a
  // number.
  EXPECT_EQ(gm->Vehicles.size(), 2u) << "the trucks pair two models";
  EXPECT_EQ(gm->VehicleTextures.size(), 3u) << "with three paints";
}

TEST_F(StoreContent, TheSafeHousesWallsAndFloorTakeTheChosenFinish) {
  const SafeHouseFinish& f = *page->SafeHousePanel->Finishes;
  // Both lists are indexed at 0 below, and an empty one would also let the loop pass without
  // checking a piece.
  ASSERT_FALSE(f.Walls.empty());
  ASSERT_FALSE(f.Floors.empty());
  for (const auto* list : {&f.Walls, &f.Floors}) {
    for (const auto& piece : *list) {
      ASSERT_TRUE(piece);
      const auto* renderer = piece->GetComponent<platform::MeshRenderer>();
      ASSERT_NE(renderer, nullptr) << piece->Path();
    }
  }
  // The first finish is the look the safe house is built with.
  EXPECT_EQ(f.Walls[0]->GetComponent<platform::MeshRenderer>()->ResolvedTexture(),
            f.WallTextures[0]);
  EXPECT_EQ(f.Floors[0]->GetComponent<platform::MeshRenderer>()->ResolvedTexture(),
            f.FloorTextures[0]);
}

// Played on the shipped scene: a wall, a truck and a mop bought and chosen change what the
// player sees.
TEST_F(StoreContent, ChoosingAFinishATruckAndAMopChangesTheirLooks) {
  // The first frames run before the money is set, so the sums at the end start from exactly 5000
  // whatever those frames do to the record.
  for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60);
  GameData::Instance(engine).Money = 5000;
  gm->_Store->OpenComputer();
  // Emits the buttons' own click events, so the purchase runs through the handlers connected to
  // them. Buying comes before selecting, as a product has to be owned before it is put to use.
  auto buyAndUse = [this](BuyStoreProduct& card) {
    engine.Tick(1.0f / 60);  // the panel's cards connect their buttons on their first frame
    card.BuyBtn->onClick.Emit();
    card.SelectBtn->onClick.Emit();
  };
  // Each panel is enabled before its card is used, because the tick inside buyAndUse is what lets
  // that panel's cards connect their buttons.
  page->EnableSafeHouse();
  buyAndUse(*page->SafeHousePanel->Walls[2]);
  page->EnableCars();
  buyAndUse(*page->CarsPanel->Cars[3]);
  page->EnableTools();
  buyAndUse(*page->ToolsPanel->Mops[1]);

  const SafeHouseFinish& f = *page->SafeHousePanel->Finishes;
  // Every wall piece has to change, not just the first, or the room would show two finishes.
  for (const auto& piece : f.Walls) {
    EXPECT_EQ(piece->GetComponent<platform::MeshRenderer>()->ResolvedTexture(), f.WallTextures[2]);
  }
  EXPECT_EQ(f.Floors[0]->GetComponent<platform::MeshRenderer>()->ResolvedTexture(),
            f.FloorTextures[0])
      << "the floor keeps its finish";
  // Truck 3 is model 1 in paint 1: with two models to a paint, 3 % 2 = 1 picks the model and 3 / 2
  // = 1 the paint.
  EXPECT_EQ(gm->CurrentVehicle.Get(), gm->Vehicles[1].Get()) << "the van";
  EXPECT_TRUE(gm->Vehicles[1]->ActiveSelf());
  EXPECT_FALSE(gm->Vehicles[0]->ActiveSelf());
  EXPECT_EQ(gm->Vehicles[1]->GetChild(0)->GetComponent<platform::MeshRenderer>()->ResolvedTexture(),
            gm->VehicleTextures[1])
      << "in red";
  const ToolSelector& tools = *gm->_playerTools;
  EXPECT_EQ(tools.Mop->GetComponentInChildren<platform::MeshRenderer>(true)->ResolvedTexture(),
            tools.MopTextures[1]);
  // The power in the record has to follow the selected mop's catalogue entry, not only its
  // texture.
  EXPECT_EQ(GameData::Instance(engine).MopPower, page->ToolsPanel->Mops_Data[1].Power);
  // Each price is taken off once, so selecting a product after buying it must cost nothing more.
  EXPECT_EQ(GameData::Instance(engine).Money, 5000 - page->SafeHousePanel->Walls_Data[2].price -
                                                  page->CarsPanel->Cars_Data[3].price -
                                                  page->ToolsPanel->Mops_Data[1].price);
}

}  // namespace
