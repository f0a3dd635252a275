/*
 * Keeps the wall and floor rows in step with the record. Init checks both catalogues before either
 * row is laid out, and Catalogue and Refresh pick the row by product kind. One isRefreshing flag
 * serves both rows.
 */
#include "game/store/safe_house_panel_script.h"

#include "game/persistence/game_data_handler.h"
#include "game/store/buy_store_product.h"
#include "game/store/safe_house_finish.h"
#include "platform/content/registry.h"
#include "platform/engine.h"

void SafeHousePanelScript::Init() {
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  GameDataHandler(engine).Check_GameData(Walls_Data, data.Walls);
  GameDataHandler(engine).Check_GameData(Floors_Data, data.Floors);
  UpdateWallsStatus();
  UpdateFloorsStatus();
}

void SafeHousePanelScript::UpdateWallsStatus() {
  // The shared flag also blocks the other row: a floor update asked for while the walls are laid
  // out is dropped, not queued. Init's two updates both run because the first clears the flag
  // before the second starts.
  if (isRefreshing) return;
  isRefreshing = true;
  RefreshProductCards(Walls, Walls_Data, nullptr, this, nullptr);
  isRefreshing = false;
}

void SafeHousePanelScript::UpdateFloorsStatus() {
  if (isRefreshing) return;
  isRefreshing = true;
  RefreshProductCards(Floors, Floors_Data, nullptr, this, nullptr);
  isRefreshing = false;
}

// Hands out the panel's own list, not a copy, so writes through the pointer change what the next
// layout shows.
std::vector<StoreProduct>* SafeHousePanelScript::Catalogue(StoreProducts kind) {
  if (kind == StoreProducts::Wall) return &Walls_Data;
  if (kind == StoreProducts::Floor) return &Floors_Data;
  return nullptr;
}

void SafeHousePanelScript::Refresh(StoreProducts kind) {
  if (kind == StoreProducts::Wall) UpdateWallsStatus();
  if (kind == StoreProducts::Floor) UpdateFloorsStatus();
}

void SafeHousePanelScript::Describe(platform::ClassBuilder<SafeHousePanelScript>& b) {
  b.Field("Walls_Data", &SafeHousePanelScript::Walls_Data)
      .Field("Floors_Data", &SafeHousePanelScript::Floors_Data)
      .Field("Walls", &SafeHousePanelScript::Walls)
      .Field("Floors", &SafeHousePanelScript::Floors)
      .Field("Finishes", &SafeHousePanelScript::Finishes)
      .Method("Init", &SafeHousePanelScript::Init)
      .Method("UpdateWallsStatus", &SafeHousePanelScript::UpdateWallsStatus)
      .Method("UpdateFloorsStatus", &SafeHousePanelScript::UpdateFloorsStatus);
}
