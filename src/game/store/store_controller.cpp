#include "game/store/store_controller.h"

#include "game/scene/game_manager.h"
#include "game/store/hero_handler_script.h"
#include "game/store/store_handler_script.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/animator.h"
#include "platform/render/assets.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

void StoreController::Start() { /* unbuilt */
}
void StoreController::CloseComputer() { /* unbuilt */
}
void StoreController::EnableStore(bool) { /* unbuilt */
}
void StoreController::EnableHero() { /* unbuilt */
}
void StoreController::EnableBank(bool, bool) { /* unbuilt */
}
void StoreController::DisableAllPanels() { /* unbuilt */
}
void StoreController::UpdateCurrency() { /* unbuilt */
}
void StoreController::UpdateGameLevel(int) { /* unbuilt */
}
void StoreController::EnableStore_NoCash() { /* unbuilt */
}
void StoreController::DisableStore_NoCash() { /* unbuilt */
}
void StoreController::EnableHero_NoStar() { /* unbuilt */
}
void StoreController::DisableHero_NoStar() { /* unbuilt */
}
void StoreController::WatchVideoForCash() { /* unbuilt */
}
void StoreController::WatchVideoForStars() { /* unbuilt */
}
void StoreController::CashReward() { /* unbuilt */
}
void StoreController::StarReward() { /* unbuilt */
}
void StoreController::AddCash(int) { /* unbuilt */
}
void StoreController::AddStars(int) { /* unbuilt */
}
void StoreController::OpenComputer() { /* unbuilt */
}
void StoreController::Describe(platform::ClassBuilder<StoreController>& b) {
  b.Field("ComputerPanel", &StoreController::ComputerPanel)
      .Field("MoneyTxt", &StoreController::MoneyTxt)
      .Field("StarTxt", &StoreController::StarTxt)
      .Field("GameLevelTxt", &StoreController::GameLevelTxt)
      .Field("GameLevelFiller", &StoreController::GameLevelFiller)
      .Field("StoreBtn", &StoreController::StoreBtn)
      .Field("HeroBtn", &StoreController::HeroBtn)
      .Field("BankBtn", &StoreController::BankBtn)
      .Field("StorePanel", &StoreController::StorePanel)
      .Field("NoCashObj_Store", &StoreController::NoCashObj_Store)
      .Field("HeroPanel", &StoreController::HeroPanel)
      .Field("NoStarObj_Hero", &StoreController::NoStarObj_Hero)
      .Field("BankPanel", &StoreController::BankPanel)
      .Method("CloseComputer", &StoreController::CloseComputer)
      .Method("EnableStore", &StoreController::EnableStore)
      .Method("EnableHero", &StoreController::EnableHero)
      .Method("DisableAllPanels", &StoreController::DisableAllPanels)
      .Method("UpdateCurrency", &StoreController::UpdateCurrency)
      .Method("UpdateGameLevel", &StoreController::UpdateGameLevel)
      .Method("EnableStore_NoCash", &StoreController::EnableStore_NoCash)
      .Method("DisableStore_NoCash", &StoreController::DisableStore_NoCash)
      .Method("EnableHero_NoStar", &StoreController::EnableHero_NoStar)
      .Method("DisableHero_NoStar", &StoreController::DisableHero_NoStar)
      .Method("WatchVideoForCash", &StoreController::WatchVideoForCash)
      .Method("WatchVideoForStars", &StoreController::WatchVideoForStars)
      .Method("CashReward", &StoreController::CashReward)
      .Method("StarReward", &StoreController::StarReward)
      .Method("AddCash", &StoreController::AddCash)
      .Method("AddStars", &StoreController::AddStars);
}
