// Assets by name: textures, sprites and materials that scenes and code refer to.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/math.h"

namespace platform {

// A picture file (loaded by the renderer; the engine only knows its name, path and size).
struct Texture {
  std::string name;
  std::string path;  // relative to the content folder; empty for generated textures
  int width = 0;
  int height = 0;
};

// A rectangle of a texture drawn as a 2D picture.
struct Sprite {
  std::string name;
  const Texture* texture = nullptr;
  Vector2 sizePixels{0, 0};
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  // Size in world units.
  Vector2 WorldSize() const { return sizePixels / pixelsPerUnit; }
  // The picture's box in its own units, placed around the pivot (flat in z).
  Bounds LocalBounds() const {
    const Vector2 size = WorldSize();
    return Bounds{Vector3((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f),
                  Vector3(size.x * 0.5f, size.y * 0.5f, 0.0f)};
  }
};

// Surface description shared by renderers: colour, main texture and named floats.
struct Material {
  std::string name;
  std::string shader = "Standard";
  Color color = Color::White();
  const Texture* mainTexture = nullptr;
  std::map<std::string, float> floats;
};

// The engine's named assets. Pointers stay valid for the life of the library.
class AssetLibrary {
 public:
  Texture& AddTexture(Texture t);
  Sprite& AddSprite(Sprite s);
  Material& AddMaterial(Material m);
  const Texture* FindTexture(const std::string& name) const;
  const Sprite* FindSprite(const std::string& name) const;
  Material* FindMaterial(const std::string& name) const;
  const std::map<std::string, std::unique_ptr<Texture>>& Textures() const { return textures_; }
  const std::map<std::string, std::unique_ptr<Sprite>>& Sprites() const { return sprites_; }

 private:
  std::map<std::string, std::unique_ptr<Texture>> textures_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<Material>> materials_;
};

}  // namespace platform
