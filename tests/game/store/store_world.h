// StoreWorld: the gameplay scene of the scene controller's tests with the computer's store page
// on it — the tools, safe-house and trucks panels with four products of each kind (six trucks),
// a card for each, the tool models with a texture per product, the safe house's walls and floor
// with a texture per finish, and the not-enough-money notice.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene/scene_world.h"
#include "game/store/buy_store_product.h"
#include "game/store/cars_panel_script.h"
#include "game/store/safe_house_finish.h"
#include "game/store/safe_house_panel_script.h"
#include "game/store/store_handler_script.h"
#include "game/store/store_tools_script.h"
#include "platform/log.h"
#include "platform/render/assets.h"

namespace crewtest {

// One product kind as the tests see it: where its catalogue, cards, stored list, power and look
// live.
struct KindRow {
  // Also the prefix for the names of the kind's cards and textures, and the suffix of its test.
  const char* name;
  StoreProducts kind;
  // The accessor is handed all three panels and uses the one that owns the kind, which gives every
  // row the same signature. It returns a reference, so the fixture can fill the catalogue through
  // it.
  std::vector<StoreProduct>& (*catalogue)(StoreToolsScript&, SafeHousePanelScript&,
                                          CarsPanelScript&);
  // Card i stands for catalogue entry i; AddKind adds both in the same pass to keep them in step.
  std::vector<platform::Ref<BuyStoreProduct>>& (*cards)(StoreToolsScript&, SafeHousePanelScript&,
                                                        CarsPanelScript&);
  // Takes the record as an argument, so the same row can also read a record reloaded from JSON.
  SharedList<StoreProduct>& (*stored)(GameData&);
  // The function pointer itself is null, not its result, so it has to be tested before the call.
  int* (*power)(GameData&);         // null for the finishes
  int* (*textureIndex)(GameData&);  // tools only
  // False for the washers alone, whose first purchase therefore also puts the product into use.
  bool startsOwned;                 // entry 0 starts unlocked and in use
};

class StoreWorld : public SceneWorld {
 public:
  // Public because the test suites are instantiated outside the class and need the table there.
  static const std::vector<KindRow>& Kinds();

 protected:
  // Indexed by product. Kinds with four products use the prices up to 500, and only the trucks
  // reach 800 and 1200.
  static constexpr int kPrices[] = {0, 100, 250, 500, 800, 1200};

  StoreWorld() {
    // Comes first because the steps below use the scene controller and the scene's parts.
    StartScene();
    auto& page = Obj("StorePage").AddComponent<StoreHandlerScript>();
    handler = &page;
    tools = &Obj("ToolsPanel", &page.Object()).AddComponent<StoreToolsScript>();
    safeHouse = &Obj("SafeHousePanel", &page.Object()).AddComponent<SafeHousePanelScript>();
    cars = &Obj("CarsPanel", &page.Object()).AddComponent<CarsPanelScript>();
    page.ToolsPanel = tools;
    page.SafeHousePanel = safeHouse;
    page.CarsPanel = cars;
    // The order fixes the indexes that tests use: 0 for tools, 1 for the safe house, 2 for the
    // trucks.
    for (const char* tab : {"ToolsTab", "SafeHouseTab", "CarsTab"}) {
      tabs.push_back(&Obj(tab).AddComponent<platform::Button>());
    }
    page.ToolsBtn = tabs[0];
    page.SafeHouseBtn = tabs[1];
    page.CarsBtn = tabs[2];
    noCash = &Obj("NoCash");
    noCash->SetActive(false);
    // A purchase refused for lack of money shows its notice through the controller, so the
    // controller must know this object.
    Gm()._Store->NoCashObj_Store = noCash;
    finish = &Obj("SafeHouse").AddComponent<SafeHouseFinish>();
    safeHouse->Finishes = finish;
    // Needs the panels and the finish to exist, since it writes catalogues, cards and textures
    // into them. The panels are not opened here; a test does that itself.
    for (const KindRow& row : Kinds()) AddKind(row);
    Frames(1);  // the cards connect their buttons
    // Drops the messages of the setup, so that saves are counted from zero and a searched message
    // can only come from the test.
    engine->GetLog().Clear();
  }

  static const KindRow& Row(StoreProducts kind) {
    for (const KindRow& row : Kinds()) {
      if (row.kind == kind) return row;
    }
    // A kind that is not in the table gets the first row, the sponge, instead of an error. A new
    // kind needs its own row before a test asks for it.
    return Kinds().front();
  }
  // The power of product i of a kind: rising with the price.
  static int PowerOf(StoreProducts kind, int i) { return 10 * (static_cast<int>(kind) + 1) + i; }

  std::vector<StoreProduct>& CatalogueOf(const KindRow& row) {
    return row.catalogue(*tools, *safeHouse, *cars);
  }
  BuyStoreProduct& Card(const KindRow& row, int i) {
    // The index is not checked: it must be 0 to 3, or 0 to 5 for the trucks.
    return *row.cards(*tools, *safeHouse, *cars)[static_cast<std::size_t>(i)];
  }
  // Lays out the panel of a kind as its tab does (reconciles and refreshes).
  void OpenPanelOf(const KindRow& row) {
    // Relies on the tool kinds coming first in the enum and ending with the washer. The call lays
    // out the whole panel, so opening it for the mops treats the other tool lists as well.
    if (row.kind <= StoreProducts::Washer)
      tools->Init();
    else if (row.kind == StoreProducts::Car)
      cars->Init();
    else
      safeHouse->Init();
  }
  // The saves so far (each save names the file in the log).
  std::size_t Saves() const {
    std::size_t n = 0;
    for (const auto& line : engine->GetLog().Lines()) {
      // A match at position 0 means that the line begins with this text. Clearing the log
      // therefore resets the count, and tests compare two readings.
      if (line.text.rfind("Save path: ", 0) == 0) ++n;
    }
    return n;
  }
  // The state of a card row as the player sees it: per card "L" locked, "U" owned, "*" in use.
  std::string Marks(const KindRow& row) {
    std::string out;
    for (const auto& card : row.cards(*tools, *safeHouse, *cars)) {
      // The lock is looked at first, so a locked card reads L whatever its in-use mark shows. A
      // result of "*LUL" means product 0 in use, product 2 owned and the other two locked.
      if (card->lockObj->ActiveSelf())
        out += 'L';
      else if (card->InUseObj->ActiveSelf())
        out += '*';
      else
        out += 'U';
    }
    return out;
  }
  const platform::Texture* TextureOf(platform::SceneObject& object) {
    // The result of the search is used directly, so the object must have a mesh renderer among its
    // children, as those built by Model do.
    return object.GetComponentInChildren<platform::MeshRenderer>(true)->ResolvedTexture();
  }
  // The tool model that shows a tool kind's look.
  platform::SceneObject& ToolModel(StoreProducts kind) {
    ToolSelector& s = *parts.selector;
    switch (kind) {
      case StoreProducts::Sponge:
        return *s.Sponge;
      case StoreProducts::Mop:
        return *s.Mop;
      case StoreProducts::TrashBin:
        return *s.TrashBin;
      case StoreProducts::Bucket:
        return *s.WaterBucketObj;
      // Meant for the washer. The walls, floors and trucks would land here too, so callers ask
      // only for kinds that have a texture index.
      default:
        return *s.WasherObj;
    }
  }
  const platform::Texture* Look(StoreProducts kind, int i) {
    // Uses the kind's enum value as the row, so the result is one fixed address per product that
    // can be compared with what a renderer shows.
    return &textures[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
  }

  StoreHandlerScript* handler = nullptr;
  StoreToolsScript* tools = nullptr;
  SafeHousePanelScript* safeHouse = nullptr;
  CarsPanelScript* cars = nullptr;
  SafeHouseFinish* finish = nullptr;
  std::vector<platform::Button*> tabs;
  platform::SceneObject* noCash = nullptr;
  // Stays null until AddKind reaches the wall and floor rows, which happens inside the
  // constructor.
  platform::SceneObject* wall = nullptr;
  platform::SceneObject* floor = nullptr;
  // The scene's scripts keep pointers into this array, so it has to stay in place for the whole
  // test. Kinds with four products leave their last two places unused.
  platform::Texture textures[8][6];  // by kind and product

 private:
  platform::SceneObject& Obj(const std::string& name, platform::SceneObject* parent = nullptr) {
    return engine->CreateObject(name, parent);
  }
  // A model whose look comes from a renderer on its child.
  platform::SceneObject& Model(const std::string& name) {
    platform::SceneObject& o = Obj(name);
    platform::Material look;
    look.name = name;
    // The look sits on a child object, so code that changes a model's texture has to find the
    // renderer below the model. Each model gets a material of its own.
    Obj("Mesh", &o).AddComponent<platform::MeshRenderer>().sharedMaterials = {
        &engine->Assets().AddMaterial(look)};
    return o;
  }

  // Adds catalogue entry, card and texture number i in one pass, so one index means the same
  // product in all three. Afterwards the textures are handed to whatever shows this kind in the
  // scene.
  void AddKind(const KindRow& row) {
    const int count = row.kind == StoreProducts::Car ? 6 : 4;
    std::vector<const platform::Texture*> looks;
    for (int i = 0; i < count; ++i) {
      StoreProduct p;
      p.price = kPrices[i];
      p.Power = PowerOf(row.kind, i);
      // Only entry 0 of a kind that starts owned is both unlocked and in use; everything else
      // starts locked.
      p.isUnlocked = p.inUse = row.startsOwned && i == 0;
      CatalogueOf(row).push_back(p);
      platform::SceneObject& c = Obj(std::string(row.name) + std::to_string(i));
      auto& card = c.AddComponent<BuyStoreProduct>();
      // Exactly one of the three flags is true, and it has to agree with the product set below.
      // The refusal tests break this agreement on purpose.
      card.isTools = row.kind <= StoreProducts::Washer;
      card.isSafeHouse = row.kind == StoreProducts::Wall || row.kind == StoreProducts::Floor;
      card.isCars = row.kind == StoreProducts::Car;
      card.Product = row.kind;
      card.priceTxt = &Obj("Price", &c).AddComponent<platform::Text>();
      card.BuyBtn = &Obj("Buy", &c).AddComponent<platform::Button>();
      card.SelectBtn = &Obj("Select", &c).AddComponent<platform::Button>();
      card.lockObj = &Obj("Lock", &c);
      card.InUseObj = &Obj("InUse", &c);
      row.cards(*tools, *safeHouse, *cars).push_back(&card);
      platform::Texture& t = textures[static_cast<std::size_t>(row.kind)][i];
      t.name = std::string(row.name) + " look " + std::to_string(i);
      looks.push_back(&t);
    }
    // Tools take their model and textures from the selector, the finishes from the safe house and
    // the trucks from the scene controller, so each kind is wired in its own place.
    ToolSelector& s = *parts.selector;
    switch (row.kind) {
      case StoreProducts::Sponge:
        s.Sponge = &Model("SpongeModel"), s.SpongeTextures = looks;
        break;
      case StoreProducts::Mop:
        s.Mop = &Model("MopModel"), s.MopTextures = looks;
        break;
      case StoreProducts::TrashBin:
        s.TrashBin = &Model("BinModel"), s.TrashBinTextures = looks;
        break;
      case StoreProducts::Bucket:
        s.WaterBucketObj = &Model("BucketModel"), s.WaterBucketTextures = looks;
        break;
      case StoreProducts::Washer:
        s.WasherObj = &Model("WasherModel"), s.WasherTextures = looks;
        break;
      case StoreProducts::Wall:
        wall = &Model("Wall");
        finish->Walls = {wall};
        finish->WallTextures = looks;
        break;
      case StoreProducts::Floor:
        floor = &Model("Floor");
        finish->Floors = {floor};
        finish->FloorTextures = looks;
        break;
      case StoreProducts::Car: {
        // Six trucks share three paints over two models, so only the first three textures are
        // used. Truck 5 wears paint 5 / 2 = 2, the last of them.
        std::vector<const platform::Texture*> paints(looks.begin(), looks.begin() + 3);
        Gm().VehicleTextures = paints;
        break;
      }
    }
  }
};

// The table is built on first use and lives until the program ends, so references to its rows stay
// valid across tests.
inline const std::vector<KindRow>& StoreWorld::Kinds() {
  using T = StoreToolsScript;
  using S = SafeHousePanelScript;
  using C = CarsPanelScript;
  // The lambdas capture nothing and so convert to the plain function pointers of the row. The
  // reference return type is needed because the default would return a copy, which does not fit
  // those pointers.
  static const std::vector<KindRow> rows = {
      {"Sponge", StoreProducts::Sponge, [](T & t, S&, C&) -> auto& {return t.Sponge_Data;
}
, [](T& t, S&, C&) -> auto& {
  return t.Sponges;
}
, [](GameData& d) -> auto& {
  return d.Sponges;
}
, [](GameData& d) { return &d.SpongePower; }, [](GameData& d) { return &d.SpongeTextureIndex; },
    true
}  // namespace crewtest
, {"Mop", StoreProducts::Mop, [](T& t, S&, C&) -> auto& {return t.Mops_Data;
}
, [](T& t, S&, C&) -> auto& {
  return t.Mops;
}
, [](GameData& d) -> auto& {
  return d.Mops;
}
, [](GameData& d) { return &d.MopPower; }, [](GameData& d) { return &d.MopTextureIndex; }, true
}
, {"TrashBin", StoreProducts::TrashBin, [](T& t, S&, C&) -> auto& {return t.TrashBin_Data;
}
, [](T& t, S&, C&) -> auto& {
  return t.TrashBins;
}
, [](GameData& d) -> auto& {
  // This kind keeps its power as TrashCapacity, so the accessor after this one does not follow the
  // naming of its neighbours.
  return d.TrashBins;
}
, [](GameData& d) { return &d.TrashCapacity; }, [](GameData& d) { return &d.TrashBinTextureIndex; },
    true
}
, {"Bucket", StoreProducts::Bucket, [](T& t, S&, C&) -> auto& {return t.Bucket_Data;
}
, [](T& t, S&, C&) -> auto& {
  return t.Buckets;
}
, [](GameData& d) -> auto& {
  return d.Buckets;
}
, [](GameData& d) { return &d.BucketPower; }, [](GameData& d) { return &d.BucketTextureIndex; },
    true
}
, {"Washer", StoreProducts::Washer, [](T& t, S&, C&) -> auto& {return t.Washer_Data;
}
, [](T& t, S&, C&) -> auto& {
  return t.Washers;
}
, [](GameData& d) -> auto& {
  // The row ends with false: no washer is owned at the start, which is why the tests expect LLLL
  // for this kind.
  return d.Washers;
}
, [](GameData& d) { return &d.WasherPower; }, [](GameData& d) { return &d.WasherTextureIndex; },
    false
}
, {"Wall", StoreProducts::Wall, [](T&, S& s, C&) -> auto& {return s.Walls_Data;
}
, [](T&, S& s, C&) -> auto& {
  return s.Walls;
}
, [](GameData& d) -> auto& {
  // Finishes have neither power nor a texture index in the record, hence the two null pointers
  // that follow.
  return d.Walls;
}
, nullptr, nullptr, true
}
, {"Floor", StoreProducts::Floor, [](T&, S& s, C&) -> auto& {return s.Floors_Data;
}
, [](T&, S& s, C&) -> auto& {
  return s.Floors;
}
, [](GameData& d) -> auto& {
  return d.Floors;
}
, nullptr, nullptr, true
}
, {"Car", StoreProducts::Car, [](T&, S&, C& c) -> auto& {return c.Cars_Data;
}
, [](T&, S&, C& c) -> auto& {
  return c.Cars;
}
, [](GameData& d) -> auto& {
  // Trucks have a power but a null texture index, because their look is stored as two numbers,
  // VehicleIndex and VehicleTexture.
  return d.Cars;
}
, [](GameData& d) { return &d.CarPower; }, nullptr, true
}
,
}
;
return rows;
}

}  // namespace crewtest
