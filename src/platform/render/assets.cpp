/*
 * Stores textures, sprites and materials in maps keyed by their own names, with adding and finding
 * each done by one shared template.
 */
#include "platform/render/assets.h"

namespace platform {

namespace {
template <class T>
T& Put(std::map<std::string, std::unique_ptr<T>>& m, T value) {
  // A new name yields an empty slot here, which tells a first insertion from a replacement. The
  // name must be read before the value is moved away.
  auto& slot = m[value.name];
  if (slot) {
    *slot = std::move(value);  // keep the address: renderers and components hold pointers
  } else {
    slot = std::make_unique<T>(std::move(value));
  }
  return *slot;
}
template <class T>
T* Get(const std::map<std::string, std::unique_ptr<T>>& m, const std::string& name) {
  // A missing name gives null, so callers must check the result.
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second.get();
}
}  // namespace

Texture& AssetLibrary::AddTexture(Texture t) {
  return Put(textures_, std::move(t));
}
Sprite& AssetLibrary::AddSprite(Sprite s) {
  return Put(sprites_, std::move(s));
}
Material& AssetLibrary::AddMaterial(Material m) {
  return Put(materials_, std::move(m));
}
const Texture* AssetLibrary::FindTexture(const std::string& n) const {
  return Get(textures_, n);
}
const Sprite* AssetLibrary::FindSprite(const std::string& n) const {
  return Get(sprites_, n);
}
Material* AssetLibrary::FindMaterial(const std::string& n) const {
  return Get(materials_, n);
}

}  // namespace platform
