#include "platform/render/sprite_renderer.h"

#include "platform/scene/scene_object.h"

namespace platform {

Bounds SpriteRenderer::GetBounds() const {
  if (!sprite) return Bounds{Object().Position(), Vector3(0)};
  Bounds local = sprite->LocalBounds();
  // Flipping mirrors the picture about its pivot.
  if (flipX) local.center.x = -local.center.x;
  if (flipY) local.center.y = -local.center.y;
  return TransformBounds(Object().LocalToWorldMatrix(), local);
}

}  // namespace platform
