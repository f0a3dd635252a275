/*
 * Hands the core area's registration over to the game record's enumeration names.
 */
#include "game/register.h"

#include "game/core/game_data.h"

void RegisterCoreArea(platform::ComponentRegistry& registry) {
  RegisterGameDataEnums(registry);
}
