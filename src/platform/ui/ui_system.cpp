#include "platform/ui/ui_system.h"

namespace platform {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;
void UiSystem::Route() { (void)engine_; }

}  // namespace platform
