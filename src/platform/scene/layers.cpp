/*
 * Keeps layer names in a fixed table whose index is the layer number and where an empty string
 * marks a free slot. Lookups scan upwards from 0, so a name stored twice gives its lowest index.
 */
#include "platform/scene/layers.h"

namespace platform {

Layers::Layers() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  names_[6] = "Moveable";
  names_[7] = "Cleanable";
  names_[8] = "Player";
}

int Layers::NameToLayer(std::string_view name) const {
  // An empty name would otherwise match the first free slot, 3 in a fresh table.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i) {
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& Layers::LayerToName(int layer) const {
  static const std::string kEmpty;
  if (layer < 0 || layer >= 32) return kEmpty;
  return names_[static_cast<std::size_t>(layer)];
}

int Layers::Define(std::string_view name) {
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  // Slots below 8 are never handed out here, not even the unnamed 3; a fresh table gives 9 first.
  for (int i = 8; i < 32; ++i) {
    if (names_[static_cast<std::size_t>(i)].empty()) {
      names_[static_cast<std::size_t>(i)] = std::string(name);
      return i;
    }
  }
  return -1;
}

bool Layers::Define(int index, std::string_view name) {
  if (index < 0 || index >= 32 || name.empty()) return false;
  names_[static_cast<std::size_t>(index)] = std::string(name);
  return true;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) const {
  LayerMask m{0u};
  for (auto n : names) {
    int l = NameToLayer(n);
    // Default and Water, layers 0 and 4, give 1 | 16 = 17.
    if (l >= 0) m.bits |= 1u << l;
  }
  return m;
}

}  // namespace platform
