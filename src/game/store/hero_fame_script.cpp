/*
 * Checks the fame catalogue against the record's Fame list, then has BuyPower draw the cards from
 * it.
 */
#include "game/store/hero_fame_script.h"

#include "game/persistence/game_data_handler.h"
#include "game/store/buy_power.h"
#include "platform/content/registry.h"

void HeroFameScript::Init() {
  platform::Engine& engine = GetEngine();
  GameDataHandler(engine).Check_HeroData(Fame_Data, GameData::Instance(engine).Fame);
  UpdateFameStatuses();
}

// Makes no check against the record itself, so a changed saved list needs Init instead.
void HeroFameScript::UpdateFameStatuses() {
  BuyPower::ShowCards(Fame_Data, Fame);
}

void HeroFameScript::Describe(platform::ClassBuilder<HeroFameScript>& b) {
  b.Field("Fame_Data", &HeroFameScript::Fame_Data)
      .Field("Fame", &HeroFameScript::Fame)
      .Method("Init", &HeroFameScript::Init)
      .Method("UpdateFameStatuses", &HeroFameScript::UpdateFameStatuses);
}
