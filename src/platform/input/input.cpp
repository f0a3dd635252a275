#include "platform/input/input.h"

namespace platform {

Input::Input(Engine& engine) : engine_(engine) {}
Input::~Input() = default;
void Input::BeginFrame() { (void)engine_; }

}  // namespace platform
