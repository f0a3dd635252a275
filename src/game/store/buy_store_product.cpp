/*
 * Sells products for money and puts owned ones in use, for the tools, safe house and cars panels.
 * RefreshProductCards gives each card its catalogue entry by position, and the card uses the same
 * index in the record's stored list, so both lists must share one order. Buy and Select check the
 * card through StoredEntry, change the record, save it and then refresh the panel. The stored list
 * decides what is owned; the catalogue's marks are kept in step with it. Putting a product in use
 * also copies its power, texture or truck choice into separate record fields.
 */
#include "game/store/buy_store_product.h"

#include <algorithm>
#include <string>

#include "game/persistence/file_manager.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/scene/tool_selector.h"
#include "game/store/cars_panel_script.h"
#include "game/store/safe_house_finish.h"
#include "game/store/safe_house_panel_script.h"
#include "game/store/store_controller.h"
#include "game/store/store_tools_script.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

// SetVehicleIndex divides by this, so the car list must hold model 0 and then model 1 for each
// paint in turn.
constexpr int kTruckModels = 2;  // the trucks pair two models with their paints

// Relies on the enum keeping the tool kinds in one unbroken run; a kind inserted between Sponge
// and Washer would count as a tool.
bool IsToolKind(StoreProducts kind) {
  return kind >= StoreProducts::Sponge && kind <= StoreProducts::Washer;
}

// The game record's stored list of a kind.
SharedList<StoreProduct>& StoredList(GameData& data, StoreProducts kind) {
  // Car leaves the switch to share the final return, which also gives a value outside the enum a
  // list, since a reference cannot be null.
  switch (kind) {
    case StoreProducts::Sponge:
      return data.Sponges;
    case StoreProducts::Mop:
      return data.Mops;
    case StoreProducts::TrashBin:
      return data.TrashBins;
    case StoreProducts::Bucket:
      return data.Buckets;
    case StoreProducts::Washer:
      return data.Washers;
    case StoreProducts::Wall:
      return data.Walls;
    case StoreProducts::Floor:
      return data.Floors;
    case StoreProducts::Car:
      break;
  }
  return data.Cars;
}

// The record's field that takes the power of the product in use (null for the finishes).
int* PowerField(GameData& data, StoreProducts kind) {
  switch (kind) {
    case StoreProducts::Sponge:
      return &data.SpongePower;
    case StoreProducts::Mop:
      return &data.MopPower;
    case StoreProducts::TrashBin:
      return &data.TrashCapacity;
    case StoreProducts::Bucket:
      return &data.BucketPower;
    case StoreProducts::Washer:
      return &data.WasherPower;
    case StoreProducts::Car:
      return &data.CarPower;
    case StoreProducts::Wall:
    case StoreProducts::Floor:
      break;
  }
  return nullptr;
}

// The record's texture index of a tool kind (null for the other kinds).
int* TextureIndexField(GameData& data, StoreProducts kind) {
  // Must have a case for each kind that IsToolKind accepts, because SetInUse writes through the
  // result without a null test.
  switch (kind) {
    case StoreProducts::Sponge:
      return &data.SpongeTextureIndex;
    case StoreProducts::Mop:
      return &data.MopTextureIndex;
    case StoreProducts::TrashBin:
      return &data.TrashBinTextureIndex;
    case StoreProducts::Bucket:
      return &data.BucketTextureIndex;
    case StoreProducts::Washer:
      return &data.WasherTextureIndex;
    default:
      return nullptr;
  }
}

// The tool holder puts the texture of the tool in use on the kind's model.
void ApplyToolTexture(ToolSelector& tools, StoreProducts kind) {
  // The setters take no index and read it from the record, so the record has to be updated before
  // this call.
  switch (kind) {
    case StoreProducts::Sponge:
      tools.SetSpongeTexture();
      break;
    case StoreProducts::Mop:
      tools.SetMopTexture();
      break;
    case StoreProducts::TrashBin:
      tools.SetTrashBinTexture();
      break;
    case StoreProducts::Bucket:
      tools.SetBucketTexture();
      break;
    case StoreProducts::Washer:
      tools.SetWasherTexture();
      break;
    default:
      break;
  }
}

void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void ShowButton(const platform::Ref<platform::Button>& button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

// Exactly the entry at index is in use, in the stored list and in the catalogue.
void MarkInUse(SharedList<StoreProduct>& stored, std::vector<StoreProduct>* catalogue,
               std::size_t index) {
  // One pass clears the old mark and sets the new one: index 2 of four entries gives false, false,
  // true, false.
  for (std::size_t i = 0; i < stored.size(); ++i) stored[i].inUse = i == index;
  // The catalogue is null for a card without a linked panel; the stored list, which counts, is
  // already updated by then.
  if (catalogue == nullptr) return;
  for (std::size_t i = 0; i < catalogue->size(); ++i) (*catalogue)[i].inUse = i == index;
}

}  // namespace

void BuyStoreProduct::Start() {
  if (BuyBtn) BuyBtn->onClick.Connect(*this, [this] { Buy(); });
  if (SelectBtn) SelectBtn->onClick.Connect(*this, [this] { Select(); });
}

void BuyStoreProduct::Init(bool _inUse, bool _isUnlocked, int _price, int _index,
                           StoreToolsScript* _tools, SafeHousePanelScript* _safeHouse,
                           CarsPanelScript* _cars) {
  price = _price;
  index = _index;
  isUnlocked = _isUnlocked;
  inUse = _inUse;
  if (priceTxt) priceTxt->text = "$" + std::to_string(price);
  // Only the panel of the card's own tab is taken, and a null argument keeps the link from an
  // earlier call.
  if (isTools) {
    if (_tools != nullptr) Tools = _tools;
  } else if (isSafeHouse) {
    if (_safeHouse != nullptr) SafeHouse = _safeHouse;
  } else if (isCars) {
    if (_cars != nullptr) Cars = _cars;
  }
  // One of three states is shown: not owned gives the lock and the buy button, owned and in use
  // gives the mark, owned but idle gives the select button. An in-use flag on a product that is
  // not owned is ignored.
  SetActive(lockObj, !isUnlocked);
  SetActive(InUseObj, isUnlocked && inUse);
  ShowButton(SelectBtn, isUnlocked && !inUse);
  ShowButton(BuyBtn, !isUnlocked);  // an owned product is never offered again
}

// The flags are tested in the same order as in Init and Catalogue, so a card with two flags set is
// treated alike in all three.
bool BuyStoreProduct::KindMatchesPanel() const {
  if (isTools) return IsToolKind(Product);
  if (isSafeHouse) return Product == StoreProducts::Wall || Product == StoreProducts::Floor;
  if (isCars) return Product == StoreProducts::Car;
  return false;
}

// Without a linked panel this is null, and callers then change the stored list alone.
std::vector<StoreProduct>* BuyStoreProduct::Catalogue() const {
  if (isTools) return Tools ? Tools->Catalogue(Product) : nullptr;
  if (isSafeHouse) return SafeHouse ? SafeHouse->Catalogue(Product) : nullptr;
  if (isCars) return Cars ? Cars->Catalogue(Product) : nullptr;
  return nullptr;
}

// The common gate of Buy, Select, UnlockProduct and SetInUse; action only words the warning. The
// result points into the stored list, so a write through it changes the record.
StoreProduct* BuyStoreProduct::StoredEntry(GameData& data, const char* action) {
  const std::string what = std::string("Cannot ") + action + " " + EnumName(Product) + " " +
                           std::to_string(index) + ": ";
  // Checked first because Product chooses the list: a tools card marked as Car would otherwise use
  // its index on the trucks.
  if (!KindMatchesPanel()) {
    GetLog().Warning(what + "the card's kind does not belong to its panel");
    return nullptr;
  }
  SharedList<StoreProduct>& stored = StoredList(data, Product);
  if (index < 0 || index >= static_cast<int>(stored.size())) {
    GetLog().Warning(what + "the saved list has no such product");
    return nullptr;
  }
  return &stored[static_cast<std::size_t>(index)];
}

// One purchase is one change of the record and one save: the money goes and the product comes
// together. Buying does not put the product in use, except in a kind that has nothing in use
// yet (the washers start unowned), where the first product bought is the one to work with.
void BuyStoreProduct::Buy() {
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  StoreProduct* entry = StoredEntry(data, "buy");
  if (entry == nullptr) return;
  // Asks the stored entry and not the card's own isUnlocked, which is a copy from the last Init.
  if (entry->isUnlocked) {
    GetLog().Warning("Cannot buy " + EnumName(Product) + " " + std::to_string(index) +
                     ": it is already owned");
    return;
  }
  // A price of -100 would pass the money check below, and subtracting it would pay the player 100.
  if (price < 0) {
    GetLog().Error("Cannot buy " + EnumName(Product) + " " + std::to_string(index) +
                   ": the catalogue gives it a negative price");
    return;
  }
  // The manager may be missing; the notice and the displays depend on it, the purchase does not.
  GameManager* game = GameManager::Find(engine);
  if (data.Money < price) {
    GetLog().Info("Cannot unlock this, show bank panel");
    if (game != nullptr && game->_Store) game->_Store->EnableStore_NoCash();
    return;
  }

  SharedList<StoreProduct>& stored = StoredList(data, Product);
  // Read before SetInUse can change the marks. With product 0 in use, buying product 2 leaves 0 in
  // use until Select; with no mark in the whole list, product 2 is put in use now.
  const bool noneInUse =
      std::none_of(stored.begin(), stored.end(), [](const StoreProduct& p) { return p.inUse; });
  // Nothing refuses from here on: UnlockProduct and SetInUse repeat the StoredEntry check, which
  // this card has already passed.
  data.Money -= price;
  UnlockProduct();
  if (noneInUse) SetInUse();
  // Has to follow SetInUse, or a first product's mark would be missing from this save.
  FileManager::SaveData(engine);
  // Runs for each washer bought, and writing 1 again changes nothing. The leading :: is needed
  // because Tools inside this class is the card's link to its panel, not the enum.
  if (Product == StoreProducts::Washer) {
    // The washer tool comes with the first washer (the store page repairs the mark on opening,
    // should the game stop between the save and this write).
    SavePrefInt(engine, ToolUnlockKey(static_cast<int>(::Tools::Washer)), 1);
    // Follows the write of the unlock mark, so that the check can find it.
    if (game != nullptr) game->CheckToolsStatus();
  }
  if (game != nullptr) {
    game->UpdateCurrency();
    if (game->_Store) game->_Store->UpdateCurrency();
  }
  RefreshUI();
}

void BuyStoreProduct::Select() {
  GameData& data = GameData::Instance(GetEngine());
  StoreProduct* entry = StoredEntry(data, "select");
  if (entry == nullptr) return;
  // SetInUse does not look at ownership, so it has to be settled here.
  if (!entry->isUnlocked) {
    GetLog().Warning("Cannot select " + EnumName(Product) + " " + std::to_string(index) +
                     ": it is not owned");
    return;
  }
  // Changes the record in memory only; the save after it makes the choice last.
  SetInUse();
  FileManager::SaveData(GetEngine());
  RefreshUI();
}

// Takes no money and saves nothing: both are left to Buy.
void BuyStoreProduct::UnlockProduct() {
  GameData& data = GameData::Instance(GetEngine());
  StoreProduct* entry = StoredEntry(data, "unlock");
  if (entry == nullptr) return;
  entry->isUnlocked = true;
  // StoredEntry has ruled out a negative index, so only the upper end is tested, as the catalogue
  // may be shorter than the stored list.
  if (std::vector<StoreProduct>* catalogue = Catalogue();
      catalogue != nullptr && index < static_cast<int>(catalogue->size())) {
    (*catalogue)[static_cast<std::size_t>(index)].isUnlocked = true;
  }
  if (Product == StoreProducts::Car) {
    // SetVehicleIndex reads the flag and the list to recognise a truck just bought, which is why
    // Buy unlocks before it puts in use.
    data.NewCarUnlocked = true;
    data.NewCarIndexes.push_back(index);
  }
}

void BuyStoreProduct::SetInUse() {
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  StoreProduct* entry = StoredEntry(data, "select");
  if (entry == nullptr) return;
  MarkInUse(StoredList(data, Product), Catalogue(), static_cast<std::size_t>(index));
  // The power comes from the stored entry, not the catalogue; walls and floors have no power field
  // and skip this.
  if (int* power = PowerField(data, Product)) *power = entry->Power;

  // A tool's product index doubles as its texture index, so ToolSelector's texture lists must
  // follow the product order: product 3 takes texture 3.
  if (IsToolKind(Product)) {
    *TextureIndexField(data, Product) = index;
    // With no tool holder in the scene the index waits in the record, and ToolSelector::Start
    // applies it later.
    GameManager* game = GameManager::Find(engine);
    if (game != nullptr && game->_playerTools) ApplyToolTexture(*game->_playerTools, Product);
  } else if (Product == StoreProducts::Car) {
    SetVehicleIndex(index);
  } else if (SafeHouse && SafeHouse->Finishes) {
    // Only walls and floors get this far; without a linked panel their marks are still recorded.
    SafeHouse->Finishes->ShowFinishes();
  }
}

void BuyStoreProduct::RefreshUI() {
  // Keeps a mismatched card from asking a panel to refresh a kind that is not its own.
  if (!KindMatchesPanel()) return;
  if (isTools) {
    if (Tools) Tools->Refresh(Product);
  } else if (isSafeHouse) {
    if (SafeHouse) SafeHouse->Refresh(Product);
  } else if (Cars) {
    // The kind check has passed and the other two flags are off, so this is a cars card and only
    // the link needs testing.
    Cars->Refresh(Product);
  }
}

// Truck i is model i % 2 in paint i / 2. Outside a job the truck changes at once; at a job it
// changes at the next scene start, and a truck just bought is announced as delivered.
void BuyStoreProduct::SetVehicleIndex(int truckIndex) {
  // The remainder keeps the sign of the dividend, so -1 would store a vehicle index of -1.
  if (truckIndex < 0) return;
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  // Truck 5 becomes paint 5 / 2 = 2 and model 5 % 2 = 1; truck 4 has the same paint with model 0.
  data.VehicleTexture = truckIndex / kTruckModels;
  data.VehicleIndex = truckIndex % kTruckModels;
  if (!data.InMission) {
    if (GameManager* game = GameManager::Find(engine)) game->SetVehicle();
    return;
  }
  const auto& bought = data.NewCarIndexes;
  // Both the flag and a listed index are needed, so choosing an older truck during a job is
  // recorded without a notice.
  if (data.NewCarUnlocked && std::find(bought.begin(), bought.end(), truckIndex) != bought.end()) {
    GetLog().Info("User has selected the same truck that they just unlocked.");
    if (UIManager* ui = UIManager::Find(engine)) ui->ShowNewTruckIns();
  }
}

void RefreshProductCards(const std::vector<platform::Ref<BuyStoreProduct>>& cards,
                         const std::vector<StoreProduct>& catalogue, StoreToolsScript* tools,
                         SafeHousePanelScript* safeHouse, CarsPanelScript* cars) {
  // Callers may pass null for panels that do not concern their cards, since Init takes only the
  // one for the card's tab.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    BuyStoreProduct* card = cards[i].Get();
    if (card == nullptr) continue;
    if (i >= catalogue.size()) {  // a card with no product: nothing to offer
      // Nothing in this loop shows the card again, so one hidden here stays hidden even if a later
      // catalogue is longer.
      card->Object().SetActive(false);
      continue;
    }
    const StoreProduct& entry = catalogue[i];
    card->Init(entry.inUse, entry.isUnlocked, entry.price, static_cast<int>(i), tools, safeHouse,
               cars);
  }
}

// The panel links are not listed: they arrive through Init. Product and the tab flag are, and they
// must agree, or StoredEntry refuses each action.
void BuyStoreProduct::Describe(platform::ClassBuilder<BuyStoreProduct>& b) {
  b.Field("isTools", &BuyStoreProduct::isTools)
      .Field("isSafeHouse", &BuyStoreProduct::isSafeHouse)
      .Field("isCars", &BuyStoreProduct::isCars)
      .Field("Product", &BuyStoreProduct::Product)
      .Field("priceTxt", &BuyStoreProduct::priceTxt)
      .Field("BuyBtn", &BuyStoreProduct::BuyBtn)
      .Field("SelectBtn", &BuyStoreProduct::SelectBtn)
      .Field("lockObj", &BuyStoreProduct::lockObj)
      .Field("InUseObj", &BuyStoreProduct::InUseObj)
      .Method("Buy", &BuyStoreProduct::Buy)
      .Method("Select", &BuyStoreProduct::Select)
      .Method("RefreshUI", &BuyStoreProduct::RefreshUI);
}
