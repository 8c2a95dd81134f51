#pragma once
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// One cubic Hermite piece of a Path. The position at u in [0, 1] is
// ((a u + b) u + c) u + d: d is the start point, a + b + c + d the end.
// Velocities here are per whole segment; divide by frames for per tick.
struct PathSegment {
  Vec2 a;
  Vec2 b;
  Vec2 c;
  Vec2 d;
  // Ticks the segment lasts. 0 marks a start point: a = b = 0, c the
  // per-tick start velocity, d the point. Prepare drops start points.
  i32 frames = 0;
  // Tick at which the segment ends, from the start of the path; valid
  // once the path is prepared.
  i32 end = 0;

  // From p0 to p1, leaving with vStart and arriving with vEnd (both per
  // whole segment). Leaves frames and end alone.
  void Init(const Vec2& p0, const Vec2& p1, const Vec2& vStart, const Vec2& vEnd);
  Vec2 Evaluate(float u) const;
  // The derivative at u, per whole segment.
  Vec2 Velocity(float u) const;
  bool IsStartPoint() const { return frames == 0; }
};

// The flight plan of an enemy or special bullet: Hermite segments of whole
// ticks, followed by a tick counter and continued in a straight line at
// the end velocity once they run out. A value: followers keep their copy.
//
// A path whose points never made a real segment (only start points) has
// no position: IsEmpty says so, and PositionAt, VelocityAt and Advance
// return false and leave their output alone. Followers refuse such a path
// (and remove their object) instead of inventing a position.
class Path {
 public:
  Path() = default;
  // Segments, then totalFrames, time and segmentIndex. A copy whose
  // segment storage could not be had is empty.
  Path(const Path& other) = default;
  Path& operator=(const Path& other) = default;
  ~Path() = default;  // the Array frees the segment storage

  // Velocities per tick. frames 0 appends a start point at p1 moving at
  // vEnd; otherwise a segment from p0 to p1 of that many ticks.
  void AppendSegment(i32 frames, const Vec2& p0, const Vec2& p1, const Vec2& vStart, const Vec2& vEnd);
  // Straight legs at constant speed; the first one eases in from the start
  // point's velocity. frames <= 0 after the first point counts as 1.
  void AddPoint(i32 frames, const Vec2& p);
  // A smooth curve from where the path is, keeping its velocity there, to
  // p arriving at v per tick. On the first point v is the start velocity.
  void AddPointWithVelocity(i32 frames, const Vec2& p, const Vec2& v);
  // Arrives at p at rest after arriveFrames, then holds there holdFrames.
  void AddStop(i32 arriveFrames, i32 holdFrames, const Vec2& p);

  // Drops the start points and numbers the segment ends. A path without
  // segments is left as it is (totalFrames stays -1).
  void Prepare();
  // Prepares when needed. -1 for a path without a real segment.
  i32 TotalFrames();
  // True when no segment of non-zero length exists (before or after
  // preparing).
  bool IsEmpty() const;

  // Moves segmentIndex forward past the segments that end before time: a
  // time equal to a segment's end still belongs to that segment.
  void ApplyAdvanceRule();
  // At the current time; past the end, the straight continuation. False
  // (out untouched) for an empty path.
  bool PositionAt(Vec2* out) const;
  // Per tick, at the current time; past the end, that of the continuation.
  bool VelocityAt(Vec2* out) const;
  // Prepares when needed, time += dt, the advance rule, then PositionAt.
  // Followers call Advance(&pos, 1) once per tick. False for an empty path.
  bool Advance(Vec2* out, i32 dt);

  Array<PathSegment> segments;
  i32 totalFrames = -1;  // -1 until prepared; every change sets it back
  i32 time = 0;          // the follower's tick counter
  i32 segmentIndex = 0;  // the segment holding time; only moves forward

 private:
  // The last segment, or null when there is none.
  const PathSegment* Last() const;
};
