// The app-open requests of the timed-ad managers, with the rule that drops a repeat.
#pragma once

#include <string_view>

#include "platform/fwd.h"

// Asks the ad facade for an app-open ad on behalf of a timed-ad manager (focus regained, back in
// the foreground). Returning to the game raises both at once, so a request less than one real
// second after the last one that went through is dropped (logged with its trigger) instead of
// asking for a second ad. True when the request went to the facade.
bool RequestTimedAppOpen(platform::Engine& engine, std::string_view trigger);
