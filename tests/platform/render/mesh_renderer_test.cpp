// Mesh renderers: per-object materials, property blocks, world bounds.
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "common/render_test_support.h"
#include "common/test_world.h"
#include "platform/engine.h"

namespace {

using crewtest::ExpectBounds;
using crewtest::Named;
using platform::Bounds;
using platform::Color;
using platform::Material;
using platform::MaterialPropertyBlock;
using platform::MeshRenderer;
using platform::PrimitiveMesh;
using platform::SceneObject;
using platform::Vector3;

// Checks which color, texture and float a mesh renderer ends up drawing with, and how large it is
// in the world. Values are looked up in layers: a property block wins over the renderer's own
// material copy, which wins over the shared material. The tests change one layer at a time and
// read the resolved value, while watching that the layers below and other renderers stay as they
// were. The bounds test stands apart and compares shapes under a scaled and moved parent with
// sizes worked out by hand.
class MeshRendererTest : public crewtest::TestWorld {
 protected:
  // The base class is built first, so engine is ready here. The assets are added to the engine,
  // and the fixture keeps plain pointers to them.
  MeshRendererTest() {
    Material m;
    m.name = "Water";
    m.color = {0, 0, 1, 1};
    water = &engine.Assets().AddMaterial(m);
    dirt = &engine.Assets().AddTexture(Named<platform::Texture>("dirt"));
    clean = &engine.Assets().AddTexture(Named<platform::Texture>("clean"));
  }
  // Fills sharedMaterials directly with water, so renderers made here start out sharing one
  // material and have no copy of their own yet.
  MeshRenderer& MakeMesh(const std::string& name) {
    MeshRenderer& r = Make(name).AddComponent<MeshRenderer>();
    r.sharedMaterials.push_back(water);
    return r;
  }
  Material* water;
  const platform::Texture* dirt;
  const platform::Texture* clean;
};

TEST_F(MeshRendererTest, PerObjectMaterialIsACopyThatLeavesTheSharedOneAlone) {
  MeshRenderer& a = MakeMesh("BucketA");
  MeshRenderer& b = MakeMesh("BucketB");
  EXPECT_EQ(a.InstanceMaterial(), nullptr);
  EXPECT_EQ(a.DrawMaterial(), water);

  Material& own = a.GetMaterial();
  own.color = {0.2f, 0.6f, 0.9f, 0.25f};
  own.mainTexture = dirt;
  EXPECT_EQ(&a.GetMaterial(), &own) << "the copy is made once";
  EXPECT_EQ(water->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(water->mainTexture, nullptr);
  EXPECT_EQ(a.SharedMaterial(), water);
  EXPECT_EQ(a.DrawMaterial(), &own);
  EXPECT_EQ(a.ResolvedColor(), (Color{0.2f, 0.6f, 0.9f, 0.25f}));
  EXPECT_EQ(b.ResolvedColor(), (Color{0, 0, 1, 1})) << "other users of the material see no change";

  // Changing the shared material reaches every renderer without its own copy.
  a.SharedMaterial()->mainTexture = clean;
  EXPECT_EQ(b.ResolvedTexture(), clean);
  EXPECT_EQ(a.ResolvedTexture(), dirt);

  // A new shared material drops the copy.
  Material& tiles = engine.Assets().AddMaterial(Named<Material>("Tiles"));
  // own refers to the copy dropped here, so nothing below may use it. The next GetMaterial copies
  // tiles and adds the suffix to its name.
  a.SetSharedMaterial(&tiles);
  EXPECT_EQ(a.InstanceMaterial(), nullptr);
  EXPECT_EQ(a.GetMaterial().name, "Tiles (Instance)");
}

TEST_F(MeshRendererTest, GetMaterialWithoutASharedMaterialStartsFromTheDefault) {
  MeshRenderer& r = Make("Bare").AddComponent<MeshRenderer>();
  EXPECT_EQ(r.SharedMaterial(), nullptr);
  EXPECT_EQ(r.ResolvedColor(), Color::White());
  r.GetMaterial().color = Color::Red();
  EXPECT_EQ(r.ResolvedColor(), Color::Red());
  // The renderer's new copy is kept apart from the shared list, which stays empty.
  EXPECT_TRUE(r.sharedMaterials.empty());
}

TEST_F(MeshRendererTest, PropertyBlockOverridesTheMaterials) {
  MeshRenderer& r = MakeMesh("Trash");
  // Set before GetMaterial copies water, so the copy carries 1.0 too and that value returns once
  // the block is cleared.
  water->floats["_Transparency"] = 1.0f;
  r.GetMaterial().color = Color::Black();

  MaterialPropertyBlock block;
  r.GetPropertyBlock(block);
  EXPECT_TRUE(block.IsEmpty());
  block.SetColor("_Color", Color::Green());
  block.SetFloat("_Transparency", 0.4f);
  block.SetTexture("_MainTex", dirt);
  EXPECT_EQ(r.ResolvedColor(), Color::Black()) << "the renderer keeps its own copy of the block";
  r.SetPropertyBlock(block);

  EXPECT_EQ(r.ResolvedColor(), Color::Green());
  EXPECT_FLOAT_EQ(r.ResolvedFloat("_Transparency", -1), 0.4f);
  // Neither the block nor the materials hold this name, so the caller's fallback of -1 comes back.
  EXPECT_FLOAT_EQ(r.ResolvedFloat("_Glow", -1), -1.0f);
  EXPECT_EQ(r.ResolvedTexture(), dirt);
  EXPECT_EQ(r.GetMaterial().color, Color::Black()) << "a block does not touch the materials";

  // Read, change, write back: the usual way to retint.
  MaterialPropertyBlock again;
  r.GetPropertyBlock(again);
  EXPECT_EQ(again.GetColor("_Color"), Color::Green());
  again.SetColor("_Color", Color::White());
  r.SetPropertyBlock(again);
  EXPECT_EQ(r.ResolvedColor(), Color::White());
  EXPECT_FLOAT_EQ(r.ResolvedFloat("_Transparency", -1), 0.4f);

  again.Clear();
  // Setting an empty block removes the overrides, so the renderer's own black material shows
  // again.
  r.SetPropertyBlock(again);
  EXPECT_EQ(r.ResolvedColor(), Color::Black());
  EXPECT_FLOAT_EQ(r.ResolvedFloat("_Transparency", -1), 1.0f);
  EXPECT_EQ(again.GetColor("_Missing"), Color::Clear());
}

TEST_F(MeshRendererTest, MeshBoundsAreTheUnitShapeThroughTheTransform) {
  SceneObject& parent = Make("Shelf");
  parent.SetPosition(Vector3(1, 2, 3));
  parent.SetLocalScale(Vector3(2, 2, 2));
  struct Case {
    const char* what;
    PrimitiveMesh mesh;
    Vector3 scale;
    Vector3 euler;
    Vector3 size;
  };
  // Expected sizes are full world sizes: unit shape times own scale times the parent's 2. The box
  // gives 1 * {1, 2, 3} * 2 = {2, 4, 6}; the plane is 10 across, giving 20; a quarter turn about y
  // swaps x and z, giving {6, 4, 2}.
  const Case cases[] = {
      {"box", PrimitiveMesh::Box, {1, 2, 3}, {0, 0, 0}, {2, 4, 6}},
      {"plane", PrimitiveMesh::Plane, {1, 1, 1}, {0, 0, 0}, {20, 0, 20}},
      {"quad", PrimitiveMesh::Quad, {1, 1, 1}, {0, 0, 0}, {2, 2, 0}},
      {"capsule", PrimitiveMesh::Capsule, {1, 1, 1}, {0, 0, 0}, {2, 4, 2}},
      {"sphere", PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}},
      {"box turned a quarter about y", PrimitiveMesh::Box, {1, 2, 3}, {0, 90, 0}, {6, 4, 2}},
  };
  for (const Case& c : cases) {
    SceneObject& o = Make(c.what, &parent);
    o.SetLocalScale(c.scale);
    o.SetLocalEulerAngles(c.euler);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = c.mesh;
    // The children are not moved from their parent, so the expected centre is the parent's
    // position.
    ExpectBounds(r.GetBounds(), Vector3(1, 2, 3), c.size, c.what);
  }
  MeshRenderer& model = Make("Truck").AddComponent<MeshRenderer>();
  model.model = "truck";
  // The second vector holds half sizes, so {1, 1, 2.5} is expected back as a full size of {2, 2,
  // 5}. There is no parent here to scale it.
  model.modelBounds = Bounds{Vector3(0, 1, 0), Vector3(1, 1, 2.5f)};
  ExpectBounds(model.GetBounds(), Vector3(0, 1, 0), Vector3(2, 2, 5), "named model");
}

}  // namespace
