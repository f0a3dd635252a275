// BuyStoreProduct: one product card of the store page — its price, lock and in-use mark, and the
// buy and select buttons.
#pragma once

#include <vector>

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class CarsPanelScript;
class SafeHousePanelScript;
class StoreToolsScript;

// A card shows catalogue entry `index` of its kind. Its state is a copy that every refresh of its
// panel rewrites; buying and selecting write the game record (the truth) and the catalogue entry,
// save once, and refresh the row.
//
// Refused, with a log line and nothing charged or changed: a card whose kind does not belong to
// its panel, a card with no entry in the stored list (or never laid out), buying a product
// already owned, selecting one not owned, a negative price, too little money (with the store's
// not-enough-money notice).
class BuyStoreProduct : public platform::Component {
 public:
  bool isTools = false;
  bool isSafeHouse = false;
  bool isCars = false;
  StoreProducts Product = StoreProducts::Sponge;
  int index = -1;  // -1 until Init lays the card out
  int price = 0;
  bool isUnlocked = false;
  bool inUse = false;
  platform::Ref<platform::Text> priceTxt;
  platform::Ref<platform::Button> BuyBtn;
  platform::Ref<platform::Button> SelectBtn;
  platform::Ref<platform::SceneObject> lockObj;
  platform::Ref<platform::SceneObject> InUseObj;
  platform::Ref<StoreToolsScript> Tools;
  platform::Ref<SafeHousePanelScript> SafeHouse;
  platform::Ref<CarsPanelScript> Cars;

  void Start() override;  // the buy and select buttons' listeners

  void Init(bool _inUse, bool _isUnlocked, int _price, int _index, StoreToolsScript* _tools,
            SafeHousePanelScript* _safeHouse, CarsPanelScript* _cars);
  void Buy();
  void Select();
  void UnlockProduct();
  void SetInUse();
  void RefreshUI();
  void SetVehicleIndex(int truckIndex);

  static void Describe(platform::ClassBuilder<BuyStoreProduct>& b);

 private:
  // True when the card's kind belongs to the panel its flag names.
  bool KindMatchesPanel() const;
  // The owning panel's catalogue of the card's kind (null without a panel).
  std::vector<StoreProduct>* Catalogue() const;
  // The stored entry of the card, or null (logged) when the card must be refused.
  StoreProduct* StoredEntry(GameData& data, const char* action);
};

// Lays out cards[i] with catalogue[i] for every i both have; cards beyond the catalogue are
// hidden. The panels' refreshes use it.
void RefreshProductCards(const std::vector<platform::Ref<BuyStoreProduct>>& cards,
                         const std::vector<StoreProduct>& catalogue, StoreToolsScript* tools,
                         SafeHousePanelScript* safeHouse, CarsPanelScript* cars);
