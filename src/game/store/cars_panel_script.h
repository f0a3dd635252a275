// CarsPanelScript: the store page's trucks panel.
#pragma once

#include <vector>

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class BuyStoreProduct;

// The truck catalogue with its cards. Entry i is truck model i % 2 in paint i / 2.
class CarsPanelScript : public platform::Component {
 public:
  std::vector<StoreProduct> Cars_Data;
  std::vector<platform::Ref<BuyStoreProduct>> Cars;
  bool isRefreshing = false;

  // Reconciles the catalogue with the stored list, then lays out the row.
  void Init();
  void UpdateCarsStatus();

  std::vector<StoreProduct>* Catalogue(StoreProducts kind);  // null for another kind
  void Refresh(StoreProducts kind);

  static void Describe(platform::ClassBuilder<CarsPanelScript>& b);
};
