// Layers: up to 32 named layers and the bit masks built from them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// A set of layers as a bit mask; ~0 selects every layer.
struct LayerMask {
  std::uint32_t bits = ~0u;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  static LayerMask Everything() { return {~0u}; }
  static LayerMask Nothing() { return {0u}; }
};

// The layer table: built-in layers plus the game's own (registered from content).
class Layers {
 public:
  Layers();
  // -1 for an unknown name.
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  // Adds a name at the first free slot (or returns its existing index); -1 when full.
  int Define(std::string_view name);
  bool Define(int index, std::string_view name);
  // A mask of the named layers; unknown names are ignored.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, 32> names_;
};

}  // namespace platform
