// One world tick of a busy screen: 1000 enemy bullets, 200 gems homing on
// the ship, and 100 enemy-sized objects each querying the bullets, with the
// pools on. Every system-heap allocation made during the timed ticks is
// counted and reported: the figure must stay 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/heap_count.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/effects/gem.h"

namespace {

// Stands where an enemy would and asks for the bullets touching it, as the
// player's shots and bombs ask for enemies.
class EnemySizedProbe : public GameObject {
 public:
  explicit EnemySizedProbe(const Vec2& at) : GameObject(at, 0.0f) {
    order = DrawOrderEnemy;
    group = GroupEnemies;
    shape = PlaneBoxShape;
  }
  void Update() override {
    GameObject::Update();
    hits += TheObjectManager->QueryObject(this, GroupEnemyBullets, false, -1).count;
  }
  long hits = 0;
};

struct World {
  World() {
    // Game creation in another benchmark may have switched the pools on
    // already, with its objects in them.
    if (!PoolsEnabled) {
      ThePoolAllocator.Init();
      PoolsEnabled = 1;
    }
    savedRandom = GlobalRandom;
    savedManager = TheObjectManager;
    GlobalRandom = new Sfmt();
    GlobalRandom->Seed(0);
    TheObjectManager = new ObjectManager();
    if (TheGame == nullptr) TheGame = new Game();  // kept: its destructor saves options
    TheGame->playerPos = Vec2(160.0f, 200.0f);
    TheGame->lives = 2;
    Populate();
  }
  ~World() {
    delete TheObjectManager;
    TheObjectManager = savedManager;
    delete GlobalRandom;
    GlobalRandom = savedRandom;
  }
  Sfmt* savedRandom = nullptr;
  ObjectManager* savedManager = nullptr;
  void Populate() {
    for (int i = 0; i < 1000; ++i) {
      const Vec2 at(RandomRange(20.0f, 300.0f), RandomRange(20.0f, 220.0f));
      new Bullet(BulletTypes[1 + i % 10], at, RandomRange(-3.0f, 3.0f));
    }
    for (int i = 0; i < 200; ++i) {
      new Gem(Vec2(RandomRange(10.0f, 310.0f), RandomRange(10.0f, 120.0f)), GemDropped, 1);
    }
    for (int i = 0; i < 100; ++i) {
      new EnemySizedProbe(Vec2(16.0f + 29.0f * (i % 10), 20.0f + 20.0f * (i / 10)));
    }
    TheObjectManager->MergePending();
  }
};

void BM_WorldTick(benchmark::State& state) {
  long allocations = 0;
  long objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    World* world = new World();  // a fresh screen, so bullets never thin out
    objects = TheObjectManager->objects.count;
    state.ResumeTiming();
    CountingHeap = true;
    for (int tick = 0; tick < 10; ++tick) TheGame->StepWorld();
    CountingHeap = false;
    allocations += HeapAllocations;
    HeapAllocations = 0;
    state.PauseTiming();
    delete world;
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["ticks/s"] = benchmark::Counter(10.0 * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["heap_allocs_in_ticks"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("ticks allocated from the system heap");
}
BENCHMARK(BM_WorldTick)->Unit(benchmark::kMillisecond);

}  // namespace
