// Registration of the engine's own components (colliders, renderers, UI, audio) with a registry.
#pragma once

namespace platform {

class ComponentRegistry;

// Registers every engine component type content files may use, with its fields and methods.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace platform
