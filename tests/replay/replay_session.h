#pragma once
// One replay check: a game started on a level id is played for a number of
// ticks by a seeded scripted player, recorded, written as a demo file,
// loaded and played back; every tick's world must equal the recording's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/pools.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/replay_run.h"
#include "tests/support/world_snapshot.h"
#include "world/core/replay.h"
#include "world/core/screens.h"

namespace replay_check {

// The scripted player: a small generator of its own (never the game's),
// seeded per run, picks a stick direction, fire and the bomb button every
// few ticks, with now and then a long hold of the bomb button to aim and
// throw.
class ScriptedPlayer {
 public:
  // A player that touches nothing.
  static constexpr u32 kIdle = 0;

  explicit ScriptedPlayer(u32 seed) : idle(seed == kIdle), state(seed * 2654435761u + 0x9E3779B9u) {}

  void Hold(InputManager& input, i32 tick) {
    if (idle) return;
    if (tick >= nextChange) {
      const u32 r = Next();
      stickX = i32(r % 3) - 1;
      stickY = i32((r / 3) % 3) - 1;
      fire = (r / 9) % 4 != 0;
      nextChange = tick + 8 + i32((r / 36) % 40);
      const u32 bomb = (r / 1440) % 16;
      bombUntil = bomb == 0 ? tick + 3 : bomb == 1 ? tick + 40 : -1;
    }
    const bool held[kNumActions] = {stickX < 0, stickX > 0, stickY < 0, stickY > 0, fire, false, tick < bombUntil,
                                    false, false};
    HoldActions(input, held);
  }

 private:
  u32 Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  bool idle;
  u32 state;
  i32 nextChange = 0, bombUntil = -1;
  i32 stickX = 0, stickY = 0;
  bool fire = false;
};

class ReplaySession : public GameSceneFixture {
 public:
  explicit ReplaySession(const char* folder) : GameSceneFixture(folder) {}

  void ReleaseAll() {
    for (int a = 0; a < kNumActions; ++a) {
      if (BindingTable[a][0] != 0) input->Release(BindingTable[a][0]);
    }
    input->NewFrame();
  }

  // A start as a demo file gets it, with lives enough that a run of
  // scripted play is not cut short by the game-over screen.
  void Start(i32 level) {
    game().NewGame(level);
    game().lives = kRunLives;
  }

  struct Recording {
    std::vector<u64> hashes;           // one per tick
    std::vector<ControlState> states;  // what the game recorded
  };

  // Plays `ticks` ticks of scripted play from `level` (fewer when the
  // level ends: the next level starts a recording of its own).
  Recording Record(i32 level, i32 ticks, u32 seed) {
    ReplayCursor = -1;
    ReplayBuffer.Clear();
    PoolRefusals = 0;
    ScriptedPlayer player(seed);
    Start(level);
    Recording run;
    for (i32 t = 0; t < ticks; ++t) {
      const i32 before = ReplayBuffer.count;
      player.Hold(*input, t);
      EXPECT_TRUE(game().Tick());
      input->NewFrame();
      if (StartedLevel != level) break;
      for (i32 i = before; i < ReplayBuffer.count; ++i) run.states.push_back(ReplayBuffer[i]);
      run.hashes.push_back(Hash(CaptureWorld()));
    }
    ReleaseAll();
    return run;
  }

  // The world of the recording at one tick, by playing it again.
  WorldState RecordedWorldAt(i32 level, i32 tick, u32 seed) {
    ReplayCursor = -1;
    ReplayBuffer.Clear();
    ScriptedPlayer player(seed);
    Start(level);
    for (i32 t = 0; t <= tick; ++t) {
      player.Hold(*input, t);
      game().Tick();
      input->NewFrame();
    }
    ReleaseAll();
    return CaptureWorld();
  }

  // Plays the demo file back and compares each tick with `hashes`. On the
  // first difference, says which tick and what differs there. Returns the
  // number of ticks that matched.
  i32 PlayBack(const char* path, const std::vector<u64>& hashes, i32 level, u32 seed) {
    i32 loadedLevel = 0;
    EXPECT_TRUE(LoadDemoFile(path, loadedLevel)) << path;
    EXPECT_EQ(loadedLevel, level);
    ReplayCursor = 0;
    Start(loadedLevel);
    for (std::size_t t = 0; t < hashes.size(); ++t) {
      EXPECT_TRUE(game().Tick());
      input->NewFrame();
      const WorldState played = CaptureWorld();
      if (Hash(played) != hashes[t]) {
        const WorldState recorded = RecordedWorldAt(level, i32(t), seed);
        ADD_FAILURE() << path << ": the replay parts from the recording at tick " << t << ": "
                      << FirstDifference(recorded, played);
        return i32(t);
      }
    }
    return i32(hashes.size());
  }

  static constexpr i32 kRunLives = 60;
};

}  // namespace replay_check
