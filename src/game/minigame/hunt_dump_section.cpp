/*
 * Describes the running hunt as JSON for state dumps. What gets registered is a callback, so the
 * figures are read from the hunt when the callback runs, not when the section is offered.
 */
#include "game/minigame/hunt_dump_section.h"

#include <algorithm>
#include <cstddef>

#include "game/minigame/game_manager_fh.h"
#include "game/minigame/hidden_object.h"
#include "platform/app/dump_sections.h"
#include "platform/engine.h"
#include "platform/io/json.h"

namespace {

using platform::Json;

const char* StatusName(GameManagerFH::Status status) {
  switch (status) {
    case GameManagerFH::Status::Playing:
      return "Playing";
    case GameManagerFH::Status::TimeUp:
      return "TimeUp";
    case GameManagerFH::Status::Win:
      return "Win";
  }
  return "?";
}

Json HuntState(const GameManagerFH& hunt) {
  Json listed = Json::array();
  for (const auto& item : hunt.m_HiddenList) {
    // An empty entry is written as null rather than skipped, so positions here match those in the
    // hunt's list.
    listed.push_back(item ? Json(item->Object().Path()) : Json(nullptr));
  }
  Json items = Json::array();
  const int level = hunt.currentLevelIndex;
  // With an index outside the levels or an empty level reference, the items stay an empty array
  // and the rest is still reported.
  if (level >= 0 && static_cast<std::size_t>(level) < hunt.levels.size() &&
      hunt.levels[static_cast<std::size_t>(level)]) {
    for (const HiddenObject* item :
         hunt.levels[static_cast<std::size_t>(level)]->GetComponentsInChildren<HiddenObject>()) {
      // Compared by object, not by name, so two items sharing a name are told apart.
      const bool inList = std::any_of(hunt.m_HiddenList.begin(), hunt.m_HiddenList.end(),
                                      [&](const auto& ref) { return ref.Get() == item; });
      items.push_back(Json{{"path", item->Object().Path()},
                           {"name", item->m_ObjectName},
                           {"listed", inList},
                           {"found", !item->m_CanDetect}});
    }
  }
  return Json{{"level", level},
              {"status", StatusName(hunt.m_Status)},
              {"listed", std::move(listed)},
              {"items", std::move(items)}};
}

}  // namespace

void OfferHuntDumpSection(GameManagerFH& hunt) {
  // The callback holds the hunt by reference only, so it must not run after the hunt is gone.
  hunt.GetEngine().Context<platform::DumpSections>().Set("hunt", hunt,
                                                         [&hunt] { return HuntState(hunt); });
}
