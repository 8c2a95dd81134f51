#pragma once
#include "engine/core/angle.h"
#include "engine/core/vec2.h"
#include "world/effects/bullet_type.h"

// Bullet patterns shared by the guns, the carrier, the ground enemies, the
// bosses and the tutorial. Every bullet is an enemy Bullet owned by the
// object being updated; a bullet that cannot be allocated is left out.

// The heading from `from` to the player (Game::playerPos).
f32 AimFrom(const Vec2* from);
inline f32 AimFrom(const Vec2& from) { return AimFrom(&from); }

// `count` bullets evenly round a full turn, the first at startAngle. The
// angle is accumulated unwrapped; each bullet wraps its own heading.
void FireRing(const BulletType* type, const Vec2* pos, float startAngle, int count);
inline void FireRing(const BulletType* type, const Vec2& pos, float startAngle, int count) {
  FireRing(type, &pos, startAngle, count);
}

// A ring like FireRing, each velocity then multiplied by speedFactor. The
// headings are startAngle + i x 2 pi / count, each wrapped by its bullet.
void FireRingScaled(const BulletType* type, const Vec2* pos, float startAngle, int count, float speedFactor);
inline void FireRingScaled(const BulletType* type, const Vec2& pos, float startAngle, int count,
                           float speedFactor) {
  FireRingScaled(type, &pos, startAngle, count, speedFactor);
}

// A ring of `count` headings, startAngle + i x 2 pi / count, that leaves
// out every index i with i mod period = gap mod period: the ring keeps its
// spacing with holes in it, and as gap grows the holes step round. A
// period below 1 leaves no holes.
void FireRingWithGaps(const BulletType* type, const Vec2* pos, float startAngle, int count, int gap, int period);
inline void FireRingWithGaps(const BulletType* type, const Vec2& pos, float startAngle, int count, int gap,
                             int period) {
  FireRingWithGaps(type, &pos, startAngle, count, gap, period);
}

// A ring whose first bullet flies at the player.
void FireRingAimed(const BulletType* type, const Vec2* pos, int count);
inline void FireRingAimed(const BulletType* type, const Vec2& pos, int count) { FireRingAimed(type, &pos, count); }

// `count` bullets spread evenly from angle - width / 2 to angle + width / 2
// (one bullet: straight along angle, whatever the width), each velocity
// scaled by speedScale.
void FireSpread(const BulletType* type, const Vec2* pos, Angle angle, float width, int count, float speedScale);
inline void FireSpread(const BulletType* type, const Vec2& pos, Angle angle, float width, int count,
                       float speedScale) {
  FireSpread(type, &pos, angle, width, count, speedScale);
}
