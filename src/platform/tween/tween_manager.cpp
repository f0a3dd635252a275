#include "platform/tween/tween_manager.h"

namespace platform {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}
TweenManager::~TweenManager() = default;
void TweenManager::Advance() { (void)engine_; }

}  // namespace platform
