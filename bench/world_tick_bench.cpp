// World ticks with the pools on, each scene twice in one run: with the
// plain queries of collision_reference.h (fast:0), the reference, and with
// the game's own (fast:1). Every system-heap allocation made during the
// timed ticks is counted and reported: the figure must stay 0.
//
// BM_WorldTick, the worst case: 125 to 1000 enemy bullets (the argument),
// 200 gems homing on the ship's position, and 100 enemy-sized boxes each
// asking for the bullets touching it. Every pair each box is given, in
// order, is logged; before the timed ticks the same ticks run once with the
// plain queries, and any timed iteration whose pairs differ from theirs
// fails the benchmark.
// BM_PlayTick, a screen of play: the ship holding fire with its pods, a
// formation firing past it, targets in the pods' fire that leave gems
// which home on the ship and are collected. The ship's hit box asks for
// the bullets, every shot asks for an enemy, the ship for its gems. Both
// kinds of query must leave the same world: a pass whose checksum differs
// from an untimed plain pass's fails the benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench/heap_count.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/input/input_manager.h"
#include "game/headless_world.h"
#include "game/screen_builders.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/core/screens.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/effects/gem.h"
#include "world/level/stage.h"

namespace {

// The pools, the generator and one Game with its input, as start-up leaves
// them, made once for the process.
struct Headless {
  Headless() : input(StartHeadlessWorld()) {}  // the Game is kept: its destructor saves options
  InputManager* input = nullptr;
};

Headless& Process() {
  static Headless* headless = new Headless();
  return *headless;
}

// Folds every live object's serial and position into one number: the two
// kinds of query must leave the same one.
constexpr int kPlayTicks = 200;

double WorldChecksum() {
  u64 h = 1469598103934665603ull;
  for (const GameObject* o : TheObjectManager->objects) {
    if (o == nullptr || o->dead) continue;
    u32 bits[3] = {o->serial, 0, 0};
    const Vec2 p = o->position;
    std::memcpy(&bits[1], &p.x, 4);
    std::memcpy(&bits[2], &p.y, 4);
    for (u32 b : bits) h = (h ^ b) * 1099511628211ull;
  }
  h = (h ^ u64(TheGame->score)) * 1099511628211ull;
  return double(h >> 40);  // a counter is a double: keep what it holds exactly
}

// The synthetic worst case.

constexpr int kProbes = 100;

// The probes' queries in the order they were asked: per query its pair
// count, then per pair the other object's serial (0 where the pair does not
// name the asker as self). Serials start at 1 on every cleared world, so
// the log of one pass can be held against another's.
struct PairLog {
  void Reserve(int queries, int bullets) { entries.reserve(size_t(queries) * size_t(1 + bullets)); }
  void Record(const GameObject* asker, const Array<CollisionPair>& pairs) {
    entries.push_back(u32(pairs.count));
    for (const CollisionPair& p : pairs) entries.push_back(p.self == asker ? p.other->serial : 0u);
  }
  // The first query whose pairs differ from the other log's, or -1.
  long FirstDifference(const PairLog& other) const {
    long query = 0;
    for (size_t i = 0; i < entries.size() && i < other.entries.size(); ++query) {
      const size_t end = i + 1 + entries[i];  // the count is compared with the pairs
      if (end > other.entries.size() ||
          !std::equal(entries.begin() + i, entries.begin() + end, other.entries.begin() + i))
        return query;
      i = end;
    }
    return entries.size() == other.entries.size() ? -1 : query;
  }
  long Queries() const {
    long n = 0;
    for (size_t i = 0; i < entries.size(); i += 1 + entries[i]) ++n;
    return n;
  }
  long Pairs() const { return long(entries.size()) - Queries(); }
  std::vector<u32> entries;
};
PairLog* ProbeLog = nullptr;  // where the probes write

// Stands where an enemy would and asks for the bullets touching it, as the
// player's shots and bombs ask for enemies.
class EnemySizedProbe : public GameObject {
 public:
  explicit EnemySizedProbe(const Vec2& at) : GameObject(at, 0.0f) {
    order = DrawOrderEnemy;
    group = GroupEnemies;
    SetShape(PlaneBoxShape);
  }
  void Update() override {
    GameObject::Update();
    ProbeLog->Record(this, TheObjectManager->QueryObject(this, GroupEnemyBullets, false, -1));
  }
};

// The world emptied and filled afresh per iteration, the generator seeded
// again, so bullets never thin out. The one manager serves: the pools have
// room for the lists of only one.
void Populate(int bullets) {
  TheObjectManager->ClearWorld();
  GlobalRandom->Seed(0);
  TheGame->playerPos = Vec2(160.0f, 200.0f);
  TheGame->lives = 2;
  TheGame->score = 0;
  for (int i = 0; i < bullets; ++i) {
    const Vec2 at(RandomRange(20.0f, 300.0f), RandomRange(20.0f, 220.0f));
    new Bullet(BulletTypes[1 + i % 10], at, RandomRange(-3.0f, 3.0f));
  }
  for (int i = 0; i < 200; ++i) {
    Gem* gem = new Gem(Vec2(RandomRange(10.0f, 310.0f), RandomRange(10.0f, 120.0f)), GemDropped, 1);
    if (gem != nullptr) gem->homing = 1;  // as the ship's magnet leaves them
  }
  for (int i = 0; i < kProbes; ++i) {
    new EnemySizedProbe(Vec2(16.0f + 29.0f * (i % 10), 20.0f + 20.0f * (i / 10)));
  }
  TheObjectManager->MergePending();
}

void BM_WorldTick(benchmark::State& state) {
  constexpr int kTicks = 10;
  const int bullets = int(state.range(0));
  const bool plain = state.range(1) == 0;
  Process();
  // The reference: the same ticks answered by the plain queries.
  PairLog reference, timed;
  reference.Reserve(kProbes * kTicks, bullets);
  timed.Reserve(kProbes * kTicks, bullets);
  ProbeLog = &reference;
  Populate(bullets);
  TheObjectManager->plainQueries = true;
  for (int tick = 0; tick < kTicks; ++tick) TheGame->StepWorld();
  long allocations = 0;
  long objects = 0;
  ProbeLog = &timed;
  for (auto _ : state) {
    state.PauseTiming();
    Populate(bullets);
    TheObjectManager->plainQueries = plain;
    objects = TheObjectManager->objects.count;
    timed.entries.clear();
    state.ResumeTiming();
    CountingHeap = true;
    for (int tick = 0; tick < kTicks; ++tick) TheGame->StepWorld();
    CountingHeap = false;
    state.PauseTiming();
    allocations += HeapAllocations;
    HeapAllocations = 0;
    const long wrong = timed.FirstDifference(reference);
    state.ResumeTiming();
    if (wrong >= 0) {
      state.SkipWithError(("query " + std::to_string(wrong) + " gave other pairs than the plain query").c_str());
      break;
    }
  }
  ProbeLog = nullptr;
  TheObjectManager->plainQueries = false;
  state.counters["objects"] = double(objects);
  state.counters["queries"] = double(reference.Queries());
  state.counters["pairs"] = double(reference.Pairs());
  state.counters["ticks/s"] =
      benchmark::Counter(double(kTicks) * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["heap_allocs_in_ticks"] = double(allocations);
  if (allocations != 0) state.SkipWithError("ticks allocated from the system heap");
}
BENCHMARK(BM_WorldTick)
    ->ArgNames({"bullets", "fast"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int bullets : {125, 250, 500, 1000}) b->Args({bullets, 0})->Args({bullets, 1});
    })
    ->Unit(benchmark::kMillisecond);

// The screen of play.

constexpr f32 kShipColumn = 160;  // where the ship starts and stays

// An enemy of the scene. A gunner holds its place in the formation and
// fires straight down every few ticks, clear of the ship's column; a target
// drifts down through the pods' fire and, shot down, leaves three gems of
// the kind that homes on the ship at once.
class SceneEnemy : public GameObject {
 public:
  SceneEnemy(const Vec2& at, const CollisionShape* hitShape, i32 fireEvery, i32 lives)
      : GameObject(at, 0.0f), home(at), fireEvery(fireEvery), hitPoints(lives) {
    order = DrawOrderEnemy;
    group = GroupEnemies;
    SetShape(hitShape);
  }
  void Update() override {
    GameObject::Update();
    ++age;
    if (fireEvery > 0) {
      SetPosition(Vec2(f32(double(home.x) + 6.0 * std::sin(age * 0.05)), position.y));
      if (age % fireEvery == 0) new Bullet(BulletTypes[1 + (age / fireEvery) % 10], position, kPi);
    } else {
      SetPosition(Vec2(position.x, f32(double(position.y) + 0.5)));
      if (position.y > 260) dead = true;
    }
  }
  void TakeDamage(int amount, int) override {
    if (dead || fireEvery > 0) return;
    hitPoints -= amount;
    if (hitPoints > 0) return;
    TheGame->AddScore(10);
    for (int i = 0; i < 3; ++i) new Gem(position, GemThrownOption, 1);
    dead = true;
  }
  Vec2 home;
  i32 fireEvery;
  i32 hitPoints;
  i32 age = 0;
};

// Sixteen gunners in two rows either side of the ship's column, and a new
// target above the ship every 8 ticks, of every shape the enemies use.
class BusyScreen : public Stage {
 public:
  void Update() override {
    if (frameCounter++ == 0) {
      const CollisionShape* shapes[] = {Circle12Shape, Box24Shape, Circle16Shape, TankShape};
      static const f32 kColumns[] = {24, 48, 72, 96, 224, 248, 272, 296};
      for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < 8; ++c) {
          new SceneEnemy(Vec2(kColumns[c], 30.0f + 30.0f * row), shapes[(c + row) % 4], 3, 1);
        }
      }
    }
    if (frameCounter % 8 == 0) {
      const CollisionShape* shapes[] = {Circle24Shape, Level2BoxShape, PlaneBoxShape, Circle32Shape};
      const f32 x = f32(kShipColumn - 30 + (frameCounter * 23) % 60);
      new SceneEnemy(Vec2(x, -10.0f), shapes[(frameCounter / 8) % 4], 0, 6);
    }
  }
};

void BuildBusyScreen(i32) { new BusyScreen(); }

int CountGroup(int group) { return TheObjectManager->groups[group].count; }

// The busy screen from a new level 1: warmed up untimed, then the ticks
// that are timed; the world's checksum after them.
double PlayTicks(Headless& process, bool plain, benchmark::State* timed, int counts[4]) {
  constexpr int kWarmTicks = 300;  // the formation fills the screen with bullets
  const InputCode fire = BindingTable[Fire][0];
  TheObjectManager->plainQueries = plain;
  ReplayCursor = -1;
  ReplayBuffer.Clear();
  TheGame->NewGame(1);
  TheGame->lives = 60;
  if (!process.input->IsHeld(fire)) process.input->Press(fire, 0, 0);
  for (int t = 0; t < kWarmTicks; ++t) {
    TheGame->Tick();
    process.input->NewFrame();
  }
  const int groups[4] = {GroupEnemyBullets, GroupEnemies, GroupGems, GroupPlayerShots};
  for (int g = 0; g < 4; ++g) counts[g] = CountGroup(groups[g]);
  if (timed != nullptr) timed->ResumeTiming();
  CountingHeap = true;
  for (int t = 0; t < kPlayTicks; ++t) {
    TheGame->Tick();
    process.input->NewFrame();
  }
  CountingHeap = false;
  if (timed != nullptr) timed->PauseTiming();
  TheObjectManager->plainQueries = false;
  return WorldChecksum();
}

void BM_PlayTick(benchmark::State& state) {
  Headless& process = Process();
  {
    ScopedPoolsEnabled heap(0);
    ReplayBuffer.Reserve(kReplayReserve);  // the recording of the ticks never grows
  }
  ScreenBuilders.buildLevel = BuildBusyScreen;
  int counts[4] = {};
  // Both kinds of query must leave the same world: the plain one, untimed,
  // is what every timed pass is held to.
  const double reference = PlayTicks(process, true, nullptr, counts);
  HeapAllocations = 0;
  long allocations = 0;
  double checksum = 0;
  bool differs = false;
  for (auto _ : state) {
    state.PauseTiming();
    checksum = PlayTicks(process, state.range(0) == 0, &state, counts);
    allocations += HeapAllocations;
    HeapAllocations = 0;
    differs = differs || checksum != reference;
    state.ResumeTiming();
  }
  state.counters["bullets"] = counts[0];
  state.counters["enemies"] = counts[1];
  state.counters["gems"] = counts[2];
  state.counters["shots"] = counts[3];
  state.counters["score"] = double(TheGame->score);
  state.counters["checksum"] = checksum;
  state.counters["ticks/s"] =
      benchmark::Counter(double(kPlayTicks) * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["heap_allocs_in_ticks"] = double(allocations);
  if (allocations != 0) state.SkipWithError("ticks allocated from the system heap");
  if (differs) state.SkipWithError("the world parted from the one the plain query leaves");
}
BENCHMARK(BM_PlayTick)->ArgName("fast")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
