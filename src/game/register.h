// One list of every game class that scene files may name, by area.
#pragma once

#include "platform/fwd.h"

// Each area registers its own components, records and enumerations (its register.cpp).
void RegisterCoreArea(platform::ComponentRegistry& registry);
void RegisterPersistenceArea(platform::ComponentRegistry& registry);
void RegisterAppArea(platform::ComponentRegistry& registry);
void RegisterAnalyticsArea(platform::ComponentRegistry& registry);
void RegisterSceneArea(platform::ComponentRegistry& registry);
void RegisterCleaningArea(platform::ComponentRegistry& registry);
void RegisterMissionsArea(platform::ComponentRegistry& registry);
void RegisterUiArea(platform::ComponentRegistry& registry);
void RegisterStoreArea(platform::ComponentRegistry& registry);
void RegisterAdsArea(platform::ComponentRegistry& registry);

// Registers every game area.
void RegisterGameComponents(platform::ComponentRegistry& registry);
