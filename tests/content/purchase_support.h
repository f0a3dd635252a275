// Store purchases played with the shipped content: a saved game after the early game with money
// to spend, the paths of the cards the purchase scripts tap, and readers of what the record says
// about a product.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/crash_support.h"
#include "game/core/game_data.h"
#include "game/persistence/data_manager.h"
#include "game/persistence/file_manager.h"
#include "platform/engine.h"

namespace purchasetest {

using crashtest::Json;

constexpr int kGift = 2000;  // money added to the saved game, far above what the scripts spend
constexpr int kMop = 1;      // the Flat mop
constexpr int kTruck = 1;    // the white van: truck model 1 in paint 0
constexpr const char* kMopDirtKey = "Mop_Dirtiness";  // the dirt the mop in hand holds
inline const std::string kStore = "Canvas/Panels/Computer/ComputerPanel/Screen/Pages/StorePage";

// The saved game the purchases start from: the shipped early-game playthrough's first run
// played whole on dataDir, then the money raised through the game's own record (its data
// manager loads the save, the file manager writes it back with its digest).
inline void MakeSavedGameWithMoney(const std::string& dataDir, const std::string& work) {
  const crashtest::Outcome played = crashtest::RunGame(
      dataDir,
      crashtest::WriteScript(work + "/playthrough.json", crashtest::PlaythroughSteps(work)),
      work + "/playthrough.txt");
  ASSERT_TRUE(played.Ok()) << played.Text() << "\n" << crashtest::Tail(work + "/playthrough.txt");
  platform::Engine engine(platform::EngineOptions{.dataFolder = dataDir, .echoLog = false});
  engine.CreateObject("DataManager").AddComponent<DataManager>();
  GameData& record = GameData::Instance(engine);
  ASSERT_GT(record.Money, 0) << "the save with the first job's pay was not loaded";
  record.Money += kGift;
  FileManager::SaveData(engine);
  engine.DestroyAll();
}

// What a state dump's record says about one product of a stored list.
struct Held {
  bool owned = false;
  bool inUse = false;
};

inline Held HeldIn(const Json& record, const char* list, int index) {
  const Json& entries = record[list];
  if (!entries.is_array() || index >= static_cast<int>(entries.size())) return {};
  const Json& e = entries[static_cast<std::size_t>(index)];
  return {e.value("isUnlocked", false), e.value("inUse", false)};
}

// A catalogue entry of the shipped gameplay scene: entry index of the list field of the first
// component of the type (null when there is none).
inline Json CatalogueEntry(const std::string& type, const std::string& field, int index) {
  const Json scene = crashtest::Load(crashtest::kContent + "/scenes/Gameplay_CrimeScene.json");
  std::vector<const Json*> objects;
  for (const Json& o : scene["objects"]) objects.push_back(&o);
  while (!objects.empty()) {
    const Json& o = *objects.back();
    objects.pop_back();
    for (const Json& c : o.value("components", Json::array())) {
      if (c.value("type", "") == type && c.contains(field) &&
          index < static_cast<int>(c[field].size()))
        return c[field][static_cast<std::size_t>(index)];
    }
    if (o.contains("children")) {
      for (const Json& child : o["children"]) objects.push_back(&child);
    }
  }
  ADD_FAILURE() << "the scene has no " << type << " with " << field << "[" << index << "]";
  return Json();
}

// What the store asks for the mop and the truck the scripts buy, and the mop's power.
struct Prices {
  int mop = 0;
  int truck = 0;
  int mopPower = 0;
  int firstMopPower = 0;  // the power of the mop a game starts with
};

inline Prices ShippedPrices() {
  const Json mop = CatalogueEntry("StoreToolsScript", "Mops_Data", kMop);
  const Json truck = CatalogueEntry("CarsPanelScript", "Cars_Data", kTruck);
  const Json firstMop = CatalogueEntry("StoreToolsScript", "Mops_Data", 0);
  return {mop.value("price", 0), truck.value("price", 0), mop.value("Power", 0),
          firstMop.value("Power", 0)};
}

}  // namespace purchasetest
