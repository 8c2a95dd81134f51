#include "enemies/paths/stop_and_go_mover.h"

#include "enemies/paths/mover_ticks.h"

namespace {

// Ticks after the stop before the first shot.
constexpr double kFireAfterStop = 10.0;

}  // namespace

StopAndGoMover::StopAndGoMover(const Vec2* p0, const Vec2* p1, const Vec2* p2, float speedIn, i32 pauseFrames,
                               float speedOut)
    : PathMover(0) {
  if (speedOut == 0.0f) speedOut = speedIn;
  const f32 in = (*p1 - *p0).Length();
  fireDelay = TruncMoverTicks(double(MoverTickQuotient(in, speedIn)) + kFireAfterStop);
  path.AddPoint(0, *p0);
  path.AddPoint(MoverLegTicks(in, speedIn), *p1);
  // A second point at p1 is the wait: a leg of zero length.
  path.AddPoint(pauseFrames, *p1);
  path.AddPoint(MoverLegTicks((*p2 - *p1).Length(), speedOut), *p2);
}
