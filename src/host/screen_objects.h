// The 2D view of a scene for state dumps: what the main orthographic camera shows of the
// objects a player can tap.
#pragma once

#include "platform/fwd.h"
#include "platform/io/json.h"

namespace crew {

// Adds to dump, when the main camera is orthographic, "camera" (its orthographic size and
// position) and "screen_objects": every active object with an enabled collider that the camera
// shows (its layer drawn, its box between the clip planes and at least partly on the screen),
// in creation order, with its path and the part of its collider's box on the screen (centre x,
// y and width, height, in pixels from the screen's top-left corner, as the pointer steps take
// them). A scene seen through a perspective camera, or with no main camera, adds nothing.
void AddScreenObjects(platform::Engine& engine, platform::Json& dump);

}  // namespace crew
