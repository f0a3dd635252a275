/*
 * Keeps the row of truck cards in step with the stored cars: Init checks Cars_Data against the
 * record before the layout reads it. Catalogue and Refresh answer by product kind, and only Car
 * has an effect here.
 */
#include "game/store/cars_panel_script.h"

#include "game/persistence/game_data_handler.h"
#include "game/store/buy_store_product.h"
#include "platform/content/registry.h"
#include "platform/engine.h"

void CarsPanelScript::Init() {
  platform::Engine& engine = GetEngine();
  GameDataHandler(engine).Check_GameData(Cars_Data, GameData::Instance(engine).Cars);
  UpdateCarsStatus();
}

void CarsPanelScript::UpdateCarsStatus() {
  // A call made while the row is being laid out is dropped, not queued.
  if (isRefreshing) return;
  isRefreshing = true;
  RefreshProductCards(Cars, Cars_Data, nullptr, nullptr, this);
  isRefreshing = false;
}

std::vector<StoreProduct>* CarsPanelScript::Catalogue(StoreProducts kind) {
  return kind == StoreProducts::Car ? &Cars_Data : nullptr;
}

void CarsPanelScript::Refresh(StoreProducts kind) {
  if (kind == StoreProducts::Car) UpdateCarsStatus();
}

void CarsPanelScript::Describe(platform::ClassBuilder<CarsPanelScript>& b) {
  b.Field("Cars_Data", &CarsPanelScript::Cars_Data)
      .Field("Cars", &CarsPanelScript::Cars)
      .Method("Init", &CarsPanelScript::Init)
      .Method("UpdateCarsStatus", &CarsPanelScript::UpdateCarsStatus);
}
