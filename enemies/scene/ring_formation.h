#pragma once
#include "engine/core/vec2.h"

// `count` RingFighters that fly in from beyond the edge past a (on a ring
// of radiusA round it, one every 10 ticks), hold, glide to a ring of
// radiusB round b turned by `turn`, hold again and leave upward together.
void SpawnRingFormation(const Vec2* a, const Vec2* b, float radiusA, float radiusB, int count, float turn);
inline void SpawnRingFormation(const Vec2& a, const Vec2& b, float radiusA, float radiusB, int count, float turn) {
  SpawnRingFormation(&a, &b, radiusA, radiusB, count, turn);
}
