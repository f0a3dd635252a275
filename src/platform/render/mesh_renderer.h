// MeshRenderer: a primitive shape or a named model drawn with materials.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/assets.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"

namespace platform {

// The built-in shapes, at their unit sizes: Box 1x1x1, Plane 10x10 in x/z, Quad 1x1 in x/y
// (facing -z), Cylinder and Capsule 1 wide and 2 tall, Sphere 1 across. All centred on the origin.
enum class PrimitiveMesh { Box, Plane, Quad, Cylinder, Sphere, Capsule };

// Draws a mesh with materials. What the back end draws for a value, in order of precedence: the
// property block, then the per-object material copy (slot 0 only), then the shared material.
class MeshRenderer : public Renderer {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  // When set, the named model (content/models) is drawn instead of the primitive.
  std::string model;
  // The model's own box in local units (filled in by whoever knows the model; unit box until then).
  Bounds modelBounds{Vector3(0), Vector3(0.5f)};
  // Materials per sub-mesh, pointing into the AssetLibrary (shared with every renderer using them).
  std::vector<Material*> sharedMaterials;

  // The first shared material, or null.
  Material* SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
  }
  // Replaces the first shared material; a per-object copy made before is dropped.
  void SetSharedMaterial(Material* material);
  // This object's own copy of the first shared material, made on first use; changing it leaves
  // the shared material alone. Without any shared material the copy starts from a default one.
  Material& GetMaterial();
  // The per-object copy if one has been made, else null.
  const Material* InstanceMaterial() const { return instance_.get(); }

  // The material drawn in a slot: the per-object copy for slot 0 once made, else the shared one.
  const Material* DrawMaterial(std::size_t slot = 0) const;
  // Values as drawn: the property block over DrawMaterial(slot). Colour falls back to white.
  Color ResolvedColor(std::size_t slot = 0) const;
  float ResolvedFloat(const std::string& name, float fallback, std::size_t slot = 0) const;
  const Texture* ResolvedTexture(std::size_t slot = 0) const;

  // Copies the block in (an empty block removes the overrides) / copies the current one out.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }

  // The mesh's local box (the primitive's unit box, or modelBounds).
  Bounds LocalBounds() const;
  // World box: the local box through the object's transform (unit size times the lossy scale
  // for an unrotated object).
  Bounds GetBounds() const override;

  static Bounds PrimitiveBounds(PrimitiveMesh mesh);

 private:
  std::unique_ptr<Material> instance_;
  MaterialPropertyBlock block_;
};

}  // namespace platform
