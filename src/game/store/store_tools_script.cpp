/*
 * Keeps the store's five tool catalogues in step with the lists in GameData and lays out their
 * cards. Init passes each catalogue with its stored list to Check_GameData, then repairs the
 * washer mark and refreshes the rows, so the cards are drawn from reconciled data. Catalogue and
 * Refresh let other code reach one tool kind's list or redraw its row. All redraws pass through
 * RefreshRow, whose single flag covers the whole panel.
 */
#include "game/store/store_tools_script.h"

#include <algorithm>

#include "game/persistence/game_data_handler.h"
#include "game/persistence/progress_keys.h"
#include "game/store/buy_store_product.h"
#include "platform/content/registry.h"
#include "platform/engine.h"

// An owned washer means an unlocked washer tool, even if the game stopped between the purchase's
// save and the tool's mark.
bool RepairWasherUnlock(platform::Engine& engine) {
  // Reads the stored list and not a panel's catalogue, so it works without any StoreToolsScript.
  const GameData& data = GameData::Instance(engine);
  const bool ownsWasher = std::any_of(data.Washers.begin(), data.Washers.end(),
                                      [](const StoreProduct& p) { return p.isUnlocked; });
  const std::string washerKey = ToolUnlockKey(static_cast<int>(Tools::Washer));
  // A nonzero mark is left alone, so a second call after a repair returns false and writes
  // nothing. An empty washer list counts as owning none.
  if (!ownsWasher || PrefInt(engine, washerKey, 0) != 0) return false;
  SavePrefInt(engine, washerKey, 1);
  return true;
}

void StoreToolsScript::Init() {
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  // Each catalogue must be paired with the stored list of the same kind; a crossed pair would
  // reconcile one tool's products with another's purchases.
  GameDataHandler(engine).Check_GameData(Mops_Data, data.Mops);
  GameDataHandler(engine).Check_GameData(Washer_Data, data.Washers);
  GameDataHandler(engine).Check_GameData(Bucket_Data, data.Buckets);
  GameDataHandler(engine).Check_GameData(TrashBin_Data, data.TrashBins);
  GameDataHandler(engine).Check_GameData(Sponge_Data, data.Sponges);

  // Follows the washer check because it reads data.Washers. The result is not needed: all rows are
  // refreshed next in either case.
  RepairWasherUnlock(engine);

  UpdateMopsStatus();
  UpdateWashersStatus();
  UpdateBucketsStatus();
  UpdateTrashBinsStatus();
  UpdateSpongesStatus();
}

// A refresh entered while another one of this panel runs returns at once.
void StoreToolsScript::RefreshRow(const std::vector<platform::Ref<BuyStoreProduct>>& cards,
                                  const std::vector<StoreProduct>& catalogue) {
  // The five rows share this flag, so a washer refresh asked for while the mop row is being laid
  // out is dropped, not queued. It also ends any recursion through RefreshProductCards, which is
  // handed this panel.
  if (isRefreshing) return;
  isRefreshing = true;
  RefreshProductCards(cards, catalogue, this, nullptr, nullptr);
  isRefreshing = false;
}

void StoreToolsScript::UpdateMopsStatus() {
  RefreshRow(Mops, Mops_Data);
}
void StoreToolsScript::UpdateWashersStatus() {
  RefreshRow(Washers, Washer_Data);
}
void StoreToolsScript::UpdateBucketsStatus() {
  RefreshRow(Buckets, Bucket_Data);
}
void StoreToolsScript::UpdateTrashBinsStatus() {
  RefreshRow(TrashBins, TrashBin_Data);
}
void StoreToolsScript::UpdateSpongesStatus() {
  RefreshRow(Sponges, Sponge_Data);
}

// Returns the panel's own vector, not a copy: edits through the pointer change the catalogue, and
// the pointer must not outlive this component. Callers have to check for null.
std::vector<StoreProduct>* StoreToolsScript::Catalogue(StoreProducts kind) {
  switch (kind) {
    case StoreProducts::Sponge:
      return &Sponge_Data;
    case StoreProducts::Mop:
      return &Mops_Data;
    case StoreProducts::TrashBin:
      return &TrashBin_Data;
    case StoreProducts::Bucket:
      return &Bucket_Data;
    case StoreProducts::Washer:
      return &Washer_Data;
    default:
      return nullptr;
  }
}

// Covers the same five kinds as Catalogue. A new tool kind needs a case in both switches, or its
// row silently stays as it was.
void StoreToolsScript::Refresh(StoreProducts kind) {
  switch (kind) {
    case StoreProducts::Sponge:
      UpdateSpongesStatus();
      break;
    case StoreProducts::Mop:
      UpdateMopsStatus();
      break;
    case StoreProducts::TrashBin:
      UpdateTrashBinsStatus();
      break;
    case StoreProducts::Bucket:
      UpdateBucketsStatus();
      break;
    case StoreProducts::Washer:
      UpdateWashersStatus();
      break;
    default:
      break;
  }
}

// isRefreshing is not listed, since it has meaning only while RefreshRow runs.
void StoreToolsScript::Describe(platform::ClassBuilder<StoreToolsScript>& b) {
  b.Field("Mops_Data", &StoreToolsScript::Mops_Data)
      .Field("Washer_Data", &StoreToolsScript::Washer_Data)
      .Field("Bucket_Data", &StoreToolsScript::Bucket_Data)
      .Field("TrashBin_Data", &StoreToolsScript::TrashBin_Data)
      .Field("Sponge_Data", &StoreToolsScript::Sponge_Data)
      .Field("Mops", &StoreToolsScript::Mops)
      .Field("Washers", &StoreToolsScript::Washers)
      .Field("Buckets", &StoreToolsScript::Buckets)
      .Field("TrashBins", &StoreToolsScript::TrashBins)
      .Field("Sponges", &StoreToolsScript::Sponges)
      .Method("Init", &StoreToolsScript::Init)
      .Method("UpdateMopsStatus", &StoreToolsScript::UpdateMopsStatus)
      .Method("UpdateWashersStatus", &StoreToolsScript::UpdateWashersStatus)
      .Method("UpdateBucketsStatus", &StoreToolsScript::UpdateBucketsStatus)
      .Method("UpdateTrashBinsStatus", &StoreToolsScript::UpdateTrashBinsStatus)
      .Method("UpdateSpongesStatus", &StoreToolsScript::UpdateSpongesStatus);
}
