// The game's component types, registered with the content registry so scenes can use them.
#pragma once

namespace platform {
class ComponentRegistry;
}

// Registers every game component, record and enumeration that scene files may name.
void RegisterGameComponents(platform::ComponentRegistry& registry);
