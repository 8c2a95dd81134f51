#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/angle.h"
#include "tests/enemies/ground/ground_fixture.h"
#include "world/core/game_object.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

// The shared enemy world (player at (160, 200)) with what the scene
// objects need to be looked at.
class SceneWorld : public GroundWorld {
 protected:
  // Living objects of class T, merged or pending, oldest first.
  template <typename T>
  std::vector<T*> Living() {
    std::vector<T*> out;
    for (GameObject* o : world().objects) {
      if (T* t = dynamic_cast<T*>(o); t != nullptr && !o->dead) out.push_back(t);
    }
    for (GameObject* o : world().pending) {
      if (T* t = dynamic_cast<T*>(o); t != nullptr && !o->dead) out.push_back(t);
    }
    return out;
  }

  // True when the generator has made exactly `draws` draws so far. Takes
  // one more draw of each: for the end of a test.
  bool DrawnExactly(int draws) {
    SkipReference(draws);
    return generator.NextU32() == ReferenceDraw();
  }
};

inline int TypeIndex(const BulletType* type) {
  for (int i = 0; i < BulletTypeCount; ++i) {
    if (BulletTypes[i] == type) return i;
  }
  return -1;
}

// The heading from `from` to `to`, as every aimer here computes it.
inline f32 HeadingTo(const Vec2& from, const Vec2& to) {
  return f32(std::atan2(double(to.x) - double(from.x), -(double(to.y) - double(from.y))));
}

// The heading of a velocity.
inline f32 HeadingOf(const Vec2& v) { return f32(std::atan2(double(v.x), -double(v.y))); }
