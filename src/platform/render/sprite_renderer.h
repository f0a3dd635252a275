// SpriteRenderer: a 2D picture drawn in the world, alpha-blended.
#pragma once

#include "platform/render/assets.h"
#include "platform/render/renderer.h"

namespace platform {

// Draws a sprite tinted by color (alpha = opacity), in the object's x/y plane. Sprites are drawn
// after the opaque meshes, lower sortingOrder first.
class SpriteRenderer : public Renderer {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;

  // Accessors for fades and tweens.
  const Color& GetColor() const { return color; }
  void SetColor(const Color& c) { color = c; }

  // World box: the sprite's box around its pivot through the object's transform (its size times
  // the lossy scale when unrotated). An empty box at the object's position without a sprite.
  Bounds GetBounds() const override;
};

}  // namespace platform
