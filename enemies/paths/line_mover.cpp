/*
 * Lays a start point and one leg, which PathMover then follows tick by tick.
 */
#include "enemies/paths/line_mover.h"

#include "enemies/paths/mover_ticks.h"

LineMover::LineMover(i32 delay, const Vec2* from, const Vec2* to, float speed) : PathMover(delay) {
  path.AddPoint(0, *from);
  path.AddPoint(MoverLegTicks((*to - *from).Length(), speed), *to);
}
