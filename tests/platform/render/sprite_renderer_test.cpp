// Sprite renderers: world bounds through the sprite's size, pivot and flips, and colour.
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "common/render_test_support.h"
#include "common/test_world.h"
#include "platform/engine.h"

namespace {

using crewtest::ExpectBounds;
using crewtest::Named;
using platform::Color;
using platform::SceneObject;
using platform::SpriteRenderer;
using platform::Vector3;

class SpriteRendererTest : public crewtest::TestWorld {};

TEST_F(SpriteRendererTest, SpriteBoundsFollowTheSpriteScaleAndPivot) {
  platform::Sprite sprite = Named<platform::Sprite>("stain");
  // 200 by 100 pixels come out as 2 by 1 world units in the checks below.
  sprite.sizePixels = {200, 100};
  const platform::Sprite& stain = engine.Assets().AddSprite(sprite);
  // The local is reused as a template for a second sprite. The first one keeps its own centred
  // pivot, as the unscaled check shows.
  sprite.name = "pinned";
  sprite.pivot = {0, 0};
  const platform::Sprite& pinned = engine.Assets().AddSprite(sprite);

  SceneObject& o = Make("Stain");
  o.SetPosition(Vector3(4, 0, 1));
  SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
  ExpectBounds(r.GetBounds(), Vector3(4, 0, 1), Vector3(0), "no sprite");

  r.sprite = &stain;
  ExpectBounds(r.GetBounds(), Vector3(4, 0, 1), Vector3(2, 1, 0), "unscaled");
  o.SetLocalScale(Vector3(3, 2, 1));
  ExpectBounds(r.GetBounds(), Vector3(4, 0, 1), Vector3(6, 2, 0), "scaled");

  // With the pivot in the corner, the centre lies half the scaled size away from the object: 4 +
  // 6/2 = 7 and 0 + 2/2 = 1.
  r.sprite = &pinned;
  ExpectBounds(r.GetBounds(), Vector3(7, 1, 1), Vector3(6, 2, 0), "pivot in the corner");
  // The flip mirrors x only, so the centre goes to 4 - 3 = 1 while y stays at 1.
  r.flipX = true;
  ExpectBounds(r.GetBounds(), Vector3(1, 1, 1), Vector3(6, 2, 0), "flipped about the pivot");
  ExpectBounds(stain.LocalBounds(), Vector3(0), Vector3(2, 1, 0), "the sprite's own box");

  r.SetColor(Color{1, 0, 0, 0.3f});
  EXPECT_FLOAT_EQ(r.GetColor().a, 0.3f);
}

}  // namespace
