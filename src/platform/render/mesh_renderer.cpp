/*
 * Works out what a mesh is drawn with by layering sources: the property block first, then the
 * material DrawMaterial picks, then a fallback. The block knows nothing of slots, so a value set
 * there wins in every slot. Bounds take a separate path, from the primitive's table or modelBounds
 * through the object's matrix.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/scene/scene_object.h"

namespace platform {

void MeshRenderer::SetSharedMaterial(Material* material) {
  if (sharedMaterials.empty()) {
    sharedMaterials.push_back(material);
  } else {
    sharedMaterials[0] = material;
  }
  // The copy hides slot 0 in DrawMaterial, so the new material would not show while it lived.
  // References handed out by GetMaterial end here.
  instance_.reset();
}

Material& MeshRenderer::GetMaterial() {
  if (!instance_) {
    const Material* shared = SharedMaterial();
    instance_ = std::make_unique<Material>(shared ? *shared : Material{});
    instance_->name = (shared ? shared->name : std::string("Default")) + " (Instance)";
  }
  return *instance_;
}

const Material* MeshRenderer::DrawMaterial(std::size_t slot) const {
  // Slot 0 can be drawn from the copy even when the shared list is empty; a slot past the end
  // gives null.
  if (slot == 0 && instance_) return instance_.get();
  return slot < sharedMaterials.size() ? sharedMaterials[slot] : nullptr;
}

Color MeshRenderer::ResolvedColor(std::size_t slot) const {
  if (block_.HasColor("_Color")) return block_.GetColor("_Color");
  const Material* m = DrawMaterial(slot);
  return m ? m->color : Color::White();
}

float MeshRenderer::ResolvedFloat(const std::string& name, float fallback, std::size_t slot) const {
  if (block_.HasFloat(name)) return block_.GetFloat(name);
  if (const Material* m = DrawMaterial(slot)) {
    auto it = m->floats.find(name);
    if (it != m->floats.end()) return it->second;
  }
  return fallback;
}

const Texture* MeshRenderer::ResolvedTexture(std::size_t slot) const {
  if (block_.HasTexture("_MainTex")) return block_.GetTexture("_MainTex");
  const Material* m = DrawMaterial(slot);
  return m ? m->mainTexture : nullptr;
}

Bounds MeshRenderer::PrimitiveBounds(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere:
      return {Vector3(0), Vector3(0.5f)};
    case PrimitiveMesh::Plane:
      // Extents are half sizes, so 5 each way makes the 10x10 plane, with no thickness in y.
      return {Vector3(0), Vector3(5.0f, 0.0f, 5.0f)};
    case PrimitiveMesh::Quad:
      return {Vector3(0), Vector3(0.5f, 0.5f, 0.0f)};
    case PrimitiveMesh::Cylinder:
    case PrimitiveMesh::Capsule:
      return {Vector3(0), Vector3(0.5f, 1.0f, 0.5f)};
  }
  return {Vector3(0), Vector3(0.5f)};
}

Bounds MeshRenderer::LocalBounds() const {
  return model.empty() ? PrimitiveBounds(mesh) : modelBounds;
}

Bounds MeshRenderer::GetBounds() const {
  return TransformBounds(Object().LocalToWorldMatrix(), LocalBounds());
}

}  // namespace platform
