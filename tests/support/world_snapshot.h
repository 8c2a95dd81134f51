/*
 * CaptureWorld copies the live objects, the game counters and the coming random outputs out of the
 * globals into plain values, so a WorldState stays valid after its world is restarted. Hash folds
 * one into 64 bits, small enough to keep per tick. When two hashes differ, FirstDifference takes
 * both full states and words the first mismatch through Same and Describe. TheObjectManager,
 * TheGame and GlobalRandom must exist at capture.
 */
#pragma once
// The whole world state after a tick, object by object, for replay checks:
// what a recording and its playback must agree on, and a readable account
// of the first place where they do not.
#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "enemies/base/enemy.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"

namespace replay_check {

struct ObjectState {
  std::string kind;  // the mangled class name: the same for gcc and clang
  u32 serial;
  i32 order;
  f32 x, y, angle;
  i32 hitPoints;  // enemies only; 0 for everything else
};

struct WorldState {
  std::vector<ObjectState> objects;
  i64 score = 0;
  i32 lives = 0, multiplier = 0;
  u32 syncSeed = 0;
  u32 pending = 0;
  u32 nextRandom[4] = {};  // the generator's next outputs, drawn from a copy
};

// Floats are compared by bit pattern: 0.0 and -0.0 count as different and a NaN matches the same
// NaN, neither of which == would give.
inline u32 Bits(f32 f) {
  u32 u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

inline WorldState CaptureWorld() {
  WorldState w;
  const Array<GameObject*>& objects = TheObjectManager->objects;
  w.objects.reserve(std::size_t(objects.count));
  for (i32 i = 0; i < objects.count; ++i) {
    const GameObject* o = objects[i];
    // Null slots and dead objects leave no entry, so an index in the snapshot can be lower than
    // the one in the manager's list.
    if (o == nullptr || o->dead) continue;
    const Enemy* enemy = dynamic_cast<const Enemy*>(o);
    w.objects.push_back({typeid(*o).name(), o->serial, o->order, o->position.x, o->position.y, o->angle.value,
                         enemy != nullptr ? enemy->hitPoints : 0});
  }
  const Game& g = *TheGame;
  w.score = g.score;
  w.lives = g.lives;
  w.multiplier = g.multiplier;
  w.syncSeed = g.syncSeed;
  w.pending = u32(TheObjectManager->pending.count);
  // Drawing from GlobalRandom itself would advance it and change the run being checked.
  Sfmt probe(*GlobalRandom);
  for (u32& r : w.nextRandom) r = probe.NextU32();
  return w;
}

inline void Mix(u64& h, u64 v) {
  h ^= v;
  h *= 1099511628211ull;
}

inline u64 Hash(const WorldState& w) {
  u64 h = 1469598103934665603ull;
  for (const ObjectState& o : w.objects) {
    for (char c : o.kind) Mix(h, u8(c));
    Mix(h, o.serial);
    Mix(h, u32(o.order));
    Mix(h, Bits(o.x));
    Mix(h, Bits(o.y));
    Mix(h, Bits(o.angle));
    Mix(h, u32(o.hitPoints));
  }
  Mix(h, u64(w.score));
  Mix(h, u32(w.lives));
  Mix(h, u32(w.multiplier));
  Mix(h, w.syncSeed);
  Mix(h, w.pending);
  for (u32 r : w.nextRandom) Mix(h, r);
  return h;
}

inline std::string Describe(const ObjectState& o) {
  char text[256];
  // Nine significant digits tell any two different finite floats apart, so a mismatch in the last
  // bit still shows.
  std::snprintf(text, sizeof text, "#%u %s order %d at (%.9g, %.9g) angle %.9g hp %d", o.serial, o.kind.c_str(),
                o.order, double(o.x), double(o.y), double(o.angle), o.hitPoints);
  return text;
}

inline bool Same(const ObjectState& a, const ObjectState& b) {
  return a.kind == b.kind && a.serial == b.serial && a.order == b.order && Bits(a.x) == Bits(b.x) &&
         Bits(a.y) == Bits(b.y) && Bits(a.angle) == Bits(b.angle) && a.hitPoints == b.hitPoints;
}

// The first thing that differs, in words; empty when nothing does.
inline std::string FirstDifference(const WorldState& expected, const WorldState& actual) {
  const std::size_t n = std::min(expected.objects.size(), actual.objects.size());
  // A gap in the middle is reported here: with A, B, C expected and A, C found, index 1 sets B
  // against C.
  for (std::size_t i = 0; i < n; ++i) {
    if (!Same(expected.objects[i], actual.objects[i])) {
      return "object " + std::to_string(i) + ": expected " + Describe(expected.objects[i]) + ", got " +
             Describe(actual.objects[i]);
    }
  }
  // Reached only when the shorter list matches the start of the longer one, so objects[n] is the
  // first object without a partner.
  if (expected.objects.size() != actual.objects.size()) {
    const bool more = actual.objects.size() > n;
    return std::to_string(expected.objects.size()) + " objects expected, " + std::to_string(actual.objects.size()) +
           " found; first " + (more ? "extra: " + Describe(actual.objects[n]) : "missing: " + Describe(expected.objects[n]));
  }
  char text[256];
  std::snprintf(text, sizeof text, "score %lld/%lld lives %d/%d multiplier %d/%d sync seed %u/%u pending %u/%u rng %u/%u",
                (long long)expected.score, (long long)actual.score, expected.lives, actual.lives, expected.multiplier,
                actual.multiplier, expected.syncSeed, actual.syncSeed, expected.pending, actual.pending,
                expected.nextRandom[0], actual.nextRandom[0]);
  // The objects are equal by now, so differing hashes point to the counters or the random outputs.
  return Hash(expected) == Hash(actual) ? std::string() : std::string(text);
}

}  // namespace replay_check
