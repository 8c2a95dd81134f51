#pragma once
#include "enemies/planes/plane_swooper.h"

// A swooper that fires seven-way fans instead of aimed shots; otherwise a
// swooper in every respect, its death too.
class PlaneSpreader : public PlaneSwooper {
 public:
  explicit PlaneSpreader(const Vec2* start);
  explicit PlaneSpreader(const Vec2& start) : PlaneSpreader(&start) {}

  // Plane1Sprites frame 0, frame 3 while the hit flash runs.
  const SpriteFrame* Frame() const override;
};
