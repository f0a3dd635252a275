// SafeHousePanelScript: the store page's safe-house panel — wall and floor finishes.
#pragma once

#include <vector>

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class BuyStoreProduct;
class SafeHouseFinish;

// The wall and floor catalogues with their cards; Finishes shows the chosen ones in the house.
class SafeHousePanelScript : public platform::Component {
 public:
  std::vector<StoreProduct> Walls_Data;
  std::vector<StoreProduct> Floors_Data;
  std::vector<platform::Ref<BuyStoreProduct>> Walls;
  std::vector<platform::Ref<BuyStoreProduct>> Floors;
  platform::Ref<SafeHouseFinish> Finishes;
  bool isRefreshing = false;

  // Reconciles walls, then floors, with their stored lists, then lays out both rows.
  void Init();
  void UpdateWallsStatus();
  void UpdateFloorsStatus();

  std::vector<StoreProduct>* Catalogue(StoreProducts kind);  // null for another kind
  void Refresh(StoreProducts kind);

  static void Describe(platform::ClassBuilder<SafeHousePanelScript>& b);
};
