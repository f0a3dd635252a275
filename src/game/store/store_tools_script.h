// StoreToolsScript: the store page's tools panel — the catalogues and card rows of sponges, mops,
// trash bins, buckets and pressure washers.
#pragma once

#include <vector>

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class BuyStoreProduct;

// Marks the washer tool unlocked when a washer is owned and the mark is missing (the game stopped
// between a washer purchase's save and the mark's write). True when it wrote the mark.
bool RepairWasherUnlock(platform::Engine& engine);

// The five tool catalogues (prices and powers from the scene) with their cards.
class StoreToolsScript : public platform::Component {
 public:
  std::vector<StoreProduct> Mops_Data;
  std::vector<StoreProduct> Washer_Data;
  std::vector<StoreProduct> Bucket_Data;
  std::vector<StoreProduct> TrashBin_Data;
  std::vector<StoreProduct> Sponge_Data;
  std::vector<platform::Ref<BuyStoreProduct>> Mops;
  std::vector<platform::Ref<BuyStoreProduct>> Washers;
  std::vector<platform::Ref<BuyStoreProduct>> Buckets;
  std::vector<platform::Ref<BuyStoreProduct>> TrashBins;
  std::vector<platform::Ref<BuyStoreProduct>> Sponges;
  bool isRefreshing = false;

  // Reconciles each catalogue with its stored list, then lays out every row.
  void Init();
  void UpdateMopsStatus();
  void UpdateWashersStatus();
  void UpdateBucketsStatus();
  void UpdateTrashBinsStatus();
  void UpdateSpongesStatus();

  // The catalogue of a tool kind, or null for another kind.
  std::vector<StoreProduct>* Catalogue(StoreProducts kind);
  // The refresh of a tool kind (nothing for another kind).
  void Refresh(StoreProducts kind);

  static void Describe(platform::ClassBuilder<StoreToolsScript>& b);

 private:
  void RefreshRow(const std::vector<platform::Ref<BuyStoreProduct>>& cards,
                  const std::vector<StoreProduct>& catalogue);
};
