/*
 * Reads and empties three separate name maps; lookups use find instead of operator[], so asking
 * for a missing name adds no entry and the Has methods and IsEmpty keep their answers.
 */
#include "platform/render/material_property_block.h"

namespace platform {

Color MaterialPropertyBlock::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::Clear() : it->second;
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

const Texture* MaterialPropertyBlock::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void MaterialPropertyBlock::Clear() {
  colors_.clear();
  floats_.clear();
  textures_.clear();
}

}  // namespace platform
