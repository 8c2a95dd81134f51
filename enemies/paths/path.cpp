/*
 * Builds flight paths from cubic curves and reads positions and velocities off them at a tick
 * counter. The add calls take velocities per tick, scale them to whole segments and continue from
 * where the last segment ends; a start point only lends its place and velocity to the leg that
 * replaces it. Adding resets totalFrames to -1, so the next Advance numbers the segments again
 * before it moves time and evaluates.
 */
#include "enemies/paths/path.h"

// Every step is rounded to f32 in the written order: paths feed positions
// that replays compare bit for bit.
void PathSegment::Init(const Vec2& p0, const Vec2& p1, const Vec2& vStart, const Vec2& vEnd) {
  a = ((p0 - p1) * 2.0f + vEnd) + vStart;
  // Solved from a + b + c + d = p1, so u = 1 lands on p1 up to rounding.
  b = ((p1 - p0) - vStart) - a;
  c = vStart;
  d = p0;
}

Vec2 PathSegment::Evaluate(float u) const {
  f32 x = u * a.x;
  x = x + b.x;
  x = x * u;
  x = x + c.x;
  x = x * u;
  x = x + d.x;
  f32 y = u * a.y;
  y = y + b.y;
  y = y * u;
  y = y + c.y;
  y = y * u;
  y = y + d.y;
  return Vec2(x, y);
}

Vec2 PathSegment::Velocity(float u) const {
  const f32 u3 = u * 3.0f;
  f32 x = u3 * a.x;
  x = x + b.x;
  x = x + b.x;
  x = x * u;
  x = x + c.x;
  f32 y = u3 * a.y;
  y = y + b.y;
  y = y + b.y;
  y = y * u;
  y = y + c.y;
  return Vec2(x, y);
}

namespace {

PathSegment StartPoint(const Vec2& p, const Vec2& v) {
  PathSegment s;
  s.c = v;
  s.d = p;
  return s;
}

// From the start point s to p; velocities per tick, frames not 0.
PathSegment LegFrom(const PathSegment& s, const Vec2& p, const Vec2& vEnd, i32 frames) {
  PathSegment leg;
  const f32 f = f32(frames);
  // A start point keeps its velocity per tick, so it is scaled as well: 2 pixels per tick over 30
  // ticks becomes 60.
  leg.Init(s.d, p, s.c * f, vEnd * f);
  leg.frames = frames;
  leg.end = frames;
  return leg;
}

}  // namespace

const PathSegment* Path::Last() const { return segments.count > 0 ? &segments[segments.count - 1] : nullptr; }

void Path::AppendSegment(i32 frames, const Vec2& p0, const Vec2& p1, const Vec2& vStart, const Vec2& vEnd) {
  totalFrames = -1;
  if (frames == 0) {
    segments.Add(StartPoint(p1, vEnd));
    return;
  }
  PathSegment s;
  const f32 f = f32(frames);
  s.Init(p0, p1, vStart * f, vEnd * f);
  s.frames = frames;
  s.end = frames;
  segments.Add(s);
}

void Path::AddPoint(i32 frames, const Vec2& p) {
  totalFrames = -1;
  const PathSegment* last = Last();
  if (last == nullptr) {
    segments.Add(StartPoint(p, Vec2(0.0f, 0.0f)));
    return;
  }
  if (frames <= 0) frames = 1;
  if (last->IsStartPoint()) {
    // The first leg replaces the start point in its slot.
    const Vec2 v = (p - last->d) / f32(frames);
    // From rest, a leg of 60 pixels in 30 ticks arrives at 2 per tick and has covered 22.5 pixels
    // at half time.
    segments[segments.count - 1] = LegFrom(*last, p, v, frames);
    return;
  }
  const Vec2 e = last->Evaluate(1.0f);
  const Vec2 v = (p - e) / f32(frames);
  // Equal velocities at both ends cancel a and b, which makes the leg straight; the previous leg's
  // arrival velocity is not carried over.
  AppendSegment(frames, e, p, v, v);
}

void Path::AddPointWithVelocity(i32 frames, const Vec2& p, const Vec2& v) {
  totalFrames = -1;
  const PathSegment* last = Last();
  if (last == nullptr) {
    segments.Add(StartPoint(p, v));
    return;
  }
  if (last->IsStartPoint()) {
    segments[segments.count - 1] = frames == 0 ? StartPoint(p, v) : LegFrom(*last, p, v, frames);
    return;
  }
  const Vec2 e = last->Evaluate(1.0f);
  // Back to per tick by the old leg's length, so that AppendSegment can rescale it to the new one
  // and legs of unequal duration join without a jump in velocity.
  const Vec2 w = last->Velocity(1.0f) / f32(last->frames);
  AppendSegment(frames, e, p, w, v);
}

void Path::AddStop(i32 arriveFrames, i32 holdFrames, const Vec2& p) {
  AddPointWithVelocity(arriveFrames, p, Vec2(0.0f, 0.0f));
  AddPointWithVelocity(holdFrames, p, Vec2(0.0f, 0.0f));
}

void Path::Prepare() {
  if (segments.count == 0) return;
  i32 kept = 0;
  for (i32 i = 0; i < segments.count; ++i) {
    if (segments[i].IsStartPoint()) continue;
    if (kept != i) segments[kept] = segments[i];
    ++kept;
  }
  segments.Resize(kept);
  // Only start points: nothing to follow, and IsEmpty says so.
  if (kept == 0) return;
  i32 end = 0;
  for (PathSegment& s : segments) {
    // Legs of 30 and 20 ticks get the ends 30 and 50.
    end += s.frames;
    s.end = end;
  }
  totalFrames = end;
}

i32 Path::TotalFrames() {
  if (totalFrames == -1 && segments.count > 0) Prepare();
  return totalFrames;
}

bool Path::IsEmpty() const {
  for (const PathSegment& s : segments) {
    if (!s.IsStartPoint()) return false;
  }
  return true;
}

// How far along the segment the path's time is, 0 at its start, 1 at its end.
static f32 SegmentProgress(const PathSegment& s, i32 time) { return f32(time - (s.end - s.frames)) / f32(s.frames); }

// With ends 30 and 50, time 30 stays on index 0, 31 moves to 1, and 51 leaves the index at the
// count, which PositionAt and VelocityAt take as past the end.
void Path::ApplyAdvanceRule() {
  while (segmentIndex < segments.count && segments[segmentIndex].end < time) ++segmentIndex;
}

bool Path::PositionAt(Vec2* out) const {
  if (IsEmpty()) return false;
  if (segmentIndex < segments.count) {
    const PathSegment& s = segments[segmentIndex];
    // At time 40 in a 20-tick segment ending at 50, u is (40 - 30) / 20 = 0.5.
    const f32 u = SegmentProgress(s, time);
    *out = s.Evaluate(u);
    return true;
  }
  // Past the end: straight on at the end velocity.
  const PathSegment& last = *Last();
  *out = last.Evaluate(1.0f) + last.Velocity(1.0f) * f32(time - totalFrames) / f32(last.frames);
  return true;
}

bool Path::VelocityAt(Vec2* out) const {
  if (IsEmpty()) return false;
  if (segmentIndex < segments.count) {
    const PathSegment& s = segments[segmentIndex];
    const f32 u = SegmentProgress(s, time);
    *out = s.Velocity(u) / f32(s.frames);
    return true;
  }
  const PathSegment& last = *Last();
  *out = last.Velocity(1.0f) / f32(last.frames);
  return true;
}

bool Path::Advance(Vec2* out, i32 dt) {
  // The ends must be numbered before the advance rule compares them with time.
  TotalFrames();
  time += dt;
  ApplyAdvanceRule();
  return PositionAt(out);
}
