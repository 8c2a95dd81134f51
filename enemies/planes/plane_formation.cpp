#include "enemies/planes/plane_formation.h"

#include "enemies/base/path_enemy.h"
#include "enemies/paths/line_mover.h"
#include "enemies/paths/mover.h"
#include "enemies/planes/medium_plane.h"
#include "enemies/planes/small_plane.h"

namespace {

constexpr int kMembers = 5;
constexpr int kLeaderFireDelay = 160;
constexpr int kWingFireDelay = 125;  // + 15 per member number
constexpr int kWingFireStep = 15;

// Member 0 leads; odd members fly left of it, members 2 and 3 form the
// outer pair, lower and wider than the inner one.
Vec2 MemberOffset(int i) {
  if (i == 0) return Vec2(0.0f, 0.0f);
  const bool outer = (i & 2) != 0;
  const f32 side = (i & 1) != 0 ? -1.0f : 1.0f;
  return Vec2(side * (outer ? 56.0f : 24.0f), outer ? -16.0f : -32.0f);
}

}  // namespace

void SpawnPlaneFormation(const Vec2* from, const Vec2* to, float speed, int memberMask) {
  for (int i = 0; i < kMembers; ++i) {
    if ((memberMask & (1 << i)) == 0) continue;
    const Vec2 o = MemberOffset(i);
    const Vec2 start = *from + o;
    const Vec2 end = *to + o;
    const int delay = i == 0 ? kLeaderFireDelay : kWingFireDelay + kWingFireStep * i;
    Mover* mover = new LineMover(delay, &start, &end, speed);
    PathEnemy* plane = nullptr;
    if (i == 0) {
      plane = new MediumPlane(mover);
    } else {
      plane = new SmallPlane(mover);
    }
    // A plane that could not be made never took its mover.
    if (plane == nullptr) delete mover;
  }
}
