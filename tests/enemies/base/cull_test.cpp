/*
 * Pins down when an object outside the 320 x 240 view is removed. CullIfLeaving looks at the edge
 * the velocity points to, with a margin in whole pixels, while CullIfOffscreen ignores motion and
 * uses the exact radius. Both report the object's dead flag.
 */
#include <gtest/gtest.h>

#include "tests/enemies/base/enemy_fixture.h"
#include "world/core/collision.h"

using CullTest = EnemyWorld;

TEST_F(CullTest, LeavingIsJudgedOnTheEdgeTheObjectHeadsFor) {
  CollisionShape half(12.5f);  // default margin trunc(12.5) = 12
  struct Case {
    const char* name;
    Vec2 at;
    Vec2 velocity;
    // -1 asks for the default: the shape's radius cut to a whole number, or 32 without a shape.
    int margin;
    const CollisionShape* shape;
    bool culled;
  };
  // The limit itself is still inside: 320 + 12 = 332 stays and 333 goes. A given margin of 4 puts
  // the bottom limit at 244, so 245 goes. Zero velocity heads for no edge, so even a far-off
  // object stays.
  const Case cases[] = {
      {"right, just past", Vec2(333.0f, 100.0f), Vec2(1.0f, 0.0f), -1, &half, true},
      {"right, on the margin", Vec2(332.0f, 100.0f), Vec2(1.0f, 0.0f), -1, &half, false},
      {"right, coming back", Vec2(400.0f, 100.0f), Vec2(-1.0f, 0.0f), -1, &half, false},
      {"bottom", Vec2(100.0f, 252.5f), Vec2(0.0f, 0.5f), -1, &half, true},
      {"left", Vec2(-12.5f, 100.0f), Vec2(-3.0f, 1.0f), -1, &half, true},
      {"top", Vec2(100.0f, -12.0f), Vec2(0.0f, -1.0f), -1, &half, false},
      {"top, past", Vec2(100.0f, -12.01f), Vec2(0.0f, -1.0f), -1, &half, true},
      {"standing far off", Vec2(-500.0f, 900.0f), Vec2(0.0f, 0.0f), -1, &half, false},
      {"no shape: 32", Vec2(352.0f, 100.0f), Vec2(1.0f, 0.0f), -1, nullptr, false},
      {"no shape, past 32", Vec2(353.0f, 100.0f), Vec2(1.0f, 0.0f), -1, nullptr, true},
      {"margin given", Vec2(0.0f, 245.0f), Vec2(0.0f, 1.0f), 4, &half, true},
      {"margin 0 inside", Vec2(320.0f, 240.0f), Vec2(1.0f, 1.0f), 0, &half, false},
      {"moving sideways below", Vec2(100.0f, 300.0f), Vec2(1.0f, 0.0f), -1, &half, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe* p = new Probe(DrawOrderEnemy, GroupNone, c.shape, c.at);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CullIfLeaving(c.velocity, c.margin), c.culled);
    EXPECT_EQ(p->dead, c.culled);
  }
}

TEST_F(CullTest, OffscreenUsesTheUntruncatedRadiusWhateverTheMotion) {
  CollisionShape half(12.5f);
  struct Case {
    Vec2 at;
    const CollisionShape* shape;
    bool culled;
  };
  // Here the half pixel counts: 320 + 12.5 = 332.5 stays and 332.75 goes. Without a shape the
  // bottom limit is 240 + 32 = 272.
  const Case cases[] = {
      {Vec2(332.5f, 100.0f), &half, false}, {Vec2(332.75f, 100.0f), &half, true},
      {Vec2(100.0f, -12.75f), &half, true}, {Vec2(-12.5f, 240.0f), &half, false},
      {Vec2(100.0f, 272.5f), nullptr, true}, {Vec2(-32.0f, -32.0f), nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    Probe* p = new Probe(DrawOrderEnemy, GroupNone, c.shape, c.at);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CullIfOffscreen(), c.culled);
  }
}

// The object is well inside the view, so true can only come from the flag set earlier, not from a
// cull in this call.
TEST_F(CullTest, ReportsADeadFlagSetBefore) {
  Probe* p = new Probe(DrawOrderEnemy, GroupNone, nullptr, Vec2(100.0f, 100.0f));
  ASSERT_NE(p, nullptr);
  p->dead = true;
  EXPECT_TRUE(p->CullIfLeaving(Vec2(1.0f, 0.0f)));
  EXPECT_TRUE(p->CullIfOffscreen());
}
